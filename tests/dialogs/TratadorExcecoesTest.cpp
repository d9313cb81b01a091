// The guard of event handlers: what a guarded handler throws reaches the installed handler with
// its sender and message, on the application's thread, also from another thread; without a
// handler, or when the handler itself fails, it reaches the log; nothing leaves the guard.
#include "../peripherals/AplicacaoTeste.h"
#include "EDatabaseError.h"
#include "TratadorExcecoes.h"

#include <QDeadlineTimer>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Tratado {
    QObject* sender = nullptr;
    QString mensagem;
    QThread* thread = nullptr;
};

// Installs a handler that notes what it receives, and puts the previous one back.
class TratadorExcecoesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        anterior_ = DefinirTratadorExcecoes([this](QObject* sender, const std::exception& e) {
            tratados.push_back({sender, MensagemExcecao(e), QThread::currentThread()});
        });
    }
    void TearDown() override { DefinirTratadorExcecoes(anterior_); }

    std::vector<Tratado> tratados;

private:
    TTratadorExcecoes anterior_;
};

// Notes what goes to Qt's log while it lives.
class CapturaLog {
public:
    CapturaLog() { anterior_ = qInstallMessageHandler(&CapturaLog::gravar); }
    ~CapturaLog() { qInstallMessageHandler(anterior_); }
    static QStringList& linhas()
    {
        static QStringList gravadas;
        return gravadas;
    }

private:
    static void gravar(QtMsgType, const QMessageLogContext&, const QString& texto) { linhas() << texto; }
    QtMessageHandler anterior_;
};

TEST_F(TratadorExcecoesTest, manipuladorConectadoEntregaExcecaoAoTratador)
{
    QPushButton botao;
    QString recebido;
    QObject::connect(&botao, &QPushButton::clicked, &botao, Protegido(&botao, [&](bool) {
                         recebido = QStringLiteral("clicado");
                         throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"), 942);
                     }));

    botao.click();

    EXPECT_EQ(recebido, QStringLiteral("clicado"));
    ASSERT_EQ(tratados.size(), 1u);
    EXPECT_EQ(tratados[0].sender, &botao);
    EXPECT_EQ(tratados[0].mensagem, QStringLiteral("ORA-00942: table or view does not exist"));
}

TEST_F(TratadorExcecoesTest, excecaoForaDoPadraoChegaComoDesconhecida)
{
    ExecutarProtegido(nullptr, [] { throw 42; });

    ASSERT_EQ(tratados.size(), 1u);
    EXPECT_EQ(tratados[0].mensagem, QStringLiteral("Exceção desconhecida"));
}

TEST_F(TratadorExcecoesTest, excecaoDeOutraThreadETratadaNaThreadDaAplicacao)
{
    bool terminou = false;
    std::thread trabalhadora([&] {
        ExecutarProtegido(nullptr, [] { throw std::runtime_error("falha na thread"); });
        terminou = true;
    });
    // The worker waits for the handler, which runs when this thread processes its events.
    const QDeadlineTimer prazo(10000);
    while (tratados.empty() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    trabalhadora.join();

    EXPECT_TRUE(terminou);
    ASSERT_EQ(tratados.size(), 1u);
    EXPECT_EQ(tratados[0].mensagem, QStringLiteral("falha na thread"));
    EXPECT_EQ(tratados[0].thread, QCoreApplication::instance()->thread());
}

TEST_F(TratadorExcecoesTest, semTratadorOuComTratadorQueFalhaVaiParaOLog)
{
    struct Caso {
        const char* nome;
        TTratadorExcecoes tratador;
        QString linha;
    };
    const Caso casos[] = {
        {"sem tratador", {}, QStringLiteral("Exceção não tratada: caixa perdida")},
        {"tratador que falha", [](QObject*, const std::exception&) { throw std::runtime_error("sem banco"); },
         QStringLiteral("Exceção não tratada: caixa perdida (o tratador falhou: sem banco)")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TTratadorExcecoes teste = DefinirTratadorExcecoes(caso.tratador);
        CapturaLog log;
        CapturaLog::linhas().clear();

        ExecutarProtegido(nullptr, [] { throw std::runtime_error("caixa perdida"); });

        DefinirTratadorExcecoes(teste);
        EXPECT_EQ(CapturaLog::linhas(), QStringList{caso.linha});
    }
}

} // namespace
