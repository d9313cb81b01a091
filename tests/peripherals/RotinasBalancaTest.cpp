// Opening, testing and closing the station's devices on real pseudo-terminals and loopback
// sockets: the scale and reader ports through the resolved COM names, absent and busy ports,
// the saved PORT.INI, the network scale client with a dropped connection, and closing from
// another thread.
#include "AmbientePortas.h"
#include "AplicacaoTeste.h"
#include "BarcodeReaderSimulator.h"
#include "CapturaAdvertencias.h"
#include "NetworkScaleSimulator.h"
#include "PastaTemporaria.h"
#include "RotinasBalanca.h"
#include "SerialScaleSimulator.h"
#include "TClienteSocket.h"
#include "TPortaSerial.h"
#include "TSeparadorPacotes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Upper limit for each wait on a device, socket or thread. The waits return as soon as their
// condition holds, so a high limit slows down only a failing test.
constexpr int limiteMs = 5000;

// The network scale's refusal uses the same sentence, with "host:port" in place of the port name.
QString portaIndisponivel(const QString& porta)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta);
}

const QString dispositivoDesconhecido = QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");

// The frame characters must match codes 2 and 13 in balancaSerial and the separators set up in the
// tests, or no packet would be recognised.
devices::ScaleFormat formatoBalanca()
{
    devices::ScaleFormat f;
    f.start = "\x02";
    f.end = "\r";
    return f;
}

// Fills only the scale's fields; parity and flow control keep their defaults.
TParametrizacaoPeriferico balancaSerial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    return p;
}

// The reader's end mark is a string, not a character code as for the scale, and there is no start
// mark.
TParametrizacaoPeriferico leitorSerial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = porta;
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringFimLeitor = "\r";
    return p;
}

class RotinasBalanca : public testing::Test {
protected:
    RotinasBalanca() { AplicacaoTeste(); }

    AmbientePortas ambiente;
    CapturaAdvertencias advertencias;
};

TEST_F(RotinasBalanca, balancaAbrePeloNomeComResolvidoEEntregaPacotes)
{
    devices::SerialScaleSimulator simulador(formatoBalanca(), {{12.345, true, 1}}, {}, 20ms);
    ambiente.conectar("COM3", QString::fromStdString(simulador.devicePath()));
    simulador.start();
    TPortaSerial porta;
    TSeparadorPacotes separador;
    // AbrirPortaBalanca receives no separator, so the test sets its marks and attaches it
    // beforehand. AbrirPortaLeitor, in contrast, does this itself.
    separador.setInicio(QString(QChar(2)));
    separador.setFim(QString(QChar(13)));
    separador.anexar(&porta);
    QSignalSpy pacotes(&separador, &TSeparadorPacotes::pacote);

    ASSERT_TRUE(AbrirPortaBalanca(&porta, balancaSerial("COM3")));

    EXPECT_TRUE(advertencias.textos().isEmpty());
    EXPECT_EQ(porta.porta(), "COM3");
    ASSERT_TRUE(pacotes.wait(limiteMs));
    // The packet comes without its start and end characters, and 12.345 is written in thousandths
    // as 012345.
    EXPECT_EQ(pacotes[0][0].toString(), "  S 012345");
}

