// The counters under the station's grid: the current shift of the line's company (one crossing
// midnight began the day before), or its production day when it has no shifts; one line or all;
// accepted boxes, rejected ones per code and labels, refreshed after each box.
#include "EstacaoTeste.h"
#include "ContadoresTurno.h"
#include "DateTime.h"
#include "TextosErro.h"

#include <QLabel>
#include <QToolButton>

#include <cmath>
#include <vector>

namespace {

// An audit row created `minutosAtras` minutes before the server's clock (negative: after it).
struct TRegistro {
    int minutosAtras;
    int linha;
    // "" for an accepted box.
    const char* codigo;
    // The production entry the row points at; 0 for none.
    int entrada;
};

struct TCaso {
    const char* nome;
    QTime relogio;
    bool comTurnos;
    const char* linha;
    std::vector<TRegistro> registros;
    // Null: the production day that began yesterday.
    const char* titulo;
    const char* contadores;
};

void PrintTo(const TCaso& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// Line 1 in the morning, Turno A (06:00-14:00) since 3 h 50 min; line 2 beside it. The box of
// entry 2 was accepted but its label did not come out: the label step's row and the error path's.
const std::vector<TRegistro> kManha = {
    {230, 1, "", 1},
    {30, 1, "ERROR_0005", 0},
    {20, 1, "ERROR_0005", 0},
    {10, 1, "ERROR_0009", 0},
    {5, 1, "", 2},
    {4, 1, "ERROR_9992", 2},
    {4, 1, "ERROR_9992", 2},
    {10, 2, "", 4},
    {242, 1, "", 3},            // 05:58, Turno C
    {1440, 1, "ERROR_0005", 0}, // yesterday's Turno A
    {-240, 1, "ERROR_0009", 0}, // 14:00, Turno B
};

std::vector<TCaso> casos()
{
    return {
        {"TurnoAtualDaLinha", QTime(10, 0, 30), true, "Desossa 01 - Balança Serial", kManha, "Turno A",
         "aceitas 2 · ERROR_0005 2 · ERROR_0009 1 · etiquetas 1 · sem etiqueta 1"},
        {"TodasAsLinhas", QTime(10, 0, 30), true, "TODAS", kManha, "Turno A",
         "aceitas 3 · ERROR_0005 2 · ERROR_0009 1 · etiquetas 2 · sem etiqueta 1"},
        // Turno C (22:00-06:00) after midnight: it began at 22:00 yesterday.
        {"TurnoQueCruzaAMeiaNoite", QTime(2, 0, 30), true, "Desossa 01 - Balança Serial",
         {{200, 1, "", 1}, {150, 1, "ERROR_0005", 0}, {30, 1, "", 2}, {245, 1, "", 3}, {-245, 1, "", 4}}, "Turno C",
         "aceitas 2 · ERROR_0005 1 · etiquetas 2"},
        // Turno C before midnight: yesterday's Turno C ended at 06:00 today.
        {"TurnoDaNoiteAntesDaMeiaNoite", QTime(23, 0, 30), true, "Desossa 01 - Balança Serial",
         {{50, 1, "", 1}, {70, 1, "ERROR_0009", 0}, {1410, 1, "", 2}}, "Turno C", "aceitas 1 · etiquetas 1"},
        // No shifts and the day starting at 06:00: at 05:00 the production day began yesterday at 06:00.
        {"EmpresaSemTurnosContaODiaDeProducao", QTime(5, 0, 30), false, "Desossa 01 - Balança Serial",
         {{1200, 1, "", 1}, {60, 1, "ERROR_0005", 0}, {1400, 1, "", 2}, {-70, 1, "ERROR_0009", 0}}, nullptr,
         "aceitas 1 · ERROR_0005 1 · etiquetas 1"},
    };
}

class ContadoresTurnoTest : public EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        // The demo's own audit rows are dated from the hour it was loaded, in whichever shift that is.
        executar(QStringLiteral("DELETE FROM ORBIS_PCP.PRODUCAO_AUTOMATICA"));
    }

    // Puts the server's clock at `hora` today.
    void acertarRelogio(const QTime& hora)
    {
        const TDateTime alvo = encodeDateTime(QDate::currentDate(), hora);
        sessaoHost->state().setClockOffsetSeconds(std::round((alvo - currentDateTime()) * 86400.0));
    }

    QString contadores() const { return janela->lbContadoresTurno->text(); }

