// geraStringLeitura: framing a network scale's stream by its start character, with noise before
// frames, partial frames that wait for the rest, several frames in one read and the buffer cap.
#include "TBalanca.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

const QString stx(QChar(0x02));
const QString frameAnterior = QStringLiteral("frame anterior");

QString letras(char letra, qsizetype quantidade)
{
    return QString(quantidade, QChar::fromLatin1(letra));
}

struct Passo {
    QString recebido;
    QString frame;
    QString restante;
};

struct CasoFluxo {
    const char* nome;
    std::int16_t tamanhoBuffer;
    std::int32_t caracterInicio;
    std::vector<Passo> passos;
};

void PrintTo(const CasoFluxo& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

const std::vector<CasoFluxo> casosFluxo = {
    {"QuadroEntreRuido", 0, 2,
     {
         {"xx" + stx + letras('a', 25) + "yy", letras('a', 25), "yy"},
     }},
    {"QuadroParcialAguardaResto", 0, 2,
     {
         {letras('r', 20) + stx + letras('b', 10), "", stx + letras('b', 10)},
         {letras('c', 15), letras('b', 10) + letras('c', 15), ""},
     }},
    {"BufferCurtoMantemFrame", 0, 2,
     {
         {stx + letras('a', 25), letras('a', 25), ""},
         {"abc", letras('a', 25), "abc"},
         {stx + letras('d', 21), "", stx + letras('d', 21)},
     }},
    {"SemCaracterDeInicio", 0, 2,
     {
         {letras('r', 30), "", letras('r', 30)},
     }},
    {"RuidoLimitadoADuzentos", 0, 2,
     {
         {letras('r', 150) + letras('s', 100), "", letras('r', 100) + letras('s', 100)},
         {stx + letras('b', 10), "", stx + letras('b', 10)},
     }},
    {"DoisQuadrosNumaLeitura", 0, 2,
     {
         {stx + letras('a', 25) + stx + letras('b', 25), letras('a', 25), stx + letras('b', 25)},
         {"", letras('b', 25), ""},
     }},
    {"TamanhoDeQuadroConfigurado", 17, '@',
     {
         {"@" + letras('a', 17) + "@12345", letras('a', 17), "@12345"},
     }},
    // A frame longer than the cap must still be able to complete.
    {"QuadroMaiorQueOLimite", 250, 2,
     {
         {stx + letras('a', 150), frameAnterior, stx + letras('a', 150)},
         {letras('a', 100), letras('a', 250), ""},
         {letras('r', 300), "", letras('r', 251)},
     }},
};

class GeraStringLeitura : public testing::TestWithParam<CasoFluxo> {};

TEST_P(GeraStringLeitura, entregaQuadroEGuardaORestante)
{
    const CasoFluxo& caso = GetParam();
    TBalanca balanca;
    balanca.FTamanhoBuffer = caso.tamanhoBuffer;
    balanca.FCaracterInicioString = caso.caracterInicio;
    QString frame = frameAnterior;

    for (std::size_t i = 0; i < caso.passos.size(); ++i) {
        const Passo& passo = caso.passos[i];
        SCOPED_TRACE(testing::Message() << "leitura " << i + 1);
        balanca.geraStringLeitura(passo.recebido, frame);
        EXPECT_EQ(frame, passo.frame);
        EXPECT_EQ(balanca.FStringSerial, passo.restante);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, GeraStringLeitura, testing::ValuesIn(casosFluxo),
                         [](const testing::TestParamInfo<CasoFluxo>& parametro) { return parametro.param.nome; });

} // namespace
