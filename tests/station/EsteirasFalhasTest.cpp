// Conveyor controllers that misbehave, on the real cycle with the simulators over loopback: a
// second Torfresma client, a controller that resets its link over and over, noise and messages
// the station cannot read (texts longer than the row's reading column among them), an Aplipack
// controller that goes away or falls silent, a PLC that fails while it offers a reading, and the
// pseudo-line of every line served by the Aplipack controller.
#include "EsteiraAsuanTeste.h"
#include "EsteirasTeste.h"

#include "TextosErro.h"

#include <functional>

namespace {

using namespace std::chrono_literals;

// Long enough for bytes written to the wrong client to arrive over loopback and for the
// simulator's quiet gap to close them into a reply.
constexpr int kSilencioMs = 300;
const QString kRespostaOk = QStringLiteral("200: Transação OK");
// What ends a text cut to fit the row's reading column (200 bytes).
const QString kMarcaCortado = QStringLiteral("…");

// The prefix followed by digits "0123456789..." up to `tamanho` characters, so that where a text
// was cut shows in it.
std::string comDigitos(std::string prefixo, std::size_t tamanho)
{
    for (std::size_t i = prefixo.size(); i < tamanho; ++i)
        prefixo += static_cast<char>('0' + i % 10);
    return prefixo;
}

// The first 197 bytes of an ASCII text and the mark's 3.
QString cortadoEm200(const std::string& ascii)
{
    return QString::fromStdString(ascii.substr(0, 197)) + kMarcaCortado;
}

class EsteirasFalhasTest : public EsteirasTeste {
protected:
    // A box's reading whose weight runs on to 231 characters, its "g" last.
    static std::string leituraLonga(int idPreEtiqueta)
    {
        return comDigitos(leitura(idPreEtiqueta, QStringLiteral("12500 ")), 230) + "g";
    }
};

// A second client that sends nothing (a maintenance tool, a stale link of the controller) hears
// nothing: every reply goes to the connection its reading came from, and the station goes on.
TEST_F(EsteirasFalhasTest, TorfresmaRespondeSoAoPrimeiroCliente)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    EXPECT_EQ(dispositivo(QStringLiteral("Esteira Torfresma")), QStringLiteral("Esteira Torfresma: aguardando · sem dados"));
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Esteira Torfresma"), QStringLiteral(": conectado")));
    ASSERT_TRUE(controlador.openSecondClient());
    const struct {
        int caixa;
        QString linha;
        QString resposta;
    } caixas[] = {
        {30101, kSucesso, kRespostaOk},
        {30109, TextosErro::ERROR_0011, QStringLiteral("400: ") + TextosErro::ERROR_0011},
        {30102, kSucesso, kRespostaOk},
    };
    for (const auto& c : caixas) {
        SCOPED_TRACE(c.caixa);
        const int antes = linhasAuditoria();
        ASSERT_TRUE(controlador.send(leitura(c.caixa)));
        EXPECT_EQ(proximaLinha(antes), c.linha);
        EXPECT_EQ(resposta(controlador), c.resposta);
    }
    QTest::qWait(kSilencioMs);
    const std::optional<std::string> doSegundo = controlador.nextSecondClientReply(0ms);
    EXPECT_FALSE(doSegundo.has_value()) << *doSegundo;
}

// A controller that resets its link over and over: the box it sent just before a reset is
// recorded once, and once it holds a link again its next box is recorded and answered there.
TEST_F(EsteirasFalhasTest, TorfresmaQueReconectaSemParar)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 10ms});
    controlador.start();
    constexpr std::size_t kQuedas = 15;
    for (std::size_t conexao = 1; conexao <= kQuedas; ++conexao) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connectionsMade() >= conexao && controlador.connected(); },
                                    kEsperaMs));
        controlador.dropConnection();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connectionsMade() > kQuedas && controlador.connected(); }, kEsperaMs));

    int antes = linhasAuditoria();
    const int ciclos = ciclosIniciados();
    ASSERT_TRUE(controlador.send(leitura(30101)));
    controlador.dropConnection();
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    // The reply of that box goes to whichever link is up when it is ready: it is let go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() > ciclos && controlador.connected(); }, kEsperaMs));
    QTest::qWait(kSilencioMs);
    while (controlador.nextReply(0ms))
        ;

    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send(leitura(30102)));
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(resposta(controlador), kRespostaOk);
    EXPECT_EQ(linhasAuditoria(), antes + 1);
    EXPECT_EQ(consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = 30101")),
              QStringLiteral("1"));
}

