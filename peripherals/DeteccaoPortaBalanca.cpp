/*
 * Looks for a scale by opening ports in turn and listening for text. DetectarPortaBalanca relies
 * on SondarPortaSerial leaving the port open on the name it tried, so stopping at the first answer
 * also leaves the connection ready for use.
 */
#include "DeteccaoPortaBalanca.h"

#include "Advertencia.h"
#include "DatabaseRegistry.h"
#include "TPortaSerial.h"
#include "TQuery.h"

#include <QSignalBlocker>

namespace {

constexpr int leiturasSondagem = 31;
constexpr int pausaSondagemMs = 4;
constexpr qint64 tamanhoLeituraSondagem = 1024;
constexpr int ultimaPortaProcurada = 20;

} // namespace

QString SondarPortaSerial(TPortaSerial& porta, const QString& nome)
{
    const QSignalBlocker bloqueio(porta);
    porta.close();
    porta.setPorta(nome);
    if (!porta.open(QIODevice::ReadWrite))
        return {};
    for (int leitura = 0; leitura < leiturasSondagem; ++leitura) {
        // The result is ignored because the read decides: data already waiting counts too, and the
        // first text ends the loop early.
        porta.waitForReadyRead(pausaSondagemMs);
        const QByteArray recebido = porta.read(tamanhoLeituraSondagem);
        if (!recebido.isEmpty())
            return QString::fromLatin1(recebido);
    }
    return {};
}

void DetectarPortaBalanca(const TParametrizacaoPeriferico& parametro, TPortaSerial& porta)
{
    if (parametro.detectar_porta_serial != 1)
        return;
    // Trying the current port first spares a working scale the search. If all 21 probes open and
    // stay silent, the caller is blocked for about 2.6 s (21 x 124 ms).
    if (!SondarPortaSerial(porta, porta.porta()).isEmpty())
        return;
    for (int numero = 1; numero <= ultimaPortaProcurada; ++numero) {
        const QString nome = QStringLiteral("COM%1").arg(numero);
        if (SondarPortaSerial(porta, nome).isEmpty())
            continue;
        // The configured port can answer here after staying silent in the first probe; nothing
        // needs storing then.
        if (nome != parametro.PortaComunicacao)
            GravarPortaSerialDetectada(parametro, nome);
        return;
    }
    ExibirAdvertencia(QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                     "conectada na Estação de Trabalho!!"));
}

void GravarPortaSerialDetectada(const TParametrizacaoPeriferico& parametro, const QString& porta)
{
    if (porta.trimmed().isEmpty())
        return;
    TQuery q(kDataBase);
    q.SQL() << "BEGIN"
            << "  orbis_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, :p_porta);"
            << "END;";
    q.ParamByName("p_id_parametro_balanca_item").setAsFloat(parametro.id_parametro_balanca_item);
    q.ParamByName("p_porta").setAsString(porta);
    q.ExecSQL();
}
