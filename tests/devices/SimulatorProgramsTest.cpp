// The simulator programs as people run them: each prints where it can be reached on its first
// line, sends or keeps what its options say, refuses bad options by name, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QFile>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <modbus.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace {

// Upper bound in milliseconds for a single wait, not for a whole test, which may wait several
// times.
constexpr int limiteMs = 5000;

// Qt's processes, sockets and serial ports want an application object. It is built on the first
// call and kept for the whole run; `argc` and `argv` are static as well because QCoreApplication
// refers to them for as long as it lives. No event loop runs, so the tests move data with the
// waitFor calls.
void aplicacao()
{
    static int argc = 1;
    static char nome[] = "simulator_programs_tests";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
}

// One simulator run as a child process. The tests read its standard output by line, write commands
// to its standard input and read its errors through `processo()`; the process does not outlive the
// object.
class Programa {
public:
    // Starting does not wait for the program and reports no failure here. A program that could not
    // start shows up later as an empty first line or a failed wait.
    Programa(const QString& caminho, const QStringList& argumentos)
    {
        aplicacao();
        processo_.start(caminho, argumentos);
    }
    // Reached with the program still running when an ASSERT leaves the test before `terminar()`.
    // The kill is then waited for, so that no child is left behind.
    ~Programa()
    {
        if (processo_.state() != QProcess::NotRunning) {
            processo_.kill();
            processo_.waitForFinished(limiteMs);
        }
    }

    // Takes the next unread line of standard output, so a second call gives the second line. When
    // no whole line comes in time it returns what there is, often nothing, and a port parsed from
    // that fails the caller's `ok` check.
    QString primeiraLinha()
    {
        QDeadlineTimer prazo(limiteMs);
        // Arriving data may hold only part of a line, so the loop goes on until a line end is
        // there.
        while (!processo_.canReadLine() && !prazo.hasExpired())
            processo_.waitForReadyRead(static_cast<int>(prazo.remainingTime()));
        return QString::fromLocal8Bit(processo_.readLine()).trimmed();
    }

    // SIGTERM, then the exit code; -1 when it did not end.
    int terminar()
    {
        processo_.terminate();
        if (!processo_.waitForFinished(limiteMs))
            return -1;
        return processo_.exitCode();
    }

    QProcess& processo() { return processo_; }

private:
    QProcess processo_;
};

// Reads until `esperado` has been seen or the time is up.
template <typename Dispositivo>
QByteArray lerAte(Dispositivo& d, const QByteArray& esperado)
{
    // Returns everything received, including bytes before and after the expected text, or whatever
    // came before the time ran out. Callers compare for equality when the stream must hold nothing
    // else, and use `contains` when it repeats. The search runs over the collected bytes because
    // the text may be split between reads.
    QByteArray recebido;
    QDeadlineTimer prazo(limiteMs);
    while (!recebido.contains(esperado) && !prazo.hasExpired()) {
        d.waitForReadyRead(static_cast<int>(prazo.remainingTime()));
        recebido += d.readAll();
    }
    return recebido;
}

TEST(SimuladorBalancaSerial, imprimeODispositivoEEnviaAsStrings)
{
    // Twelve characters between the start byte and "\r": S in position 2, then 3.25 kg as 003250
    // from position 5, with three implied decimals, and spaces elsewhere.
    Programa p(SERIAL_SCALE_SIM, {"--rate", "20", "--weights", "3.25", "--stability-at", "2", "--length", "12"});
    const QString dispositivo = p.primeiraLinha();
    ASSERT_TRUE(dispositivo.startsWith("/dev/pts/")) << dispositivo.toStdString();
    QSerialPort porta;
    porta.setPortName(dispositivo);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));

    // The scale repeats its string and was running before the port was opened, so the first bytes
    // read need not be the start of one.
    EXPECT_TRUE(lerAte(porta, "\x02 S  003250  \r").contains("\x02 S  003250  \r"));
    EXPECT_EQ(p.terminar(), 0);
}