// Absent or held by another program: the port is refused the same way, naming it.
TEST_F(RotinasBalanca, portaAusenteOuOcupadaAvisaERecusa)
{
    devices::BarcodeReaderSimulator ocupado;
    ambiente.conectar("COM6", QString::fromStdString(ocupado.devicePath()));
    TPortaSerial outroPrograma;
    outroPrograma.setPorta("COM6");
    // Must be opened before the cases run, since it is what makes COM6 busy.
    ASSERT_TRUE(outroPrograma.open(QIODevice::ReadWrite));

    struct Caso {
        const char* nome;
        QString porta;
        bool leitor;
    };
    // COM5 and COM12 are not mapped, so they stand for absent ports, while COM6 is mapped but
    // held. Busy and absent ports are tried for both the scale and the reader.
    for (const Caso& c : {Caso{"ausenteBalanca", "COM5", false}, Caso{"ocupadaBalanca", "COM6", false},
                          Caso{"ocupadaLeitor", "COM6", true},
                          Caso{"ausenteLeitorCom12", "COM12", true}}) {
        SCOPED_TRACE(c.nome);
        // A capture of its own for each case, so that the list compared below holds just the one
        // warning that case gave.
        CapturaAdvertencias caso;
        TPortaSerial porta;
        TSeparadorPacotes separador;
        // Not const, because AbrirPortaLeitor can write to the parameters: it fills in the port
        // name when it takes the settings from PORT.INI.
        TParametrizacaoPeriferico leitor = leitorSerial(c.porta);

        const bool aberta = c.leitor ? AbrirPortaLeitor(&porta, separador, leitor)
                                     : AbrirPortaBalanca(&porta, balancaSerial(c.porta));

        EXPECT_FALSE(aberta);
        EXPECT_FALSE(porta.isOpen());
        EXPECT_EQ(caso.textos(), QStringList{portaIndisponivel(c.porta)});
    }
    // The refused attempts must not disturb the program that already holds the port.
    EXPECT_TRUE(outroPrograma.isOpen());
}

TEST_F(RotinasBalanca, portaExistenteTestadaFicaLivre)
{
    devices::BarcodeReaderSimulator leitor;
    ambiente.conectar("COM2", QString::fromStdString(leitor.devicePath()));

    ASSERT_TRUE(PortaSerialExiste("COM2"));
    // A second port object can open COM2 only if the existence test has released it.
    TPortaSerial depois;
    depois.setPorta("COM2");
    EXPECT_TRUE(depois.open(QIODevice::ReadWrite));
}