// What a Torfresma controller may send instead of a reading: each gets its error row and its
// "400" reply, and the next box is recorded. A reading longer than the row's column is kept cut,
// counted in bytes: an accented character takes two.
TEST_F(EsteirasFalhasTest, TorfresmaLeituraIlegivelTemSuaLinhaEACaixaSeguinteEGravada)
{
    struct Caso {
        const char* nome;
        std::function<bool(devices::TorfresmaControllerSimulator&)> enviar;
        QString erro;
        QString stringPlc; // what the row keeps of the reading; not checked when null
    };
    const std::string semPeso = codigoBarras(30108).toStdString();
    const std::string pesoIlegivel = leitura(30108, QStringLiteral("1250Og"));
    const std::string produtoIlegivel = "0001O0001" + leitura(30108).substr(9);
    const std::string longa = leituraLonga(30109);
    const std::vector<Caso> casos{
        {"bytes binários", [](auto& c) { return c.sendGarbage(devices::Garbage::Binary); }, TextosErro::ERROR_0001, {}},
        // Half of the last box's reading: its product code and the start of its id.
        {"leitura cortada ao meio", [](auto& c) { return c.sendGarbage(devices::Garbage::Short); }, TextosErro::ERROR_0004,
         QString::fromStdString(leitura(30102).substr(0, 15))},
        {"leitura sem o peso", [&](auto& c) { return c.send(semPeso); }, TextosErro::ERROR_0002, QString::fromStdString(semPeso)},
        {"leitura de 231 caracteres", [&](auto& c) { return c.send(longa); }, TextosErro::ERROR_0002, cortadoEm200(longa)},
        // 120 characters, 240 bytes: 98 × 2 bytes and the mark's 3 make 199; one more would not fit.
        {"acentos além de 200 bytes", [](auto& c) { return c.send(std::string(120, '\xc7')); }, TextosErro::ERROR_0001,
         QString(98, QChar(0xc7)) + kMarcaCortado},
        {"peso que não é número", [&](auto& c) { return c.send(pesoIlegivel); }, TextosErro::ERROR_0002,
         QString::fromStdString(pesoIlegivel)},
        {"código de produto que não é número", [&](auto& c) { return c.send(produtoIlegivel); }, TextosErro::ERROR_0001,
         QString::fromStdString(produtoIlegivel)},
    };
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    int caixa = 30101;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        int antes = linhasAuditoria();
        ASSERT_TRUE(controlador.send(leitura(caixa)));
        EXPECT_EQ(proximaLinha(antes), kSucesso);
        EXPECT_EQ(resposta(controlador), kRespostaOk);
        ++caixa;

        antes = linhasAuditoria();
        ASSERT_TRUE(caso.enviar(controlador));
        EXPECT_EQ(proximaLinha(antes), caso.erro);
        EXPECT_EQ(resposta(controlador), QStringLiteral("400: ") + caso.erro);
        if (!caso.stringPlc.isNull()) {
            EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), caso.stringPlc);
        }
        EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
    }
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
}

// A database failure with a reading longer than the row's column in hand: the station stops with
// the row that says why, the reading kept cut.
TEST_F(EsteirasFalhasTest, TorfresmaLeituraLongaComFalhaDoBancoParaComSuaLinha)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    const int antes = linhasAuditoria();
    const std::string longa = leituraLonga(30101);
    // The lines' table goes away while the station waits: the pre-label's lookup with its line fails.
    sessaoHost->executeNative("ALTER TABLE ORBIS_PCP__LINHA_PRODUCAO RENAME TO LINHA_PRODUCAO_FORA");
    ASSERT_TRUE(controlador.send(longa));
    const bool parou = QTest::qWaitFor([&] { return janela->btnInicio->text() == QStringLiteral("Iniciar"); }, kEsperaMs);
    sessaoHost->executeNative("ALTER TABLE LINHA_PRODUCAO_FORA RENAME TO ORBIS_PCP__LINHA_PRODUCAO");
    ASSERT_TRUE(parou);
    ASSERT_EQ(linhasAuditoria(), antes + 1);
    EXPECT_TRUE(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).startsWith(QStringLiteral("ORA-00942")))
        << ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).toStdString();
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), cortadoEm200(longa));
}