TEST(SimuladorBalancaRede, imprimeAPortaEDerrubaAConexaoAposOsQuadros)
{
    Programa p(NETWORK_SCALE_SIM, {"--rate", "20", "--weights", "1", "--drop-after", "2"});
    bool ok = false;
    const quint16 porta = p.primeiraLinha().toUShort(&ok);
    ASSERT_TRUE(ok);
    QTcpSocket cliente;
    cliente.connectToHost("127.0.0.1", porta);
    ASSERT_TRUE(cliente.waitForConnected(limiteMs));

    QByteArray recebido;
    QDeadlineTimer prazo(limiteMs);
    // Reads until the program closes the connection, not until the expected text is seen, so that
    // a third string would be caught by the comparison below.
    while (cliente.state() == QAbstractSocket::ConnectedState && !prazo.hasExpired()) {
        cliente.waitForReadyRead(static_cast<int>(prazo.remainingTime()));
        recebido += cliente.readAll();
    }

    EXPECT_EQ(recebido, "\x02  S 001000\x02  S 001000");
    EXPECT_EQ(p.terminar(), 0);
}

TEST(SimuladorBalancaSerial, pesoDigitadoNaEntradaVaiParaAsStrings)
{
    Programa p(SERIAL_SCALE_SIM, {"--rate", "20", "--weights", "3.25", "--stability-at", "2", "--length", "12"});
    const QString dispositivo = p.primeiraLinha();
    QSerialPort porta;
    porta.setPortName(dispositivo);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly)) << dispositivo.toStdString();
    // The starting weight must be seen first; it proves the scale was already sending when the
    // typed weight replaces it.
    ASSERT_TRUE(lerAte(porta, "003250").contains("003250"));

    // A line that is no weight is answered and leaves the scale as it was.
    p.processo().write("doze\n7.5\n");
    // Without an event loop the written lines stay in Qt's buffer until a wait such as this one
    // pushes them to the program.
    ASSERT_TRUE(p.processo().waitForBytesWritten(limiteMs));
    EXPECT_TRUE(lerAte(porta, "\x02 S  007500  \r").contains("\x02 S  007500  \r"));
    // The second line of standard output. The refusal of "doze" goes to standard error, so it does
    // not come before this line.
    EXPECT_EQ(p.primeiraLinha(), QStringLiteral("weighing 7.500 kg"));
    EXPECT_EQ(p.terminar(), 0);
    EXPECT_TRUE(p.processo().readAllStandardError().contains("not a weight: \"doze\""));
}

TEST(SimuladorLeitor, imprimeODispositivoEEnviaOsCodigos)
{
    // The doubled backslashes pass the escapes as plain text, \x02 and \r\n, and the program
    // itself turns them into the bytes checked below.
    Programa p(BARCODE_READER_SIM, {"--interval", "10", "--start", "\\x02", "--end", "\\r\\n", "A", "B"});
    const QString dispositivo = p.primeiraLinha();
    QSerialPort porta;
    porta.setPortName(dispositivo);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly)) << dispositivo.toStdString();

    // Equality also proves that code A, which may go out before the port is opened here, is not
    // lost and that the order is kept.
    EXPECT_EQ(lerAte(porta, "\x02" "B\r\n"), "\x02" "A\r\n\x02" "B\r\n");
    EXPECT_EQ(p.terminar(), 0);
}

TEST(SimuladorBalancaSerial, opcaoInvalidaENomeadaESaiComErro)
{
    // One good weight before the bad one: the whole list is refused, and the program ends by
    // itself with code 2, without a SIGTERM.
    Programa p(SERIAL_SCALE_SIM, {"--weights", "12,abc"});

    ASSERT_TRUE(p.processo().waitForFinished(limiteMs));
    EXPECT_EQ(p.processo().exitCode(), 2);
    EXPECT_TRUE(p.processo().readAllStandardError().contains("--weights"));
}

