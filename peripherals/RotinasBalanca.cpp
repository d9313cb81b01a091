#include "RotinasBalanca.h"

#include "Advertencia.h"
#include "ConfiguracaoPortaSerial.h"
#include "PastaTemporaria.h"
#include "TClienteSocket.h"
#include "TPortaSerial.h"
#include "TSeparadorPacotes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTcpServer>
#include <QThread>

namespace {

void avisarPortaIndisponivel(const QString& porta)
{
    ExibirAdvertencia(QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                          .arg(porta));
}

void avisarDispositivoDesconhecido()
{
    ExibirAdvertencia(QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

bool abrirPortaSerial(TPortaSerial& porta)
{
    if (!porta.open(QIODevice::ReadWrite))
        return false;
    porta.clear(QSerialPort::AllDirections);
    return true;
}

void abrirBalancaRede(TClienteSocket& cliente, const TParametrizacaoPeriferico& parametro)
{
    // The previous connection must be gone before a new one can start.
    cliente.abort();
    QThread::msleep(250);
    cliente.abrir(parametro.balancaIP, PortaRedeBalanca(parametro));
}

void fecharServidor(QTcpServer& servidor)
{
    const auto conexoes = servidor.findChildren<QAbstractSocket*>(Qt::FindDirectChildrenOnly);
    for (QAbstractSocket* conexao : conexoes)
        conexao->disconnectFromHost();
    servidor.close();
}

} // namespace

QString ArquivoConfiguracaoPorta()
{
    return PastaTemporaria() + QStringLiteral("PORT.INI");
}

bool PortaSerialExiste(const QString& porta)
{
    TPortaSerial teste;
    teste.setPorta(porta);
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

bool AbrirPortaBalanca(QObject* dispositivo, const TParametrizacaoPeriferico& parametro)
{
    const QString arquivoConfiguracao = ArquivoConfiguracaoPorta();
    FecharDispositivo(dispositivo);
    if (auto* porta = qobject_cast<TPortaSerial*>(dispositivo)) {
        if (parametro.Parametrizado)
            AplicarConfiguracaoBalanca(*porta, parametro);
        else
            porta->carregarConfiguracao(arquivoConfiguracao);
        if (parametro.PortaComunicacao.isEmpty())
            return false;
        if (!PortaSerialExiste(parametro.PortaComunicacao)) {
            avisarPortaIndisponivel(parametro.PortaComunicacao);
            return false;
        }
        return abrirPortaSerial(*porta);
    }
    if (auto* cliente = qobject_cast<TClienteSocket*>(dispositivo)) {
        abrirBalancaRede(*cliente, parametro);
        return false;
    }
    avisarDispositivoDesconhecido();
    return false;
}

bool AbrirPortaLeitor(QObject* dispositivo, TSeparadorPacotes& separador, TParametrizacaoPeriferico& parametro)
{
    const QString arquivoConfiguracao = ArquivoConfiguracaoPorta();
    FecharDispositivo(dispositivo);
    auto* porta = qobject_cast<TPortaSerial*>(dispositivo);
    if (!porta) {
        avisarDispositivoDesconhecido();
        return false;
    }
    if (!parametro.Parametrizado) {
        porta->carregarConfiguracao(arquivoConfiguracao);
        parametro.PortaComunicacaoLeitor = porta->porta();
    }
    if (!PortaSerialExiste(parametro.PortaComunicacaoLeitor)) {
        avisarPortaIndisponivel(parametro.PortaComunicacaoLeitor);
        return false;
    }
    if (parametro.Parametrizado)
        AplicarConfiguracaoLeitor(*porta, parametro);
    separador.setInicio(parametro.StringInicioLeitor);
    separador.setFim(parametro.StringFimLeitor);
    separador.anexar(porta);
    return abrirPortaSerial(*porta);
}

void FecharDispositivo(QObject* dispositivo)
{
    if (!dispositivo)
        return;
    if (dispositivo->thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(
            dispositivo, [dispositivo] { FecharDispositivo(dispositivo); }, Qt::BlockingQueuedConnection);
        return;
    }
    if (auto* porta = qobject_cast<TPortaSerial*>(dispositivo)) {
        if (!porta->isOpen())
            return;
        porta->gravarConfiguracao(ArquivoConfiguracaoPorta());
        porta->clear(QSerialPort::AllDirections);
        porta->close();
    } else if (auto* socket = qobject_cast<QAbstractSocket*>(dispositivo)) {
        if (socket->state() != QAbstractSocket::UnconnectedState) {
            socket->disconnectFromHost();
            socket->close();
        }
    } else if (auto* servidor = qobject_cast<QTcpServer*>(dispositivo)) {
        if (servidor->isListening())
            fecharServidor(*servidor);
    }
}

bool VerificarConexaoSocket(TClienteSocket& cliente)
{
    for (int passo = 0; passo < 2; ++passo) {
        QThread::msleep(300);
        QCoreApplication::processEvents();
    }
    if (cliente.ativo())
        return true;
    avisarPortaIndisponivel(QStringLiteral("%1:%2").arg(cliente.host()).arg(cliente.porta()));
    return false;
}
