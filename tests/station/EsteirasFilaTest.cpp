// Conveyor controllers whose messages do not reach the station one per read, on the real cycle
// with the simulators over loopback: two messages in one write, one split in two with a pause
// between the parts, a conveyor faster than the station, one that overflows the station's queue,
// two Torfresma controllers sending at once and a restart with a box in flight. Every message
// gets its row, in the order sent, and a Torfresma controller its reply on its own connection.
#include "EsteirasTeste.h"

#include "TThreadLeitura.h"
#include "TextosErro.h"

#include <functional>

namespace {

using namespace std::chrono_literals;

const QString kRespostaOk = QStringLiteral("200: Transação OK");

class EsteirasFilaTest : public EsteirasTeste {
protected:
    // Fresh pre-labels of Picanha with five pieces on the line, ids from `primeira` on.
    static void novasPreEtiquetas(int linha, int primeira, int quantas)
    {
        for (int id = primeira; id < primeira + quantas; ++id)
            executar(QStringLiteral("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, ID_ALFA, CODIGO_BARRAS, "
                                    "ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, AMOSTRA) VALUES (%1, 'A' || LPAD(%1, 6, '0'), "
                                    "LPAD(100001, 9, '0') || LPAD(%1, 10, '0') || 'R10050', %2, 1, 'N')")
                         .arg(id)
                         .arg(linha));
    }

    static QStringList ids(int primeira, int quantas)
    {
        QStringList lista;
        for (int id = primeira; id < primeira + quantas; ++id)
            lista << QString::number(id);
        return lista;
    }

    // The replies the controller hears until n of them were "200", joined; what came by then
    // when they do not come.
    QString respostasOk(devices::TorfresmaControllerSimulator& controlador, int n)
    {
        QString todas;
        (void)QTest::qWaitFor(
            [&] {
                while (const std::optional<std::string> r = controlador.nextReply(0ms))
                    todas += QString::fromStdString(*r);
                return todas.count(kRespostaOk) >= n;
            },
            kEsperaMs);
        return todas;
    }
};

// Each case sends boxes of fresh pre-labels its own way.
TEST_F(EsteirasFilaTest, AplipackCadaMensagemTemSuaLinhaComoQuerQueChegue)
{
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    iniciarAplipack(controlador.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.clientConnected(); }, kEsperaMs));
    const struct {
        const char* nome;
        int primeira;
        int quantas;
        std::function<bool(devices::AplipackControllerSimulator&, int quantas)> enviar;
    } casos[] = {
        {"duas mensagens num só envio", 201001, 2, [](auto& c, int n) { return c.sendJoined(n).has_value(); }},
        {"uma mensagem em duas partes, 300 ms entre elas", 201011, 1,
         [](auto& c, int) { return c.sendSplit(300ms).has_value() && c.waitForLaterSends(5s); }},
        {"dez mensagens a 100 ms uma da outra", 201021, 10,
         [](auto& c, int n) { return c.sendPaced(100ms) == static_cast<std::size_t>(n); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        novasPreEtiquetas(2, caso.primeira, caso.quantas);
        for (int id = caso.primeira; id < caso.primeira + caso.quantas; ++id)
            controlador.queueBox(caixaAplipack(id));
        const QString desde = ultimoIdAuditoria();
        ASSERT_TRUE(caso.enviar(controlador, caso.quantas));
        ASSERT_TRUE(aguardarLinhasDesde(desde, caso.quantas));
        EXPECT_EQ(colunaDesde(QStringLiteral("MENSAGEM_ERRO"), desde), QStringList(caso.quantas, kSucesso));
        EXPECT_EQ(colunaDesde(QStringLiteral("ID_PRE_ETIQUETA"), desde), ids(caso.primeira, caso.quantas));
    }
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
}

TEST_F(EsteirasFilaTest, TorfresmaCadaLeituraTemSuaLinhaESuaRespostaComoQuerQueChegue)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    const auto leituras = [](int primeira, int quantas) {
        std::vector<std::string> lista;
        for (int id = primeira; id < primeira + quantas; ++id)
            lista.push_back(leitura(id));
        return lista;
    };
    const struct {
        const char* nome;
        int primeira;
        int quantas;
        std::function<bool(devices::TorfresmaControllerSimulator&, const std::vector<std::string>&)> enviar;
    } casos[] = {
        {"duas leituras num só envio", 301001, 2, [](auto& c, const auto& l) { return c.send(l[0] + l[1]); }},
        {"uma leitura em duas partes, 300 ms entre elas", 301011, 1,
         [](auto& c, const auto& l) { return c.sendSplit(l[0], 300ms); }},
        {"dez leituras a 100 ms, sem esperar as respostas", 301021, 10,
         [](auto& c, const auto& l) { return c.sendPaced(l, 100ms); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        novasPreEtiquetas(3, caso.primeira, caso.quantas);
        const QString desde = ultimoIdAuditoria();
        ASSERT_TRUE(caso.enviar(controlador, leituras(caso.primeira, caso.quantas)));
        ASSERT_TRUE(aguardarLinhasDesde(desde, caso.quantas));
        EXPECT_EQ(colunaDesde(QStringLiteral("MENSAGEM_ERRO"), desde), QStringList(caso.quantas, kSucesso));
        EXPECT_EQ(colunaDesde(QStringLiteral("ID_PRE_ETIQUETA"), desde), ids(caso.primeira, caso.quantas));
        EXPECT_EQ(respostasOk(controlador, caso.quantas), kRespostaOk.repeated(caso.quantas));
    }
}

// Messages that find the queue full are refused unread, each with its row in its place, and the
// operator is told; the messages before them are handled as ever.
TEST_F(EsteirasFilaTest, AplipackFilaCheiaRecusaCadaMensagemQueNaoCabeEAvisaOOperador)
{
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    iniciarAplipack(controlador.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.clientConnected(); }, kEsperaMs));
    // Pre-labels no box carries: each is refused at once, so the queue is what decides.
    constexpr int kMensagens = 40;
    QStringList enviadas;
    for (int i = 1; i <= kMensagens; ++i) {
        const devices::AplipackBox caixa{QStringLiteral("Z%1").arg(i, 6, 10, QLatin1Char('0')).toStdString(), 100001, "005", 12.5};
        controlador.queueBox(caixa);
        enviadas << QString::fromStdString(devices::aplipackMessage(caixa));
    }
    const QString desde = ultimoIdAuditoria();
    ASSERT_TRUE(controlador.sendJoined(kMensagens).has_value());
    ASSERT_TRUE(aguardarLinhasDesde(desde, kMensagens));

    EXPECT_EQ(colunaDesde(QStringLiteral("STRING_PLC"), desde), enviadas);
    const QStringList mensagens = colunaDesde(QStringLiteral("MENSAGEM_ERRO"), desde);
    const QString descartada = TextosErro::ErroGeral(QStringLiteral("fila de mensagens da esteira cheia, mensagem descartada"));
    const qsizetype aceitas = mensagens.indexOf(descartada);
    ASSERT_GE(aceitas, 0) << mensagens.join(u'\n').toStdString();
    EXPECT_EQ(mensagens.mid(0, aceitas), QStringList(aceitas, TextosErro::ERROR_0004));
    EXPECT_EQ(mensagens.mid(aceitas), QStringList(kMensagens - aceitas, descartada));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !operador->mensagens.isEmpty(); }, kEsperaMs));
    EXPECT_TRUE(operador->mensagens.first().contains(QStringLiteral("descartadas"))) << operador->mensagens.first().toStdString();
    EXPECT_EQ(operador->mensagens.size(), 1) << operador->mensagens.join(u'\n').toStdString();
}

