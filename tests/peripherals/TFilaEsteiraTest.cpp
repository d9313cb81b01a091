// A conveyor controller's stream cut into whole messages: joined, split and blank-separated
// messages by each controller's layout, terminators once a controller sends them, the part a
// connection left when it ended, connections kept apart, and a queue that overflows.
#include "MensagemAplipack.h"
#include "TFilaEsteira.h"
#include "TLinkTorfresma.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kCaixa1 = QStringLiteral("X1A000001#100001005 12.50");
const QString kCaixa2 = QStringLiteral("X1A000002#100001005 13.50");
const QString kLeitura1 = QStringLiteral("0001000010000301010R10050") + QStringLiteral("12500g");
const QString kLeitura2 = QStringLiteral("0001000010000301020R10050") + QStringLiteral("9800g");

// Whatever the queue holds now, without waiting for the rest of a partial message.
std::vector<TMensagemEsteira> tirar(TFilaEsteira& fila)
{
    std::vector<TMensagemEsteira> tiradas;
    for (TMensagemEsteira m; !(m = fila.Proxima([] { return true; })).texto.isEmpty();)
        tiradas.push_back(std::move(m));
    return tiradas;
}

QStringList mensagens(TFilaEsteira& fila)
{
    QStringList textos;
    for (const TMensagemEsteira& m : tirar(fila))
        textos << m.texto;
    return textos;
}

TEST(TFilaEsteira, CortaOFluxoEmMensagensInteiras)
{
    const struct {
        const char* nome;
        TFimMensagem fim;
        std::vector<QString> recebidos;
        bool encerrada; // the connection ended after the last text
        QStringList esperadas;
    } casos[] = {
        {"Aplipack: duas num só texto", FimMensagemAplipack, {kCaixa1 + kCaixa2}, false, {kCaixa1, kCaixa2}},
        {"Aplipack: uma em duas partes", FimMensagemAplipack, {kCaixa1.left(12), kCaixa1.mid(12)}, false, {kCaixa1}},
        {"Aplipack: não lido e a caixa seguinte", FimMensagemAplipack, {QStringLiteral("X1NO LEIDO") + kCaixa1}, false,
         {QStringLiteral("X1NO LEIDO"), kCaixa1}},
        {"Aplipack: brancos entre mensagens", FimMensagemAplipack, {kCaixa1 + QStringLiteral("  ") + kCaixa2}, false,
         {kCaixa1, kCaixa2}},
        {"Aplipack: metade de uma e nada mais", FimMensagemAplipack, {kCaixa1.left(12)}, false, {}},
        {"Aplipack: a parte que a conexão deixou", FimMensagemAplipack, {kCaixa1.left(12)}, true, {kCaixa1.left(12)}},
        // A controller that ends its messages is taken at its word, whatever their length.
        {"terminadores", FimMensagemAplipack,
         {QStringLiteral("X1NO LEIDO e um texto mais longo\r\n") + kCaixa1.left(5), kCaixa1.mid(5) + QStringLiteral("\r\n")},
         false, {QStringLiteral("X1NO LEIDO e um texto mais longo"), kCaixa1}},
        {"Torfresma: duas num só texto", FimLeituraTorfresma, {kLeitura1 + kLeitura2}, false, {kLeitura1, kLeitura2}},
        {"Torfresma: uma em duas partes", FimLeituraTorfresma, {kLeitura1.left(20), kLeitura1.mid(20)}, false, {kLeitura1}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFilaEsteira fila(caso.fim, {});
        for (const QString& texto : caso.recebidos)
            fila.Receber(texto);
        if (caso.encerrada)
            fila.Encerrar(0);
        EXPECT_EQ(mensagens(fila), caso.esperadas);
    }
}

TEST(TFilaEsteira, ConexoesNaoSeMisturam)
{
    TFilaEsteira fila(FimLeituraTorfresma, {});
    fila.Receber(kLeitura1.left(20), 1);
    fila.Receber(kLeitura2.left(20), 2);
    fila.Receber(kLeitura2.mid(20), 2);
    fila.Receber(kLeitura1.mid(20), 1);
    std::vector<std::pair<QString, quint64>> recebidas;
    for (const TMensagemEsteira& m : tirar(fila))
        recebidas.emplace_back(m.texto, m.origem);
    EXPECT_EQ(recebidas, (std::vector<std::pair<QString, quint64>>{{kLeitura2, 2}, {kLeitura1, 1}}));
}

// Past the capacity each message is kept as a dropped one, in its place; past as many drops
// again, the last drop counts the rest. The operator is told once per burst.
TEST(TFilaEsteira, TransbordoDescartaEmOrdemEAvisaUmaVez)
{
    int avisos = 0;
    TFilaEsteira fila(FimMensagemAplipack, [&] { ++avisos; });
    constexpr int kAlem = 5;
    const int total = static_cast<int>(2 * TFilaEsteira::kCapacidade) + kAlem;
    QString texto;
    for (int i = 0; i < total; ++i)
        texto += QStringLiteral("X1A%1#100001005 12.50").arg(i, 6, 10, QLatin1Char('0'));
    fila.Receber(texto);
    EXPECT_EQ(avisos, 1);

    const std::vector<TMensagemEsteira> tiradas = tirar(fila);
    ASSERT_EQ(tiradas.size(), 2 * TFilaEsteira::kCapacidade);
    for (std::size_t i = 0; i < tiradas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiradas[i].texto.mid(3, 6).toInt(), static_cast<int>(i));
        EXPECT_EQ(tiradas[i].descartada, i >= TFilaEsteira::kCapacidade);
        EXPECT_EQ(tiradas[i].descartadasSemTexto, i + 1 == tiradas.size() ? kAlem : 0);
    }

    // Room again: the next message is taken, and a new burst is told again.
    fila.Receber(kCaixa1);
    EXPECT_EQ(mensagens(fila), QStringList{kCaixa1});
    fila.Receber(texto);
    EXPECT_EQ(avisos, 2);
}

} // namespace