    void registrar(const std::vector<TRegistro>& registros)
    {
        for (const TRegistro& r : registros) {
            const QString codigo = QString::fromUtf8(r.codigo);
            const QString mensagem = codigo.isEmpty() ? TextosErro::GeradoLoteEntrada : TextosErro::Mensagem(codigo);
            executar(QStringLiteral("INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, "
                                    "ID_LOTE_ENTRADA, MENSAGEM_ERRO, DATA_CRIACAO) VALUES (%1, %2, %3, '%4', SYSDATE - %5 / 1440)")
                         .arg(++id_)
                         .arg(r.linha)
                         .arg(r.entrada ? QString::number(r.entrada) : QStringLiteral("NULL"))
                         .arg(QString(mensagem).replace(u'\'', QStringLiteral("''")))
                         .arg(r.minutosAtras));
        }
    }

private:
    int id_ = 900000;
};

class ContadoresTurnoCasos : public ContadoresTurnoTest, public ::testing::WithParamInterface<TCaso> {};

TEST_P(ContadoresTurnoCasos, ContaSoOPeriodoEALinhaEscolhidos)
{
    const TCaso& caso = GetParam();
    acertarRelogio(caso.relogio);
    if (!caso.comTurnos) {
        executar(QStringLiteral("DELETE FROM ORBIS_PCP.TURNO WHERE CODIGO_EMPRESA = 1"));
        executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETROS SET HORA_INICIO_DIA = '06:00' WHERE CODIGO_EMPRESA = 1"));
    }
    registrar(caso.registros);
    abrirJanela(QString::fromUtf8(caso.linha));
    QTest::mouseClick(janela->btnatualizar, Qt::LeftButton);

    const QString titulo = caso.titulo
        ? QString::fromUtf8(caso.titulo)
        : QStringLiteral("Dia ") + QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(contadores(), titulo + QStringLiteral(": ") + QString::fromUtf8(caso.contadores));
}

INSTANTIATE_TEST_SUITE_P(Periodos, ContadoresTurnoCasos, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<TCaso>& caso) { return std::string(caso.param.nome); });

// The counts kept from one refresh to the next as the server's clock moves on: rows read once
// are neither lost nor counted again, the two ERROR_9992 rows of one entry on either side of what
// was kept make one entry, and another line or shift starts the count over.
TEST_F(ContadoresTurnoTest, ContagemGuardadaEntreAtualizacoes)
{
    ContadoresTurno::TContagemTurno contagem;
    const auto ler = [&](int linha) { return contagem.Ler(1, linha).Texto(); };
    acertarRelogio(QTime(10, 0, 30));
    registrar({{30, 1, "", 1}, {0, 1, "", 2}, {0, 1, "ERROR_9992", 2}, {0, 2, "", 3}});
    EXPECT_EQ(ler(1), QStringLiteral("Turno A: aceitas 2 · etiquetas 1 · sem etiqueta 1"));

    // Ten minutes on, the rows above are kept; one row falls between the two reads.
    acertarRelogio(QTime(10, 10, 30));
    registrar({{0, 1, "ERROR_9992", 2}, {0, 1, "ERROR_0005", 0}, {5, 1, "", 4}});
    EXPECT_EQ(ler(1), QStringLiteral("Turno A: aceitas 3 · ERROR_0005 1 · etiquetas 2 · sem etiqueta 1"));
    EXPECT_EQ(ler(1), QStringLiteral("Turno A: aceitas 3 · ERROR_0005 1 · etiquetas 2 · sem etiqueta 1"));
    EXPECT_EQ(ler(2), QStringLiteral("Turno A: aceitas 1 · etiquetas 1"));
    EXPECT_EQ(ler(1), QStringLiteral("Turno A: aceitas 3 · ERROR_0005 1 · etiquetas 2 · sem etiqueta 1"));

    acertarRelogio(QTime(14, 0, 30));
    registrar({{0, 1, "ERROR_0009", 0}});
    EXPECT_EQ(ler(1), QStringLiteral("Turno B: aceitas 0 · ERROR_0009 1 · etiquetas 0"));
}

// Boxes through the station: the panel follows each one, the accepted box and then the same box
// read again.
TEST_F(ContadoresTurnoTest, PainelAcompanhaCadaCaixa)
{
    acertarRelogio(QTime(10, 0, 30));
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    const QString codigo = codigoBarras(10101);
    processarCaixa(codigo);
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contadores() == QStringLiteral("Turno A: aceitas 1 · etiquetas 1"); }, kEsperaMs))
        << contadores().toStdString();

    processarCaixa(codigo);
    ASSERT_TRUE(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).startsWith(QStringLiteral("ERROR_0005")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return contadores() == QStringLiteral("Turno A: aceitas 1 · ERROR_0005 1 · etiquetas 1"); }, kEsperaMs))
        << contadores().toStdString();
}

} // namespace
