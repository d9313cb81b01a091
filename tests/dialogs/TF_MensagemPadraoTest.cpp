// The operator message: trimmed text in the given size on an always-on-top window without a close
// box that only "Ok" (or Enter) closes; the error sound's rules (file played, beep without the
// file, neither for a file that cannot be played, nothing without the flag) and where the file
// is looked for; a call from a worker thread shown on the application's thread.
#include "../peripherals/AplicacaoTeste.h"
#include "ObservadorJanela.h"
#include "SomErro.h"
#include "TF_MensagemPadrao.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace {

// A mono 16-bit wave file of `amostras` silent samples at 8 kHz.
void gravarWav(const QString& caminho, int amostras = 800)
{
    QFile arquivo(caminho);
    // ASSERT returns only from this helper; the calling test goes on even when the file could not
    // be opened.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    QDataStream dados(&arquivo);
    // QDataStream writes big-endian by default, while the numbers of a RIFF file are
    // little-endian.
    dados.setByteOrder(QDataStream::LittleEndian);
    // Two bytes a sample on one channel: the default 800 samples make 1600 bytes.
    const quint32 bytes = quint32(amostras) * 2;
    dados.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers plus the data, 1636 for
    // 800 samples.
    dados << quint32(36 + bytes);
    // Raw writes put down just these characters; streaming a C string would add a length before it
    // and a terminator after it.
    dados.writeRawData("WAVEfmt ", 8);
    // In order: the length of this block, PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 x 2), 2 bytes a frame, 16 bits a sample. The rates must agree with the samples
    // written below.
    dados << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    dados.writeRawData("data", 4);
    dados << bytes;
    for (int i = 0; i < amostras; ++i)
        dados << qint16(0);
}

// The sound file setting pointed at a temporary folder, and the beeps counted.
class TF_MensagemPadraoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        // Kept so that TearDown can put the variable back. A null array means it was not set,
        // which differs from set but empty, and TearDown tells the two apart with isNull().
        anterior_ = qgetenv("PA_ERROR_SOUND");
        // Only the path is set here. The folder starts empty, so a test that needs the file has to
        // write it.
        qputenv("PA_ERROR_SOUND", pasta.filePath(QStringLiteral("Erro.wav")).toLocal8Bit());
        bipeAnterior_ = DefinirBipe([this] { ++bipes; });
    }
    void TearDown() override
    {
        // The installed beep captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        DefinirBipe(bipeAnterior_);
        if (anterior_.isNull())
            qunsetenv("PA_ERROR_SOUND");
        else
            qputenv("PA_ERROR_SOUND", anterior_);
    }

    QString arquivoSom() const { return pasta.filePath(QStringLiteral("Erro.wav")); }

    QTemporaryDir pasta;
    int bipes = 0;

private:
    QByteArray anterior_;
    std::function<void()> bipeAnterior_;
};

