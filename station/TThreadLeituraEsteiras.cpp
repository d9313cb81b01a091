// The conveyor controllers' links: Aplipack, a controller the station connects to, which sends a
// message per box; Torfresma, a controller that connects to the station, sends the reading
// string itself and hears "200: Transação OK" or "400: " and the error after each box.
#include "TThreadLeitura.h"

#include "Advertencia.h"
#include "ConsultasEstacao.h"
#include "MensagemAplipack.h"
#include "RotinasBalanca.h"
#include "TClienteSocket.h"
#include "TF_ProducaoAutomatizada.h"
#include "TServidorEsteira.h"
#include "TextoCodePage.h"
#include "TextosErro.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace {
constexpr unsigned long kPausaAberturaMs = 250;
constexpr unsigned long kPausaMs = 5;
// Pause before connecting again to an Aplipack controller that dropped the link or refused it.
constexpr int kPausaReconexaoMs = 1000;
const QString kAvisoPorta = QStringLiteral("Não foi possível abrir a porta de comunicação \"");
} // namespace

void TThreadLeitura::ConfigurarEsteira()
{
    TF_ProducaoAutomatizada* janela = &janela_;
    if (vEsteira == QStringLiteral("Aplipack")) {
        ssClientAutomatizacao = new TClienteSocket;
        QObject::connect(ssClientAutomatizacao, &QTcpSocket::readyRead, janela, [janela, c = ssClientAutomatizacao] {
            janela->vRetornos.Gravar(TFontePeriferico::ssClientAutomatizacao, DeCodePage(c->readAll()).trimmed());
        });
        // The controller is connected to again whenever it drops the link or restarts, until the
        // station stops: without it the line would wait for boxes that can no longer arrive.
        QObject::connect(ssClientAutomatizacao, &QAbstractSocket::stateChanged, ssClientAutomatizacao,
                         [this, c = ssClientAutomatizacao](QAbstractSocket::SocketState estado) {
                             if (estado != QAbstractSocket::UnconnectedState)
                                 return;
                             QTimer::singleShot(kPausaReconexaoMs, c, [this, c] {
                                 if (!isInterruptionRequested() && c->state() == QAbstractSocket::UnconnectedState)
                                     c->abrir(c->host(), c->porta());
                             });
                         });
        // The pseudo-line of every line serves the first Aplipack line's controller.
        TQuery& linha = linhaJanela_.id == 0 ? *Q_Aux : *Q_LinhaProducao;
        if (linhaJanela_.id == 0) {
            Q_Aux->Close();
            Q_Aux->SQL() = ConsultasEstacao::ValidaTodasLinhasAplipack();
            Q_Aux->Open();
        }
        const QString host = linha.FieldByName(QStringLiteral("HOST_AUTOMATIZACAO")).AsString();
        const auto porta = static_cast<quint16>(linha.FieldByName(QStringLiteral("PORT_AUTOMATIZACAO")).AsInteger());
        QThread::msleep(kPausaAberturaMs);
        ssClientAutomatizacao->abrir(host, porta);
        VerificarConexaoSocket(*ssClientAutomatizacao);
        return;
    }
    ssServerAutomatizacao = new TServidorEsteira([janela](const QString& texto) {
        janela->vRetornos.Gravar(TFontePeriferico::ssServerAutomatizacao, texto);
    });
    QThread::msleep(kPausaAberturaMs);
    const auto porta = static_cast<quint16>(Q_LinhaProducao->FieldByName(QStringLiteral("PORT_AUTOMATIZACAO")).AsInteger());
    if (!ssServerAutomatizacao->listen(QHostAddress::Any, porta))
        ExibirAdvertencia(kAvisoPorta + ssServerAutomatizacao->errorString());
}

QString TThreadLeitura::ObterLeituraEsteira()
{
    FRetorno.clear();
    vERRO.clear();
    const bool aplipack = vEsteira == QStringLiteral("Aplipack");
    const TFontePeriferico fonte = aplipack ? TFontePeriferico::ssClientAutomatizacao : TFontePeriferico::ssServerAutomatizacao;
    // A message equal to the last one used is the same box sent again: it waits for another.
    QString mensagem;
    while (!isInterruptionRequested()) {
        mensagem = janela_.vRetornos.Ler(fonte).trimmed();
        if (!mensagem.isEmpty() && mensagem != janela_.vRetornos.Ler(TFontePeriferico::ControleValor))
            break;
        mensagem.clear();
        QThread::msleep(kPausaMs);
    }
    if (mensagem.isEmpty())
        return FRetorno;
    janela_.vRetornos.Gravar(TFontePeriferico::ControleValor, mensagem);
    FRetorno = mensagem;
    if (!aplipack)
        return FRetorno;

    const TMensagemAplipack aplipackLida = LerMensagemAplipack(mensagem);
    if (aplipackLida.naoLido) {
        vERRO = TextosErro::ERROR_0023;
        return FRetorno;
    }
    if (SemPreEtiqueta(aplipackLida)) {
        vERRO = TextosErro::ERROR_0001;
        return FRetorno;
    }
    qlonglong idPreEtiqueta = 0;
    LerPreEtiquetaAplipack(aplipackLida.idAlfanumerico, idPreEtiqueta);
    // A field that is no number is a misread or cut message: the box is refused as a misread label
    // or weight would be, and the line goes on.
    if (vERRO.isEmpty() && !CodigoProdutoAplipack(aplipackLida))
        vERRO = TextosErro::ERROR_0001;
    if (vERRO.isEmpty() && !PesoAplipack(aplipackLida))
        vERRO = TextosErro::ERROR_0002;
    if (vERRO.isEmpty())
        FRetorno = StringLeituraAplipack(aplipackLida, idPreEtiqueta);
    return FRetorno;
}

void TThreadLeitura::LerPreEtiquetaAplipack(const QString& idAlfanumerico, qlonglong& idPreEtiqueta)
{
    TQuery& q = *Q_PreEtiquetaAlfa;
    q.Close();
    q.ParamByName(QStringLiteral("vIdAlfanumerico")).setAsString(idAlfanumerico);
    q.Open();
    if (q.IsEmpty()) {
        vERRO = TextosErro::ERROR_0004;
        q.Close();
        return;
    }
    idPreEtiqueta = static_cast<qlonglong>(q.FieldByName(QStringLiteral("ID_PRE_ETIQUETA")).AsFloat());
    vLinhaProducao = q.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger();
    q.Close();
    Q_LinhaProducao->Close();
    Q_LinhaProducao->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
    Q_LinhaProducao->Open();
    if (Q_LinhaProducao->IsEmpty())
        vERRO = TextosErro::ERROR_0014;
    else
        vImprimiEtiquetaErro = Q_LinhaProducao->FieldByName(QStringLiteral("IMPRIME_ETIQUETA_ERRO")).AsInteger();
}

void TThreadLeitura::ResponderTorfresma(const QString& resposta)
{
    TServidorEsteira* servidor = ssServerAutomatizacao.data();
    if (vEsteira != QStringLiteral("Torfresma") || !servidor)
        return;
    QMetaObject::invokeMethod(servidor, [servidor, resposta] { servidor->Responder(resposta); }, Qt::QueuedConnection);
}
