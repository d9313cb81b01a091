// The Asuan conveyor: its PLC's tags, set up while the reading thread is built, and one reading
// taken from them per cycle. The controller raises the data-ready tag (slot 99) with a reading in
// the 32 data tags (slots 0 to 31, one character code each); the station's ready tag (slot 98)
// says whether it is waiting for a box.
#include "TThreadLeitura.h"

#include "Advertencia.h"
#include "RotinasAuxiliares.h"
#include "TF_ProducaoAutomatizada.h"
#include "TextosErro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {
constexpr int kSlotEscrita = 98;
constexpr int kSlotIdentificador = 99;
// Pause between two looks at the data-ready tag while no reading is ready.
constexpr unsigned long kPausaDsrMs = 100;
// How long the PLC may take to withdraw a reading the station took, and how often it is asked.
constexpr qint64 kLiberacaoMs = 5000;
constexpr unsigned long kPausaLiberacaoMs = 20;
} // namespace

void TThreadLeitura::EscreverProntoPlc(const QString& valor)
{
    plc_.Escrever(kSlotEscrita, valor);
}

void TThreadLeitura::ErroInicioPlc(const QString& erro, std::optional<int> linhaAuditoria)
{
    vERRO = erro;
    janela_.vErroThread = true;
    if (linhaAuditoria)
        InserirAuditoria(ProximoSequencial(QStringLiteral("orbis_pcp.sq_producao_automatica")), erro, false,
                         *linhaAuditoria);
}

bool TThreadLeitura::LerNomesTagsPlc()
{
    try {
        TQuery& q = *Q_ParametrosPLC;
        q.Close();
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(linhaJanela_.codigoEmpresa);
        q.ParamByName(QStringLiteral("estacao")).setAsString(nomeEstacao_);
        q.Open();
        if (q.IsEmpty())
            return false;
        TagServer = q.FieldByName(QStringLiteral("PLC_TAG_SERVER")).AsString();
        TagIdent = q.FieldByName(QStringLiteral("PLC_TAG_IDENTIFICADOR")).AsString();
        TagRead = q.FieldByName(QStringLiteral("PLC_TAG_READ_ITEM1")).AsString();
        TagWrite = q.FieldByName(QStringLiteral("PLC_TAG_WRITE_ITEM1")).AsString();
        q.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TThreadLeitura::ConfigurarPlc()
{
    // Every step runs even after an earlier one failed; each failure leaves its own error.
    QtdeTagLeitura = 31;
    bool nomes = true;
    try {
        bibliotecaPlc_.Carregar(QCoreApplication::applicationDirPath());
    } catch (const EBibliotecaTagsPlc& erro) {
        Monitorar(QString::fromUtf8(erro.what()));
        nomes = false;
    }
    nomes = LerNomesTagsPlc() && nomes;
    if (!nomes)
        ErroInicioPlc(TextosErro::Mensagem(QStringLiteral("ERROR_9994")), static_cast<int>(linhaJanela_.id));

    if (!plc_.Conectar(TagServer)) {
        const QString erro = TextosErro::Mensagem(QStringLiteral("ERROR_9995"));
        if (bibliotecaPlc_.Carregada())
            ExibirAdvertencia(erro);
        ErroInicioPlc(erro, std::nullopt);
    }

    const QString erroTag = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    if (!plc_.Registrar(kSlotEscrita, TagWrite))
        ErroInicioPlc(erroTag, vLinhaProducao);
    if (!plc_.Registrar(kSlotIdentificador, TagIdent))
        ErroInicioPlc(erroTag, vLinhaProducao);
    for (int i = 0; i <= QtdeTagLeitura; ++i) {
        // Without a library or a connection no tag can be registered: the structure itself failed.
        if (!bibliotecaPlc_.Carregada() || !plc_.Conectado()) {
            ErroInicioPlc(TextosErro::Mensagem(QStringLiteral("ERROR_9993")), static_cast<int>(linhaJanela_.id));
            break;
        }
        if (!plc_.Registrar(i, TagRead + QStringLiteral("[%1]").arg(i)))
            ErroInicioPlc(erroTag, vLinhaProducao);
    }
}

QString TThreadLeitura::ObterLeituraAsuan()
{
    FRetorno.clear();
    vERRO.clear();
    Monitorar(QStringLiteral("Inicio GetValue(PLC)"));
    Monitorar(QStringLiteral("Info: Aguardando DSR = Valida DSR = 1 para inciar leitura da tag's \"GetValue myitemdata99\""));
    QString DSR = QStringLiteral("0");
    if (const std::optional<QString> valor = plc_.Ler(kSlotIdentificador)) {
        DSR = *valor;
        plcSemResposta_ = false;
    } else if (!plcSemResposta_) {
        // The PLC is asked again every cycle while it is out of reach: one row tells the outage,
        // instead of one a cycle.
        plcSemResposta_ = true;
        vERRO = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    }
    Monitorar(QStringLiteral("Valor DSR(PLC): ") + DSR);
    Monitorar(QStringLiteral("GetValue Posições 0 - 31"));
    if (DSR != QStringLiteral("1")) {
        // Nothing to read yet: the wait for a box happens here, a moment at a time.
        if (!isInterruptionRequested())
            QThread::msleep(kPausaDsrMs);
        return FRetorno;
    }
    leituraPlcTomada_ = true;
    QString leitura;
    for (int i = 0; i <= QtdeTagLeitura; ++i) {
        const std::optional<QString> valor = plc_.Ler(i);
        bool inteiro = false;
        const int codigo = valor ? valor->trimmed().toInt(&inteiro) : 0;
        // A register holds 0 where the reading has no character; a code past 8 bits is no character.
        if (!valor || (!valor->isEmpty() && (!inteiro || codigo < 0 || codigo > 255))) {
            vERRO = TextosErro::Mensagem(QStringLiteral("ERROR_9997"));
            break;
        }
        if (codigo != 0)
            leitura += QChar(codigo);
        Monitorar(QStringLiteral("\"GetValue myitemdata%1\" : valor retornado %2").arg(i).arg(*valor));
    }
    FRetorno = leitura;
    // A reading the cycle will not process (its data unreadable, or no characters) is still taken:
    // the ready flag drops so the PLC moves on, instead of offering the same reading, and its
    // error row, cycle after cycle.
    if (FRetorno.isEmpty())
        Sincronizar();
    return FRetorno;
}

void TThreadLeitura::AguardarPlcLiberarLeitura()
{
    if (!leituraPlcTomada_)
        return;
    leituraPlcTomada_ = false;
    QElapsedTimer espera;
    espera.start();
    while (!isInterruptionRequested() && espera.elapsed() < kLiberacaoMs) {
        const std::optional<QString> dsr = plc_.Ler(kSlotIdentificador);
        if (!dsr || *dsr != QStringLiteral("1"))
            return;
        QThread::msleep(kPausaLiberacaoMs);
    }
    Monitorar(QStringLiteral("O PLC não retirou a leitura anterior (DSR = 1)"));
}
