#include "TLinkTorfresma.h"

#include "Advertencia.h"
#include "RotinasBalanca.h"
#include "TServidorEsteira.h"

#include <QMetaObject>
#include <QThread>

namespace {
constexpr unsigned long kPausaAberturaMs = 250;
const QString kAvisoPorta = QStringLiteral("Não foi possível abrir a porta de comunicação \"");
// Product code, pre-label id, temperature, line type, pieces and the positions between them.
constexpr qsizetype kTamanhoCampos = 25;
} // namespace

qsizetype FimLeituraTorfresma(QStringView texto)
{
    // The weight's "g" ends the reading; a "g" among the fixed positions is no weight's.
    const qsizetype g = texto.indexOf(u'g', kTamanhoCampos);
    return g < 0 ? 0 : g + 1;
}

TLinkTorfresma::TLinkTorfresma(TRetornosPerifericos& retornos, QObject* contexto,
                               std::function<void(const QString&)> recebido, std::function<void(const QString&)> avisar)
    : TLinkEsteira(retornos, FimLeituraTorfresma, contexto, std::move(avisar))
    , servidor_(new TServidorEsteira(
          [this, recebido = std::move(recebido)](const QString& texto, quint64 conexao) {
              fila_.Receber(texto, conexao);
              recebido(texto);
          },
          [this](quint64 conexao) { fila_.Encerrar(conexao); }))
{
}

TLinkTorfresma::~TLinkTorfresma()
{
    delete servidor_.data();
}

void TLinkTorfresma::Abrir(quint16 porta)
{
    QThread::msleep(kPausaAberturaMs);
    if (!servidor_->listen(QHostAddress::Any, porta))
        ExibirAdvertencia(kAvisoPorta + servidor_->errorString());
}

void TLinkTorfresma::Responder(const QString& resposta)
{
    // Kept for the window's life, as the last message used is: a reading sent again after a
    // restart hears it from the fresh link.
    if (!Atual().descartada)
        retornos_.Gravar(TFontePeriferico::RespostaEsteira, resposta);
    enviar(resposta, Atual().origem);
}

void TLinkTorfresma::Repetida(const TMensagemEsteira& mensagem)
{
    const QString resposta = retornos_.Ler(TFontePeriferico::RespostaEsteira);
    if (!resposta.isEmpty())
        enviar(resposta, mensagem.origem);
}

void TLinkTorfresma::enviar(const QString& resposta, quint64 conexao)
{
    TServidorEsteira* servidor = servidor_.data();
    if (!servidor)
        return;
    QMetaObject::invokeMethod(
        servidor, [servidor, resposta, conexao] { servidor->Responder(resposta, conexao); }, Qt::QueuedConnection);
}

TVigiaDispositivo TLinkTorfresma::Vigia() const
{
    return [servidor = servidor_, &retornos = retornos_] {
        TEstadoDispositivo estado{QStringLiteral("Esteira Torfresma"), SituacaoDispositivo::Perdido, {},
                                  retornos.LerRecebido(TFontePeriferico::ssServerAutomatizacao).momentoMs};
        if (!servidor || !servidor->isListening())
            estado.detalhe = QStringLiteral("porta não aberta");
        else if (servidor->ClientesConectados() > 0)
            estado.situacao = SituacaoDispositivo::Conectado;
        else
            // The controller connects to the station: all the station can do is wait for it.
            estado.situacao = SituacaoDispositivo::Aguardando;
        return estado;
    };
}

void TLinkTorfresma::Fechar()
{
    if (servidor_)
        FecharDispositivo(servidor_);
}