TEST_F(TF_MensagemPadraoTest, mostraOTextoAparadoNoTamanhoPedido)
{
    struct Caso {
        const char* nome;
        QString mensagem;
        int tamanho;
        QString exibido;
        int pontos;
    };
    // Trimming touches only the ends: the break between the two lines of the second case stays. A
    // size of 0 leaves the window's own font, which is set in pixels, so pointSize() gives -1 and
    // the 19 pixels are checked instead.
    const Caso casos[] = {
        {"brancos em volta", QStringLiteral("  Etiqueta não impressa  "), 24, QStringLiteral("Etiqueta não impressa"), 24},
        {"quebras e tabulacoes", QStringLiteral("\r\n\t01-Impressora desligada\nVerifique \r\n"), 32,
         QStringLiteral("01-Impressora desligada\nVerifique"), 32},
        {"so brancos", QStringLiteral(" \n "), 12, QString(), 12},
        {"tamanho invalido mantem o da janela", QStringLiteral("Texto"), 0, QStringLiteral("Texto"), -1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Optional, so that a window never seen differs from one that showed an empty text, which
        // is what the case of blanks alone expects.
        std::optional<QString> texto;
        int pontos = 0;
        int pixels = 0;
        bool botoesCertos = false;
        ObservadorJanela<TF_MensagemPadrao> observador([&](TF_MensagemPadrao& janela) {
            texto = janela.lblMsg->text();
            pontos = janela.lblMsg->font().pointSize();
            pixels = janela.lblMsg->font().pixelSize();
            botoesCertos = janela.btnOk->isVisible() && !janela.btnSim->isVisible() && !janela.btnNao->isVisible();
            janela.btnOk->click();
        });

        ExibeMensagemPadrao(caso.mensagem, caso.tamanho, false);

        ASSERT_TRUE(texto.has_value());
        EXPECT_EQ(*texto, caso.exibido);
        EXPECT_EQ(pontos, caso.pontos);
        if (caso.pontos < 0) {
            EXPECT_EQ(pixels, 19);
        }
        EXPECT_TRUE(botoesCertos);
    }
}

TEST_F(TF_MensagemPadraoTest, soOkOuEnterFechamAJanela)
{
    // Opened directly and not through ExibeMensagemPadrao, to read the flags before it is shown
    // and the result of exec() after.
    TF_MensagemPadrao janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(janela.size(), QSize(710, 295));
    EXPECT_TRUE(janela.btnOk->isDefault());

    bool escapeIgnorado = false;
    ObservadorJanela<TF_MensagemPadrao> observador([&](TF_MensagemPadrao& aberta) {
        // A QDialog closes on Escape by default, so this checks that the window refuses it.
        QTest::keyClick(&aberta, Qt::Key_Escape);
        escapeIgnorado = aberta.isVisible();
        QTest::keyClick(aberta.btnOk, Qt::Key_Return);
    });

    const int resultado = janela.exec();

    EXPECT_TRUE(observador.apareceu());
    EXPECT_TRUE(escapeIgnorado);
    EXPECT_EQ(resultado, QDialog::Accepted);
}

TEST_F(TF_MensagemPadraoTest, somDeErroConformeOArquivo)
{
    enum class Arquivo { Ausente, Wav, Invalido };
    struct Caso {
        const char* nome;
        bool disparaSom;
        Arquivo arquivo;
        int bipes;
        bool tocou;
    };
    // The beep stands in only for a missing file. One that exists but is not a sound still goes to
    // the player, so `tocou` means that the player was given the file, not that anything was
    // heard.
    const Caso casos[] = {
        {"sem som pedido", false, Arquivo::Wav, 0, false},
        {"arquivo ausente bipa", true, Arquivo::Ausente, 1, false},
        {"arquivo wav toca", true, Arquivo::Wav, 0, true},
        {"arquivo que nao toca nao bipa", true, Arquivo::Invalido, 0, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The wave file written by the first case would otherwise still be there for the case that
        // needs it absent.
        QFile::remove(arquivoSom());
        if (caso.arquivo == Arquivo::Wav)
            gravarWav(arquivoSom());
        if (caso.arquivo == Arquivo::Invalido) {
            // The file object ends with this block, which flushes and closes the file before the
            // window tries to load it.
            QFile invalido(arquivoSom());
            ASSERT_TRUE(invalido.open(QIODevice::WriteOnly));
            invalido.write("isto não é um arquivo de som");
        }
        bipes = 0;
        QUrl fonte;
        ObservadorJanela<TF_MensagemPadrao> observador([&](TF_MensagemPadrao& janela) {
            // Without a player `fonte` stays an empty URL, which is what the cases that play
            // nothing expect.
            if (janela.PlayerErro)
                fonte = janela.PlayerErro->source();
            janela.btnOk->click();
        });

        ExibeMensagemPadrao(QStringLiteral("Falha na etiqueta"), 19, caso.disparaSom);

        EXPECT_TRUE(observador.apareceu());
        EXPECT_EQ(bipes, caso.bipes);
        EXPECT_EQ(fonte, caso.tocou ? QUrl::fromLocalFile(arquivoSom()) : QUrl());
    }
}

TEST_F(TF_MensagemPadraoTest, arquivoDeSomPadraoFicaAoLadoDoExecutavel)
{
    qunsetenv("PA_ERROR_SOUND");
#ifdef Q_OS_WIN
    // The default depends on the platform: a fixed path on Windows, the executable's folder
    // elsewhere. When the variable is set, its value is given back as it is.
    EXPECT_EQ(ArquivoSomErro(), QStringLiteral("c:\\work\\Erro.wav"));
#else
    EXPECT_EQ(ArquivoSomErro(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Erro.wav")));
#endif
    qputenv("PA_ERROR_SOUND", "/opt/estacao/alarme.wav");
    EXPECT_EQ(ArquivoSomErro(), QStringLiteral("/opt/estacao/alarme.wav"));
}

TEST_F(TF_MensagemPadraoTest, chamadaDeOutraThreadMostraNaThreadDaAplicacaoEEspera)
{
    // Written by the worker and read by this thread, hence atomic.
    std::atomic<bool> voltou = false;
    // Starts true so that the check below also fails when the observer never ran.
    bool voltouAntesDeFechar = true;
    QThread* threadDaJanela = nullptr;
    ObservadorJanela<TF_MensagemPadrao> observador([&](TF_MensagemPadrao& janela) {
        threadDaJanela = janela.thread();
        voltouAntesDeFechar = voltou;
        janela.btnOk->click();
    });
    std::thread trabalhadora([&] {
        ExibeMensagemPadrao(QStringLiteral("Etiqueta com erro"), 19, false);
        voltou = true;
    });
    // Longer than the observer's limit, which closes a forgotten window and so frees the worker.
    const QDeadlineTimer prazo(15000);
    // This thread has to keep processing events: it shows the window and runs the observer's
    // timer. Joining at once would deadlock, with the worker waiting for the window and the window
    // for this thread.
    while (!voltou && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Required on every path, since destroying a std::thread that was not joined ends the program.
    trabalhadora.join();

    EXPECT_TRUE(observador.apareceu());
    EXPECT_FALSE(voltouAntesDeFechar);
    EXPECT_EQ(threadDaJanela, QCoreApplication::instance()->thread());
}

} // namespace