// The scale unplugged while the station holds its port: the port reports the read error and
// closes instead of spinning on it; the station's own closing then has nothing left to do.
TEST_F(RotinasBalanca, balancaDesligadaComPortaAbertaFechaAPorta)
{
    devices::ScaleFaults desligaApos3;
    // The simulator closes its line after three messages, which the station sees as the device
    // going away.
    desligaApos3.closeAfter = 3;
    devices::SerialScaleSimulator simulador(formatoBalanca(), {}, desligaApos3, 20ms);
    ambiente.conectar("COM3", QString::fromStdString(simulador.devicePath()));
    TPortaSerial porta;
    ASSERT_TRUE(AbrirPortaBalanca(&porta, balancaSerial("COM3")));

    // Started only after the port is open, so that the line is lost while the station is holding
    // it.
    simulador.start();

    // qWaitFor keeps processing events, which the port needs in order to notice the error and
    // close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !porta.isOpen(); }, limiteMs));
    // The simulator's thread marks itself stopped just after it closes the line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !simulador.running(); }, limiteMs));
    // Either error is accepted, as the loss of the line may be reported as a failed read or as a
    // vanished resource.
    EXPECT_TRUE(porta.error() == QSerialPort::ReadError || porta.error() == QSerialPort::ResourceError);
    FecharDispositivo(&porta);
    // The port had already closed itself, so FecharDispositivo saves nothing. PORT.INI is written
    // only when it closes a port that is still open.
    EXPECT_FALSE(QFileInfo::exists(ambiente.arquivoPortIni()));
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

TEST_F(RotinasBalanca, balancaSemPortaNaoAbreNemAvisa)
{
    TPortaSerial porta;

    // An empty port name means no scale is configured: the result is false, but without the
    // warning that an absent port gets.
    EXPECT_FALSE(AbrirPortaBalanca(&porta, balancaSerial("")));
    EXPECT_FALSE(porta.isOpen());
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

TEST_F(RotinasBalanca, dispositivoDesconhecidoAvisa)
{
    QObject outro;
    TClienteSocket cliente;
    TPortaSerial porta;
    TSeparadorPacotes separador;
    TParametrizacaoPeriferico p = leitorSerial("COM4");

    EXPECT_FALSE(AbrirPortaBalanca(&outro, balancaSerial("COM3")));
    // A client socket is a valid device for the scale but not for the reader. A null pointer is
    // also answered with the warning.
    EXPECT_FALSE(AbrirPortaLeitor(&cliente, separador, p));
    EXPECT_FALSE(AbrirPortaLeitor(nullptr, separador, p));

    // Three copies of the same text, one for each call above.
    EXPECT_EQ(advertencias.textos(), QStringList(3, dispositivoDesconhecido));
}

TEST_F(RotinasBalanca, leitorAbreComSuasConfiguracoesEAnexaOSeparador)
{
    devices::BarcodeReaderSimulator simulador("", "\r");
    ambiente.conectar("COM4", QString::fromStdString(simulador.devicePath()));
    TPortaSerial porta;
    TSeparadorPacotes separador;
    QSignalSpy pacotes(&separador, &TSeparadorPacotes::pacote);
    TParametrizacaoPeriferico p = leitorSerial("COM4");
    // The reader does not accept 115200, so the port opens at the 9600 of a fresh port, which the
    // check below expects.
    p.BitsSegundosLeitor = 115200;

    ASSERT_TRUE(AbrirPortaLeitor(&porta, separador, p));
    ASSERT_TRUE(simulador.send("0000012340000056789T1A02B"));

    EXPECT_EQ(porta.baudRate(), 9600);
    // The test never attaches or configures the separator; AbrirPortaLeitor does both, and the
    // "\r" from the parameters is what ends the packet.
    EXPECT_EQ(separador.dispositivo(), &porta);
    ASSERT_TRUE(pacotes.wait(limiteMs));
    EXPECT_EQ(pacotes[0][0].toString(), "0000012340000056789T1A02B");
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

// Closing writes PORT.INI; without parameters the next opening takes its settings from there.
TEST_F(RotinasBalanca, fecharGravaPortIniQueServeSemParametrizacao)
{
    devices::BarcodeReaderSimulator simulador;
    ambiente.conectar("COM4", QString::fromStdString(simulador.devicePath()));
    TPortaSerial porta;
    TSeparadorPacotes separador;
    TParametrizacaoPeriferico parametrizado = leitorSerial("COM4");
    // Rate, data bits and parity all differ from the defaults, so finding them again in the second
    // port proves that they came from PORT.INI.
    parametrizado.BitsSegundosLeitor = 19200;
    parametrizado.BitsDadosLeitor = 7;
    parametrizado.ParidadeLeitor = ppPar;
    ASSERT_TRUE(AbrirPortaLeitor(&porta, separador, parametrizado));
    // Opening alone must not write the file; only closing does.
    ASSERT_FALSE(QFileInfo::exists(ambiente.arquivoPortIni()));

    FecharDispositivo(&porta);

    EXPECT_FALSE(porta.isOpen());
    ASSERT_TRUE(QFileInfo::exists(ambiente.arquivoPortIni()));
    QSettings ini(ambiente.arquivoPortIni(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("PortaSerial/Port").toString(), "COM4");
    EXPECT_EQ(ini.value("PortaSerial/BaudRate").toString(), "19200");

    TPortaSerial outra;
    // Parametrizado is left at its default, which sends the opening to PORT.INI. The port name
    // read there is written back into these parameters, as checked below.
    TParametrizacaoPeriferico semParametros;
    ASSERT_TRUE(AbrirPortaLeitor(&outra, separador, semParametros));
    EXPECT_EQ(semParametros.PortaComunicacaoLeitor, "COM4");
    EXPECT_EQ(outra.baudRate(), 19200);
    EXPECT_EQ(outra.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(outra.parity(), QSerialPort::EvenParity);

    TPortaSerial balanca;
    // The scale without parameters also takes its settings from PORT.INI, hence the 19200, but the
    // call returns false and gives no warning.
    EXPECT_FALSE(AbrirPortaBalanca(&balanca, TParametrizacaoPeriferico{}));
    EXPECT_EQ(balanca.baudRate(), 19200);
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

TEST_F(RotinasBalanca, fecharPortaFechadaNaoGravaNada)
{
    // Never opened, so there are no settings in use to save.
    TPortaSerial porta;

    FecharDispositivo(&porta);

    EXPECT_FALSE(QFileInfo::exists(ambiente.arquivoPortIni()));
}

// The reading thread closes the ports when it ends; the port itself lives on the window's thread.
TEST_F(RotinasBalanca, fecharDeOutraThreadFechaNaThreadDaPorta)
{
    devices::BarcodeReaderSimulator simulador;
    ambiente.conectar("COM4", QString::fromStdString(simulador.devicePath()));
    TPortaSerial porta;
    TSeparadorPacotes separador;
    TParametrizacaoPeriferico p = leitorSerial("COM4");
    ASSERT_TRUE(AbrirPortaLeitor(&porta, separador, p));
    std::unique_ptr<QThread> leitura(QThread::create([&porta] { FecharDispositivo(&porta); }));
    // The spy is connected before the thread starts, so a quick finish cannot be missed.
    QSignalSpy fim(leitura.get(), &QThread::finished);

    leitura->start();

    // Waiting on the spy keeps this thread's event loop running, so a close handed over to the
    // port's own thread can be carried out. Blocking in QThread::wait would stop those events.
    ASSERT_TRUE(fim.wait(limiteMs));
    EXPECT_FALSE(porta.isOpen());
    EXPECT_TRUE(QFileInfo::exists(ambiente.arquivoPortIni()));
}

TEST(PastaTemporaria, morveltaSobAPastaTemporariaDoSistema)
{
    QTemporaryDir raiz;
    // Qt takes the system's temporary folder from TMPDIR on Unix, so this points the function at a
    // folder that is removed after the test.
    VariavelAmbiente tmpdir("TMPDIR", raiz.path().toLocal8Bit());

    const QString pasta = PastaTemporaria();

    // The trailing separator is part of the result, and the folder must have been created by the
    // call.
    EXPECT_EQ(pasta, QDir::toNativeSeparators(raiz.path() + "/MORVELTA/"));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
}

// The system reports no temporary folder when TMPDIR names one that does not exist.
TEST(PastaTemporaria, semPastaDoSistemaUsaAReserva)
{
    QTemporaryDir raiz;
    VariavelAmbiente tmpdir("TMPDIR", (raiz.path() + "/nao-existe").toLocal8Bit());
    // Remembers whether the folder was there before, so that the clean-up deletes it only when
    // this test caused it to be created.
    const bool existia = QFileInfo::exists("/tmp/ORBIS");

    const QString pasta = PastaTemporaria();

    EXPECT_EQ(pasta, "/tmp/ORBIS/");
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    if (!existia)
        QDir("/tmp/ORBIS").removeRecursively();
}

class BalancaDeRede : public RotinasBalanca {
protected:
    // Port 40000, for example, goes in as -25536, and the opening must turn it back into 40000 to
    // reach the server.
    static TParametrizacaoPeriferico balancaRede(std::uint16_t porta)
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = "I";
        p.balancaIP = "127.0.0.1";
        // As loaded from the database: the port's 16 bits, negative above 32767.
        p.balancaIpPorta = static_cast<std::int16_t>(porta);
        return p;
    }

    // Listening on port 0 lets the system pick a free port. The server is destroyed on return, so
    // a connection to the number handed back is refused.
    static std::uint16_t portaSemServidor()
    {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost, 0);
        return servidor.serverPort();
    }
};

TEST_F(BalancaDeRede, conectaEVerificaAConexao)
{
    devices::NetworkScaleSimulator simulador(formatoBalanca(), {{1.5, true, 1}}, {}, 20ms, std::nullopt);
    simulador.start();
    TClienteSocket cliente;
    QSignalSpy dados(&cliente, &QIODevice::readyRead);

    // For a network scale the result is false even when the connection succeeds.
    // VerificarConexaoSocket is what tells whether the connection was made.
    EXPECT_FALSE(AbrirPortaBalanca(&cliente, balancaRede(simulador.port())));
    EXPECT_TRUE(VerificarConexaoSocket(cliente));

    EXPECT_TRUE(advertencias.textos().isEmpty());
    ASSERT_TRUE(dados.wait(limiteMs));
    EXPECT_TRUE(cliente.readAll().startsWith("\x02  S 001500\r"));
}

TEST_F(BalancaDeRede, conexaoRecusadaAvisaComHostEPorta)
{
    const std::uint16_t porta = portaSemServidor();
    TClienteSocket cliente;

    AbrirPortaBalanca(&cliente, balancaRede(porta));
    EXPECT_FALSE(VerificarConexaoSocket(cliente));

    // The port must appear as the unsigned number, even if its 16 bits were negative in the
    // parameters.
    EXPECT_EQ(advertencias.textos(), QStringList{portaIndisponivel(QStringLiteral("127.0.0.1:%1").arg(porta))});
}

TEST_F(BalancaDeRede, conexaoDerrubadaPelaBalancaReabre)
{
    // The last argument makes the simulator drop the connection after 3 messages; the other
    // network test passes nullopt and keeps it.
    devices::NetworkScaleSimulator simulador(formatoBalanca(), {}, {}, 20ms, 3);
    simulador.start();
    TClienteSocket cliente;
    QSignalSpy desconectado(&cliente, &QAbstractSocket::disconnected);
    AbrirPortaBalanca(&cliente, balancaRede(simulador.port()));
    ASSERT_TRUE(VerificarConexaoSocket(cliente));

    ASSERT_TRUE(desconectado.wait(limiteMs));
    EXPECT_FALSE(cliente.ativo());
    // Reuses the same client object, which must be able to connect again after the far end has
    // dropped it.
    AbrirPortaBalanca(&cliente, balancaRede(simulador.port()));

    EXPECT_TRUE(VerificarConexaoSocket(cliente));
    // Two accepted connections show that the second check did not succeed on a leftover state of
    // the first.
    EXPECT_EQ(simulador.connectionsAccepted(), 2u);
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

TEST_F(BalancaDeRede, fecharDesligaClienteEServidor)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    TClienteSocket cliente;
    cliente.abrir("127.0.0.1", servidor.serverPort());
    // Both sides are awaited, because the client can be connected before the server has the
    // connection in its pending queue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cliente.ativo() && servidor.hasPendingConnections(); }, limiteMs));
    QTcpSocket* conexao = servidor.nextPendingConnection();
    QSignalSpy clienteDesligado(&cliente, &QAbstractSocket::disconnected);

    FecharDispositivo(&servidor);

    EXPECT_FALSE(servidor.isListening());
    ASSERT_TRUE(clienteDesligado.wait(limiteMs));
    // The connection had already been taken from the server's queue, yet closing the server must
    // end it too, not just stop the listening.
    EXPECT_NE(conexao->state(), QAbstractSocket::ConnectedState);

    TClienteSocket outro;
    QTcpServer segundo;
    ASSERT_TRUE(segundo.listen(QHostAddress::LocalHost, 0));
    outro.abrir("127.0.0.1", segundo.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return outro.ativo(); }, limiteMs));
    FecharDispositivo(&outro);
    // The state is awaited because a socket may pass through a closing state before it is
    // unconnected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return outro.state() == QAbstractSocket::UnconnectedState; }, limiteMs));
}

} // namespace