// What an Aplipack controller may send instead of a box's message: each gets its error row, the
// station goes on, and the next box is recorded. A message longer than the row's column is kept
// cut, counted in bytes as for Torfresma.
TEST_F(EsteirasFalhasTest, AplipackMensagemIlegivelTemSuaLinhaEACaixaSeguinteEGravada)
{
    struct Caso {
        const char* nome;
        std::function<std::optional<std::string>(devices::AplipackControllerSimulator&)> enviar;
        QString erro;
        QString stringPlc; // what the row keeps of the message; not checked when null
    };
    const auto mensagem = [](std::string texto) {
        return [texto](devices::AplipackControllerSimulator& c) {
            c.queueMessage(texto);
            return c.sendNext();
        };
    };
    // A text longer than one message is one message when the controller ends it (CR LF); without
    // an end it would be read by the layout, message by message.
    const auto terminada = [&mensagem](const std::string& texto) { return mensagem(texto + "\r\n"); };
    const std::string naoLido = comDigitos("X1NO LEIDO camera 2 ", 313);
    const std::string idDesconhecido = comDigitos("X1Z999999#100001005 12.50 ", 252);
    const std::vector<Caso> casos{
        // The id of noise names no pre-label.
        {"bytes binários", [](auto& c) { return c.sendGarbage(devices::Garbage::Binary); }, TextosErro::ERROR_0004, {}},
        // The first half of the last box's message: its id, no weight.
        {"mensagem cortada ao meio", [](auto& c) { return c.sendGarbage(devices::Garbage::Short); }, TextosErro::ERROR_0002,
         QString::fromStdString(devices::aplipackMessage(caixaAplipack(20101)).substr(0, 12))},
        {"peso que não é número", mensagem("X1A020109#100001005 12.5O"), TextosErro::ERROR_0002,
         QStringLiteral("X1A020109#100001005 12.5O")},
        {"código de produto que não é número", mensagem("X1A020109#10O001005 12.50"), TextosErro::ERROR_0001,
         QStringLiteral("X1A020109#10O001005 12.50")},
        // Caught in the reading string the message becomes.
        {"peças que não são número", mensagem("X1A020109#1000010O5 12.50"), TextosErro::ERROR_0001, {}},
        {"\"NO LEIDO\" de 313 caracteres", terminada(naoLido), TextosErro::ERROR_0023, cortadoEm200(naoLido)},
        {"id desconhecido em 252 caracteres", terminada(idDesconhecido), TextosErro::ERROR_0004, cortadoEm200(idDesconhecido)},
        // 161 characters, 311 bytes: 11 + 93 × 2 bytes and the mark's 3 make 200.
        {"acentos além de 200 bytes", terminada("X1NO LEIDO " + std::string(150, '\xe9')), TextosErro::ERROR_0023,
         QStringLiteral("X1NO LEIDO ") + QString(93, QChar(0xe9)) + kMarcaCortado},
    };
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    iniciarAplipack(controlador.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.clientConnected(); }, kEsperaMs));
    int caixa = 20101;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        int antes = linhasAuditoria();
        const std::optional<std::string> enviada = caso.enviar(controlador);
        ASSERT_TRUE(enviada.has_value());
        EXPECT_EQ(proximaLinha(antes), caso.erro);
        if (!caso.stringPlc.isNull()) {
            EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), caso.stringPlc);
        }
        EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));

        antes = linhasAuditoria();
        controlador.queueBox(caixaAplipack(caixa++));
        ASSERT_TRUE(controlador.sendNext().has_value());
        EXPECT_EQ(proximaLinha(antes), kSucesso);
    }
}

