// A station on a plant database file that reads the boxes it is told to, while another station
// process on the same file may read the same boxes: the program of the two-station tests.
//   estacao-concorrente DATABASE GROSS_KG [--pausar-antes-do-lote]
// It prints "pronta" once the station waits for its first box. Each line on standard input is a
// pre-label id: its code goes to the station's reader, and once the box's audit row is committed
// and the station waits for the next box, the program prints the id and the row's message.
// With --pausar-antes-do-lote the first box stops the whole process (SIGSTOP) after its checks,
// just before its lot step, having printed "pausada"; the test lets it go on with SIGCONT. The
// program ends when standard input does: exit 0, or 2 on a problem of the run itself.
// The workstation is the environment's ClientName; the scale and reader of the demo plant are
// simulated on pseudo-terminals.
#include "DatabaseRegistry.h"
#include "DemoPlantDevices.h"
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "TDatabase.h"
#include "TF_ProducaoAutomatizada.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int kEsperaMs = 20000;

void escrever(const std::string& linha)
{
    const std::string texto = linha + "\n";
    // One write: the reading thread prints too.
    if (::write(STDOUT_FILENO, texto.data(), texto.size()) < 0)
        std::_Exit(2);
}

[[noreturn]] void falhar(const std::string& mensagem)
{
    std::fprintf(stderr, "estacao-concorrente: %s\n", mensagem.c_str());
    std::_Exit(2);
}

std::optional<qint64> idAuditoria(const TStatementLogEntry& comando)
{
    if (!comando.sql.contains(QStringLiteral("INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA"), Qt::CaseInsensitive))
        return std::nullopt;
    for (const TBoundParam& parametro : comando.params)
        if (parametro.name.compare(QStringLiteral("id_producao_automatica"), Qt::CaseInsensitive) == 0)
            return static_cast<qint64>(parametro.value.toDouble());
    return std::nullopt;
}

// The first statement of the lot step, which follows every check of the box.
bool ehInicioDoLote(const TStatementLogEntry& comando)
{
    return comando.sql.contains(QStringLiteral("D.UTILIZA_SEPARACAO_LOTE"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments().mid(1);
    if (argumentos.size() < 2)
        falhar("usage: estacao-concorrente DATABASE GROSS_KG [--pausar-antes-do-lote]");
    const std::string arquivo = argumentos[0].toStdString();
    bool pesoValido = false;
    const double peso = argumentos[1].toDouble(&pesoValido);
    if (!pesoValido)
        falhar("the weight is no number");
    std::atomic<bool> pausar = argumentos.contains(QStringLiteral("--pausar-antes-do-lote"));

    devices::DemoPlantDevices dispositivos(std::chrono::milliseconds(10));
    qputenv("PA_SERIAL_PORTS", QByteArray::fromStdString(dispositivos.portMapping()));
    dispositivos.start();
    dispositivos.placeBox(peso);

    auto sessao = oracle::Session::open(arquivo, {"ORBIS", orbis::orbisRoutines()});
    // Another connection: it sees what the station has committed, never its open transaction.
    auto observador = oracle::Session::open(arquivo, {"ORBIS", orbis::orbisRoutines()});
    TDatabase banco(kDataBase, std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
    banco.AttachHandle(embeddedHandle(*sessao));
    std::atomic<qint64> ultimaAuditoria{0};
    banco.setStatementLog([&](const TStatementLogEntry& comando) {
        if (const std::optional<qint64> id = idAuditoria(comando))
            ultimaAuditoria = *id;
        if (ehInicioDoLote(comando) && pausar.exchange(false)) {
            escrever("pausada");
            ::raise(SIGSTOP);
        }
    });

    auto* janela = new TF_ProducaoAutomatizada;
    janela->show();
    const int linha = janela->DBLookupComboBox1->findText(QStringLiteral("Desossa 01 - Balança Serial"));
    if (linha < 0)
        falhar("the serial line is not in the window");
    janela->DBLookupComboBox1->setCurrentIndex(linha);
    janela->cbMonitorar->click();
    // A code read before the next cycle begins would be dropped with the previous box's leftovers.
    auto ciclos = [&] { return janela->LinhasMonitor().filter(QStringLiteral("Inicia ZeraVariaveisThread")).size(); };
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return janela->edtprogresso->text() == QStringLiteral("ERP Disponível - Aguardando...")
                                      && ciclos() > 0; },
                         kEsperaMs))
        falhar("the station did not start");

    auto mensagemDaLinha = [&](qint64 id) {
        return observador
            ->queryValue("SELECT MENSAGEM_ERRO FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA = "
                         + std::to_string(id))
            .asText();
    };
    auto lerCaixa = [&](const std::string& idPreEtiqueta) {
        const std::string codigo =
            observador->queryValue("SELECT CODIGO_BARRAS FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = " + idPreEtiqueta)
                .asText();
        const auto ciclosAntes = ciclos();
        const qint64 auditoriaAntes = ultimaAuditoria;
        if (!dispositivos.read(codigo))
            falhar("the reader did not take the code");
        std::string mensagem;
        if (!QTest::qWaitFor([&] {
                const qint64 id = ultimaAuditoria;
                if (id != auditoriaAntes)
                    mensagem = mensagemDaLinha(id);
                return !mensagem.empty();
            },
                             kEsperaMs))
            falhar("box " + idPreEtiqueta + " left no row");
        if (!QTest::qWaitFor([&] { return ciclos() > ciclosAntes; }, kEsperaMs))
            falhar("the station did not wait for the next box after " + idPreEtiqueta);
        // What the box queued for the window (its grid, its label's panel) is done before the
        // next box comes, so that both stations take it at the same moment.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        escrever(idPreEtiqueta + " " + mensagem);
    };

    std::string pendente;
    bool lendo = false;
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char bloco[256];
        const ssize_t lidos = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (lidos <= 0) {
            entrada.setEnabled(false);
            QApplication::quit();
            return;
        }
        pendente.append(bloco, static_cast<size_t>(lidos));
        // A line that comes while a box is read waits for it.
        if (lendo)
            return;
        lendo = true;
        for (size_t fim = pendente.find('\n'); fim != std::string::npos; fim = pendente.find('\n')) {
            const std::string id = pendente.substr(0, fim);
            pendente.erase(0, fim + 1);
            if (!id.empty())
                lerCaixa(id);
        }
        lendo = false;
    });
    escrever("pronta");
    aplicacao.exec();
    delete janela;
    return 0;
}