// Two controllers (two conveyors on one line's port) send a box each within a moment: both boxes
// are recorded and each controller hears of its own.
TEST_F(EsteirasFilaTest, TorfresmaDoisControladoresCadaUmOuveASuaCaixa)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    ASSERT_TRUE(controlador.openSecondClient());
    ASSERT_TRUE(aguardarDispositivo(QStringLiteral("Esteira Torfresma"), QStringLiteral(": conectado")));

    const QString desde = ultimoIdAuditoria();
    ASSERT_TRUE(controlador.send(leitura(30101)));
    ASSERT_TRUE(controlador.sendFromSecondClient(leitura(30102)));
    ASSERT_TRUE(aguardarLinhasDesde(desde, 2));
    EXPECT_EQ(colunaDesde(QStringLiteral("MENSAGEM_ERRO"), desde), QStringList(2, kSucesso));
    EXPECT_EQ(colunaDesde(QStringLiteral("ID_PRE_ETIQUETA"), desde), (QStringList{"30101", "30102"}));
    EXPECT_EQ(resposta(controlador), kRespostaOk);
    std::optional<std::string> doSegundo;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (doSegundo = controlador.nextSecondClientReply(0ms)).has_value(); }, kEsperaMs));
    EXPECT_EQ(QString::fromStdString(*doSegundo), kRespostaOk);
}

// The restart timer fires while a box is in hand: the box is recorded and answered before the
// station's server closes; the controller, connected again to the fresh station, sends the same
// reading again and hears its reply again, with no second row; the next box goes on as ever.
TEST_F(EsteirasFilaTest, TorfresmaReinicioComCaixaEmAndamento)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {40, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    const QPointer<TThreadLeitura> primeira = janela->ThreadLeitura();
    // Once the box is in hand the timer fires at once, a single time.
    QObject::connect(janela->edtprogresso, &QLineEdit::textChanged, janela, [this](const QString& texto) {
        if (texto == QStringLiteral("Lendo Peso...") && janela->TimerThread->interval() != 1)
            janela->TimerThread->setInterval(1);
    });
    QObject::connect(janela->TimerThread, &QTimer::timeout, janela,
                     [this] { janela->TimerThread->setInterval(TF_ProducaoAutomatizada::kIntervaloTimerThread); });

    const QString desde = ultimoIdAuditoria();
    ASSERT_TRUE(controlador.send(leitura(30101)));
    EXPECT_EQ(resposta(controlador), kRespostaOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return primeira.isNull() && janela->ThreadLeitura(); }, kEsperaMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connectionsMade() >= 2 && controlador.connected(); }, kEsperaMs));

    ASSERT_TRUE(controlador.send(leitura(30101)));
    EXPECT_EQ(resposta(controlador), kRespostaOk);
    ASSERT_TRUE(controlador.send(leitura(30102)));
    EXPECT_EQ(resposta(controlador), kRespostaOk);
    ASSERT_TRUE(aguardarLinhasDesde(desde, 2));
    EXPECT_EQ(colunaDesde(QStringLiteral("MENSAGEM_ERRO"), desde), QStringList(2, kSucesso));
    EXPECT_EQ(colunaDesde(QStringLiteral("ID_PRE_ETIQUETA"), desde), (QStringList{"30101", "30102"}));
}

} // namespace