// A controller that is not up yet when the station starts, that drops the link, or that goes away
// and comes back: the station connects to it as soon as it listens, and records its next box.
TEST_F(EsteirasFalhasTest, AplipackQueCaiEReconectado)
{
    const quint16 porta = portaLivre();
    iniciarAplipack(porta);
    EXPECT_EQ(advertencias.textos(),
              QStringList{QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está indisponível.").arg(porta)});
    std::unique_ptr<devices::AplipackControllerSimulator> controlador;
    const auto ligar = [&] {
        controlador = std::make_unique<devices::AplipackControllerSimulator>(porta);
        controlador->start();
        return std::size_t{0};
    };
    struct Caso {
        const char* nome;
        // Fails the controller; returns the connections it had accepted before it listens again.
        std::function<std::size_t()> interromper;
    };
    const std::vector<Caso> casos{
        {"desligado ao iniciar", ligar},
        {"conexão derrubada",
         [&] {
             controlador->dropConnection();
             return controlador->connectionsAccepted();
         }},
        // Its connections refused for a while, as a controller that restarts.
        {"controlador reiniciado",
         [&] {
             controlador.reset();
             QTest::qWait(kSilencioMs);
             return ligar();
         }},
    };
    EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Esteira Aplipack"), QStringLiteral(": reconectando")));
    int caixa = 20101;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::size_t conexoes = caso.interromper();
        // The window's strip shows the link being made again.
        EXPECT_TRUE(caixa == 20101
                    || aguardarDispositivo(QStringLiteral("Esteira Aplipack"), QStringLiteral(": reconectando")))
            << dispositivo(QStringLiteral("Esteira Aplipack")).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controlador->connectionsAccepted() > conexoes; }, kEsperaMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controlador->clientConnected(); }, kEsperaMs));
        EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Esteira Aplipack"), QStringLiteral(": conectado")));
        const int antes = linhasAuditoria();
        controlador->queueBox(caixaAplipack(caixa++));
        ASSERT_TRUE(controlador->sendNext().has_value());
        EXPECT_EQ(proximaLinha(antes), kSucesso);
    }
}

// A silent controller keeps the station waiting for a box; the operator's stop still ends the
// station, lets the controller go and leaves the link closed.
TEST_F(EsteirasFalhasTest, AplipackMudoNaoPrendeAEstacao)
{
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    iniciarAplipack(controlador.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.clientConnected(); }, kEsperaMs));
    controlador.setSilent(true);
    const int antes = linhasAuditoria();
    QPointer<TThreadLeitura> thread = janela->ThreadLeitura();
    ASSERT_TRUE(thread);

    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(status(), QStringLiteral("Parado"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread.isNull() && !controlador.clientConnected(); }, kEsperaMs));
    EXPECT_EQ(controlador.connectionsAccepted(), 1u);
    EXPECT_EQ(linhasAuditoria(), antes);
}

// The pseudo-line of every line takes its boxes from the first Aplipack line's controller; each
// box is recorded on its own pre-label's line.
TEST_F(EsteirasFalhasTest, TodasAsLinhasPeloControladorAplipack)
{
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    iniciarAplipack(controlador.port(), QStringLiteral("TODAS"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.clientConnected(); }, kEsperaMs));
    for (const int caixa : {20101, 10102}) {
        SCOPED_TRACE(caixa);
        const int antes = linhasAuditoria();
        controlador.queueBox(caixaAplipack(caixa));
        ASSERT_TRUE(controlador.sendNext().has_value());
        EXPECT_EQ(proximaLinha(antes), kSucesso);
        EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), QString::number(caixa));
        EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LINHA_PRODUCAO")), QString::number(caixa / 10000));
    }
}

class EsteiraAsuanFalhasTest : public EsteiraAsuanTeste {
protected:
    const QString e9996 = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    const QString e9997 = TextosErro::Mensagem(QStringLiteral("ERROR_9997"));

    // The PLC offers the box's reading and fails once its data-ready flag is up: the station has
    // yet to read the flag, or is reading the data. Waits for the first row of what the station
    // could not read.
    void falharComLeituraOferecida(const QString& leitura, devices::PlcFault falha, const QString& ultimaAntes)
    {
        plc.queueReading(leitura.toStdString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return plc.registerValue(kDadosProntos) == 1; }, kEsperaMs));
        plc.setFault(falha);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QStringList linhas = mensagensDesde(ultimaAntes);
                return linhas.contains(e9996) || linhas.contains(e9997);
            },
            kEsperaMs));
    }
};

