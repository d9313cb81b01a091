// A station on a plant database file that records one box and ends: the program the end-to-end
// test starts, and with --matar-na-auditoria kills (SIGKILL, as kill -9 or a power cut would) the
// moment the box's success row is about to be written, after its production entry has been.
//   estacao-interrompida DATABASE PRE_LABEL_ID [--matar-na-auditoria]
// The workstation is the environment's ClientName; the scale and reader of the demo plant are
// simulated on pseudo-terminals. Exit 0 when the box was recorded, 1 when its row says otherwise,
// 2 on a problem of the run itself.
#include "DatabaseRegistry.h"
#include "DemoPlantDevices.h"
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "TDatabase.h"
#include "TF_ProducaoAutomatizada.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kEsperaMs = 20000;

bool ehAuditoriaDeSucesso(const TStatementLogEntry& comando)
{
    for (const TBoundParam& parametro : comando.params)
        if (parametro.name.compare(QStringLiteral("mensagem_erro"), Qt::CaseInsensitive) == 0
            && parametro.value.toString() == QStringLiteral("Gerado Lote Entrada"))
            return true;
    return false;
}

int falhar(const char* mensagem)
{
    std::fprintf(stderr, "estacao-interrompida: %s\n", mensagem);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments().mid(1);
    if (argumentos.size() < 2)
        return falhar("usage: estacao-interrompida DATABASE PRE_LABEL_ID [--matar-na-auditoria]");
    const bool matar = argumentos.contains(QStringLiteral("--matar-na-auditoria"));

    devices::DemoPlantDevices dispositivos(std::chrono::milliseconds(10));
    qputenv("PA_SERIAL_PORTS", QByteArray::fromStdString(dispositivos.portMapping()));
    dispositivos.start();
    dispositivos.placeBox(12.5);

    auto sessao = oracle::Session::open(argumentos[0].toStdString(), {"ORBIS", orbis::orbisRoutines()});
    TDatabase banco(kDataBase, std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
    banco.AttachHandle(embeddedHandle(*sessao));
    if (matar)
        banco.setStatementLog([](const TStatementLogEntry& comando) {
            if (ehAuditoriaDeSucesso(comando))
                ::kill(::getpid(), SIGKILL);
        });
    const std::string idPreEtiqueta = argumentos[1].toStdString();
    const std::string codigo =
        sessao->queryValue("SELECT CODIGO_BARRAS FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = " + idPreEtiqueta)
            .asText();
    auto linhas = [&] { return sessao->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA").asInteger(); };

    auto* janela = new TF_ProducaoAutomatizada;
    janela->show();
    const int linha = janela->DBLookupComboBox1->findText(QStringLiteral("Desossa 01 - Balança Serial"));
    if (linha < 0)
        return falhar("the serial line is not in the window");
    janela->DBLookupComboBox1->setCurrentIndex(linha);
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return janela->edtprogresso->text() == QStringLiteral("ERP Disponível - Aguardando..."); },
                         kEsperaMs))
        return falhar("the station did not start");
    const auto antes = linhas();
    if (!dispositivos.read(codigo))
        return falhar("the reader did not take the code");
    if (!QTest::qWaitFor([&] { return linhas() > antes; }, kEsperaMs))
        return falhar("the box left no row");
    const std::string mensagem =
        sessao
            ->queryValue("SELECT MENSAGEM_ERRO FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA = "
                         "(SELECT MAX(ID_PRODUCAO_AUTOMATICA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA)")
            .asText();
    std::printf("%s\n", mensagem.c_str());
    delete janela;
    return mensagem == "Gerado Lote Entrada" ? 0 : 1;
}