TEST(ImpressoraVirtual, respondeAoHSGuardaOTrabalhoEImprimeUmaLinhaPorTrabalho)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Only the path is made here, not the folder, so the program has to create it before it can
    // store a job.
    const QString etiquetas = pasta.filePath("etiquetas");
    Programa p(VIRTUAL_LABEL_PRINTER, {"--folder", etiquetas, "--paused"});
    bool ok = false;
    const quint16 porta = p.primeiraLinha().toUShort(&ok);
    ASSERT_TRUE(ok);

    QTcpSocket consulta;
    consulta.connectToHost("127.0.0.1", porta);
    ASSERT_TRUE(consulta.waitForConnected(limiteMs));
    consulta.write("~HS");
    // The answer is three framed strings, and the wait is for the end of the last one. The 1 in
    // the third field of the first string is the pause flag, set by --paused.
    EXPECT_EQ(lerAte(consulta, "1234,0\x03\r\n"), "\x02" "030,0,1,1218,000,0,0,0,000,0,0,0\x03\r\n"
                                                 "\x02" "000,0,0,0,0,2,0,0,00000000,1,000\x03\r\n"
                                                 "\x02" "1234,0\x03\r\n");
    consulta.disconnectFromHost();

    const QByteArray etiqueta("^XA^FO20,20^FDLombo 2.500 kg^FS^XZ");
    QTcpSocket trabalho;
    trabalho.connectToHost("127.0.0.1", porta);
    ASSERT_TRUE(trabalho.waitForConnected(limiteMs));
    trabalho.write(etiqueta);
    ASSERT_TRUE(trabalho.waitForBytesWritten(limiteMs));
    trabalho.disconnectFromHost();

    const QString arquivo = etiquetas + "/job-0001.zpl";
    // Waiting for this line before opening the file gives the printer time to store it. The label
    // has 34 bytes, and it is job 1 although a status query came before it, so queries are not
    // counted as jobs.
    EXPECT_EQ(p.primeiraLinha(), QStringLiteral("job 1: %1 bytes -> %2").arg(etiqueta.size()).arg(arquivo));
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gravado.readAll(), etiqueta);
    EXPECT_EQ(p.terminar(), 0);
}

// Arguments a program must refuse, with the text its error output must contain. That text is not
// always the option as typed: an unknown option is looked for without its dashes, and a bad
// positional argument by what it stands for.
struct OpcaoRuim {
    QStringList argumentos;
    QByteArray nome;
};

TEST(ImpressoraVirtual, opcoesInvalidasSaoNomeadasESaemComErro)
{
    // The port cases cover text that is no number and a value above 65535. A folder cannot be
    // created under /proc, which makes the last option but one fail whoever runs the test.
    const std::vector<OpcaoRuim> casos{
        {{"--port", "abc"}, "--port"},
        {{"--port", "70000"}, "--port"},
        {{"--max-job-bytes", "0"}, "--max-job-bytes"},
        {{"--idle-timeout", "-5"}, "--idle-timeout"},
        {{"--folder", "/proc/nao-existe"}, "--folder"},
        {{"--colour", "red"}, "colour"},
    };
    for (const OpcaoRuim& caso : casos) {
        Programa p(VIRTUAL_LABEL_PRINTER, caso.argumentos);

        // The program has to end by itself on bad options; one that kept running would fail here
        // after the time limit and be killed by the destructor.
        ASSERT_TRUE(p.processo().waitForFinished(limiteMs)) << caso.nome.toStdString();
        EXPECT_NE(p.processo().exitCode(), 0) << caso.nome.toStdString();
        EXPECT_TRUE(p.processo().readAllStandardError().contains(caso.nome)) << caso.nome.toStdString();
    }
}

// The station's end of the PLC link, in plain libmodbus.
using Modbus = std::unique_ptr<modbus_t, void (*)(modbus_t*)>;

// Gives an open connection, or null when the context, the timeout or the connect fails, so callers
// check it with ASSERT_TRUE. The deleter closes and frees the context, also on the `reset()` after
// a failed connect.
Modbus conectarPlc(quint16 porta)
{
    Modbus m(modbus_new_tcp("127.0.0.1", porta), [](modbus_t* c) {
        modbus_close(c);
        modbus_free(c);
    });
    // One second and no microseconds for each answer, so that a PLC which does not reply makes the
    // call fail instead of holding up the test.
    if (m && (modbus_set_response_timeout(m.get(), 1, 0) != 0 || modbus_connect(m.get()) != 0))
        m.reset();
    return m;
}