// A PLC that fails while it offers a reading: meanwhile the station writes only the rows of the
// tags it could not read, and once the PLC answers again the box it offered is recorded, once.
TEST_F(EsteiraAsuanFalhasTest, PlcQueFalhaComLeituraOferecidaEVolta)
{
    const struct {
        const char* nome;
        devices::PlcFault falha;
        int caixa;
    } casos[] = {
        {"não responde", devices::PlcFault::Silent, 40101},
        {"responde o que não é Modbus", devices::PlcFault::Garbage, 40102},
        {"derruba a conexão", devices::PlcFault::Drop, 40103},
    };
    iniciarAsuan();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString ultimaAntes = ultimoIdAuditoria();
        const std::size_t tomadas = plc.readingsTaken();
        const QString leitura = codigoBarras(caso.caixa) + QStringLiteral("12500g");
        falharComLeituraOferecida(leitura, caso.falha, ultimaAntes);
        plc.setFault(devices::PlcFault::None);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mensagensDesde(ultimaAntes).contains(kSucesso); }, kEsperaMs));
        EXPECT_TRUE(leituraRetirada(tomadas));
        QStringList linhas = mensagensDesde(ultimaAntes);
        EXPECT_EQ(linhas.removeAll(kSucesso), 1);
        linhas.removeAll(e9996);
        linhas.removeAll(e9997);
        EXPECT_EQ(linhas, QStringList());
        EXPECT_EQ(consultar(QStringLiteral("SELECT STRING_PLC FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE MENSAGEM_ERRO = '%1' "
                                           "AND ID_PRODUCAO_AUTOMATICA > %2").arg(kSucesso, ultimaAntes)),
                  leitura);
        EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
    }
}

// The operator's stop ends a station whose PLC no longer answers.
TEST_F(EsteiraAsuanFalhasTest, PararComPlcMudo)
{
    iniciarAsuan();
    falharComLeituraOferecida(codigoBarras(40101) + QStringLiteral("12500g"), devices::PlcFault::Silent, ultimoIdAuditoria());
    QPointer<TThreadLeitura> thread = janela->ThreadLeitura();
    ASSERT_TRUE(thread);
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(status(), QStringLiteral("Parado"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, kEsperaMs));
}

// A PLC that stays out of reach for many cycles is told by one row, not by one row a cycle; once it
// answers again the station takes its next box, and the next outage is told again.
TEST_F(EsteiraAsuanFalhasTest, PlcForaDoArEUmaLinhaPorQueda)
{
    const struct {
        const char* nome;
        devices::PlcFault falha;
        int caixa;
    } casos[] = {
        {"derruba a conexão", devices::PlcFault::Drop, 40101},
        {"responde o que não é Modbus", devices::PlcFault::Garbage, 40102},
    };
    iniciarAsuan();
    // The log tells each outage once, and the PLC back once.
    const auto linhasDoLog = [&](const QString& texto) { return janela->LinhasMonitor().filter(texto).size(); };
    qsizetype quedas = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString ultimaAntes = ultimoIdAuditoria();
        const int ciclos = ciclosIniciados();
        plc.setFault(caso.falha);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() >= ciclos + 10; }, kEsperaMs));
        EXPECT_TRUE(dispositivo(QStringLiteral("PLC Asuan")).startsWith(QStringLiteral("PLC Asuan: reconectando")))
            << dispositivo(QStringLiteral("PLC Asuan")).toStdString();
        plc.setFault(devices::PlcFault::None);
        EXPECT_EQ(mensagensDesde(ultimaAntes), QStringList{e9996});
        EXPECT_EQ(caixa(codigoBarras(caso.caixa) + QStringLiteral("12500g")), kSucesso);
        ++quedas;
        EXPECT_TRUE(QTest::qWaitFor([&] { return linhasDoLog(QStringLiteral("PLC reconectado")) == quedas; }, kEsperaMs));
        EXPECT_EQ(linhasDoLog(QStringLiteral("PLC perdido")), quedas);
        EXPECT_TRUE(aguardarDispositivo(QStringLiteral("PLC Asuan"), QStringLiteral(": conectado · último dado ")));
    }
}

} // namespace