// Polls the register until it holds the value; false when it did not after 500 reads.
bool esperarRegistrador(modbus_t* m, int registrador, std::uint16_t valor)
{
    // A failed read counts as a try like a wrong value. The pauses alone add up to 500 x 10 ms = 5
    // seconds.
    for (int i = 0; i < 500; ++i) {
        std::uint16_t lido = 0;
        if (modbus_read_registers(m, registrador, 1, &lido) == 1 && lido == valor)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SimuladorPlc, imprimeAPortaEEntregaUmaLeituraPeloAcordo)
{
    // The options move each part of the exchange: ready flag at 40, data-ready at 41 and data from
    // register 3. The same numbers are used in the requests below.
    Programa p(PLC_SIMULATOR, {"--ready", "40", "--data-ready", "41", "--data-at", "3", "AB"});
    bool ok = false;
    const quint16 porta = p.primeiraLinha().toUShort(&ok);
    ASSERT_TRUE(ok);
    const Modbus m = conectarPlc(porta);
    ASSERT_TRUE(m);

    // The order is the handshake: the station raises ready, waits for data-ready, reads the data,
    // then lowers ready to say it has taken the reading, and the PLC withdraws data-ready.
    ASSERT_EQ(modbus_write_register(m.get(), 40, 1), 1);
    ASSERT_TRUE(esperarRegistrador(m.get(), 41, 1));
    std::array<std::uint16_t, 32> dados{};
    ASSERT_EQ(modbus_read_registers(m.get(), 3, 32, dados.data()), 32);
    // One character per register, and the 30 registers after "AB" must be 0. Reading all 32 shows
    // that nothing else is left in the block.
    std::array<std::uint16_t, 32> esperados{'A', 'B'};
    EXPECT_EQ(dados, esperados);
    ASSERT_EQ(modbus_write_register(m.get(), 40, 0), 1);
    EXPECT_TRUE(esperarRegistrador(m.get(), 41, 0));

    EXPECT_EQ(p.terminar(), 0);
    EXPECT_TRUE(p.processo().readAllStandardError().contains("1 readings taken")) << "one reading was taken";
}

// Connects to the PLC simulator the program runs and raises the station's ready flag (98): the
// connection once the PLC offers its first reading (data-ready, 99, at 1); none otherwise.
Modbus primeiraOferta(Programa& p)
{
    bool ok = false;
    const quint16 porta = p.primeiraLinha().toUShort(&ok);
    // This pointer type has a function as its deleter and so cannot be made empty without one; the
    // deleter given here does nothing.
    if (!ok)
        return Modbus(nullptr, [](modbus_t*) {});
    Modbus m = conectarPlc(porta);
    if (m && (modbus_write_register(m.get(), 98, 1) != 1 || !esperarRegistrador(m.get(), 99, 1)))
        m.reset();
    return m;
}

// A PLC that raises data-ready a scan before its data, once: the station finds the data registers
// at 0, and the reading in them when it asks again, data-ready still up.
TEST(SimuladorPlc, leituraVaziaUmaVezAntesDosDados)
{
    Programa p(PLC_SIMULATOR, {"--fault", "empty-reading-once", "AB"});
    const Modbus m = primeiraOferta(p);
    ASSERT_TRUE(m);
    std::array<std::uint16_t, 32> dados{};
    // The first read of the data uses up the fault and the second gets the reading. That is why
    // `primeiraOferta` polls only the data-ready flag: a look at the data there would spend the
    // empty answer too early.
    ASSERT_EQ(modbus_read_registers(m.get(), 0, 32, dados.data()), 32);
    EXPECT_EQ(dados, (std::array<std::uint16_t, 32>{}));
    ASSERT_EQ(modbus_read_registers(m.get(), 0, 32, dados.data()), 32);
    EXPECT_EQ(dados, (std::array<std::uint16_t, 32>{'A', 'B'}));
    std::uint16_t dadosProntos = 0;
    ASSERT_EQ(modbus_read_registers(m.get(), 99, 1, &dadosProntos), 1);
    EXPECT_EQ(dadosProntos, 1);
    EXPECT_EQ(p.terminar(), 0);
}

// A PLC that keeps data-ready up once the station has taken the reading, and withdraws it when the
// station's ready flag is back at 1, offering the next reading then.
TEST(SimuladorPlc, dadosProntosAteOProntoVoltar)
{
    Programa p(PLC_SIMULATOR, {"--keep-data-ready", "A", "B"});
    const Modbus m = primeiraOferta(p);
    ASSERT_TRUE(m);
    ASSERT_EQ(modbus_write_register(m.get(), 98, 0), 1);
    // A PLC that withdraws the reading taken at once has done so by the next request.
    std::uint16_t dadosProntos = 0;
    // A single read, not a poll: the flag must still be up at the very next request after ready
    // went down.
    ASSERT_EQ(modbus_read_registers(m.get(), 99, 1, &dadosProntos), 1);
    EXPECT_EQ(dadosProntos, 1);
    ASSERT_EQ(modbus_write_register(m.get(), 98, 1), 1);
    // The flag was already 1 for reading A, so it cannot tell the two offers apart. Seeing 'B' in
    // the first data register does, and the flag is checked after it.
    EXPECT_TRUE(esperarRegistrador(m.get(), 0, 'B'));
    EXPECT_TRUE(esperarRegistrador(m.get(), 99, 1));

    EXPECT_EQ(p.terminar(), 0);
    // B was offered but ready was not lowered after it, so only A counts as taken.
    EXPECT_TRUE(p.processo().readAllStandardError().contains("1 readings taken")) << "one reading was taken";
}

TEST(SimuladorPlc, falhaEscolhidaPorOpcaoImpedeAResposta)
{
    for (const char* falha : {"drop", "garbage"}) {
        Programa p(PLC_SIMULATOR, {"--fault", falha});
        bool ok = false;
        const quint16 porta = p.primeiraLinha().toUShort(&ok);
        ASSERT_TRUE(ok) << falha;
        const Modbus m = conectarPlc(porta);
        // The connection itself must succeed under both faults; it is the answer to the first
        // request that fails, which libmodbus reports as -1.
        ASSERT_TRUE(m) << falha;

        std::uint16_t valor = 0;
        EXPECT_EQ(modbus_read_registers(m.get(), 98, 1, &valor), -1) << falha;
        EXPECT_EQ(p.terminar(), 0) << falha;
    }
}

TEST(SimuladorPlc, opcoesInvalidasSaoNomeadasESaemComErro)
{
    // The data block is 32 registers long, so a start at 65510 would run to 65541, past the last
    // address 65535. For the same reason a reading of 33 characters is refused.
    const std::vector<OpcaoRuim> casos{
        {{"--ready", "70000"}, "--ready"},
        {{"--data-ready", "x"}, "--data-ready"},
        {{"--data-at", "65510"}, "--data-at"},
        {{"--fault", "fire"}, "--fault"},
        {{"--fault-after", "-1"}, "--fault-after"},
        {{"--port", "70000"}, "--port"},
        {{QString(33, u'x')}, "readings"},
    };
    for (const OpcaoRuim& caso : casos) {
        Programa p(PLC_SIMULATOR, caso.argumentos);

        ASSERT_TRUE(p.processo().waitForFinished(limiteMs)) << caso.nome.toStdString();
        EXPECT_EQ(p.processo().exitCode(), 2) << caso.nome.toStdString();
        EXPECT_TRUE(p.processo().readAllStandardError().contains(caso.nome)) << caso.nome.toStdString();
    }
}

TEST(SimuladorAplipack, imprimeAPortaEnviaACaixaNoRitmoEObedeceAEntrada)
{
    // The box is given as four parts split by colons, and 12345 goes out padded as 012345, just as
    // in the controller's own tests.
    Programa p(APLIPACK_CONTROLLER_SIM, {"--interval", "20", "ABC1234:12345:007:12.34"});
    bool ok = false;
    const quint16 porta = p.primeiraLinha().toUShort(&ok);
    ASSERT_TRUE(ok);
    QTcpSocket estacao;
    estacao.connectToHost("127.0.0.1", porta);
    ASSERT_TRUE(estacao.waitForConnected(limiteMs));

    // The box waits in the queue until a station is there to take it.
    EXPECT_EQ(lerAte(estacao, "12.34"), "X1ABC1234#012345007 12.34");
    // The program logs what it sent on the line after the port, without changing it. The command
    // typed next works while the paced sending is on.
    EXPECT_EQ(p.primeiraLinha(), "sent: X1ABC1234#012345007 12.34");
    p.processo().write("noread\n");
    ASSERT_TRUE(p.processo().waitForBytesWritten(limiteMs));
    EXPECT_TRUE(lerAte(estacao, "NO LEIDO").contains("NO LEIDO"));
    EXPECT_EQ(p.terminar(), 0);
}

TEST(SimuladorAplipack, opcoesInvalidasSaoNomeadasESaemComErro)
{
    // The third case lacks the weight, so the box as a whole is named. The fourth has all four
    // parts but an id of five characters, and the error names that part.
    const std::vector<OpcaoRuim> casos{
        {{"--port", "abc"}, "--port"},
        {{"--interval", "-1"}, "--interval"},
        {{"ABC1234:12345:007"}, "box"},
        {{"ABC12:12345:007:1.5"}, "pre-label id"},
        {{"--colour", "red"}, "colour"},
    };
    for (const OpcaoRuim& caso : casos) {
        Programa p(APLIPACK_CONTROLLER_SIM, caso.argumentos);

        ASSERT_TRUE(p.processo().waitForFinished(limiteMs)) << caso.nome.toStdString();
        EXPECT_NE(p.processo().exitCode(), 0) << caso.nome.toStdString();
        EXPECT_TRUE(p.processo().readAllStandardError().contains(caso.nome)) << caso.nome.toStdString();
    }
}

TEST(SimuladorTorfresma, conectaEnviaALeituraEImprimeAResposta)
{
    // Here the test is the server and the program connects to it, so Qt's application object is
    // needed before `Programa` would create it.
    aplicacao();
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const QString porta = QString::number(servidor.serverPort());
    const QByteArray leitura("0001000010000010101R10050" "12500g");
    Programa p(TORFRESMA_CONTROLLER_SIM, {"--port", porta, "--spacing", "20", QString::fromLatin1(leitura)});
    ASSERT_TRUE(servidor.waitForNewConnection(limiteMs));
    // The server owns this socket and deletes it when it goes, so it is not deleted here.
    QTcpSocket* controlador = servidor.nextPendingConnection();

    EXPECT_EQ(p.primeiraLinha(), "connected to 127.0.0.1:" + porta);
    EXPECT_EQ(lerAte(*controlador, leitura), leitura);
    // The station answers in Windows-1252, without a terminator.
    controlador->write("200: Transa\xe7\xe3o OK");
    ASSERT_TRUE(controlador->waitForBytesWritten(limiteMs));
    // The lines come out in the order connected, sent, reply, and each call takes one, so these
    // checks cannot change places.
    EXPECT_EQ(p.primeiraLinha(), "sent: " + QString::fromLatin1(leitura));
    // The bytes E7 and E3 of the reply must come out as ç and ã: the program converts the text
    // before printing it.
    EXPECT_EQ(p.primeiraLinha(), QStringLiteral("reply: 200: Transação OK"));
    EXPECT_EQ(p.terminar(), 0);
}

TEST(SimuladorTorfresma, desisteSemEstacaoDepoisDasTentativas)
{
    aplicacao();
    // Listening and closing again gives a port number that was free a moment ago, where a
    // connection should be refused.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const QString porta = QString::number(fechado.serverPort());
    fechado.close();
    Programa p(TORFRESMA_CONTROLLER_SIM, {"--port", porta, "--attempts", "2", "--spacing", "10"});

    ASSERT_TRUE(p.processo().waitForFinished(limiteMs));
    // Giving up is the program's own decision after its two attempts, with code 1 and the address
    // in the error, not the effect of a signal.
    EXPECT_EQ(p.processo().exitCode(), 1);
    EXPECT_TRUE(p.processo().readAllStandardError().contains("cannot connect to 127.0.0.1:" + porta.toLatin1()));
}

TEST(SimuladorTorfresma, opcoesInvalidasSaoNomeadasESaemComErro)
{
    // The port has no default here and 0 is refused. The later cases give a good port, so that the
    // error can only be about the option under test.
    const std::vector<OpcaoRuim> casos{
        {{}, "--port"},
        {{"--port", "0"}, "--port"},
        {{"--port", "5000", "--attempts", "x"}, "--attempts"},
        {{"--port", "5000", "--quiet-gap", "-3"}, "--quiet-gap"},
        {{"--port", "5000", "--colour", "red"}, "colour"},
    };
    for (const OpcaoRuim& caso : casos) {
        Programa p(TORFRESMA_CONTROLLER_SIM, caso.argumentos);

        ASSERT_TRUE(p.processo().waitForFinished(limiteMs)) << caso.nome.toStdString();
        EXPECT_NE(p.processo().exitCode(), 0) << caso.nome.toStdString();
        EXPECT_TRUE(p.processo().readAllStandardError().contains(caso.nome)) << caso.nome.toStdString();
    }
}

} // namespace
