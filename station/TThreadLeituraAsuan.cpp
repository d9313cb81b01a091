// The Asuan conveyor's PLC, set up while the reading thread is built: the tag library, the
// connection to the tag server and the registration of the tags, each step failing with its own
// error (and audit row) while the next steps still run.
#include "TThreadLeitura.h"

#include "Advertencia.h"
#include "RotinasAuxiliares.h"
#include "TF_ProducaoAutomatizada.h"
#include "TLinkAsuan.h"
#include "TextosErro.h"

#include <QCoreApplication>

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
    auto asuan = std::make_unique<TLinkAsuan>([this](const QString& linha) { Monitorar(linha); },
                                              [this](const QString& linha) { RelatarDispositivo(linha); });
    TBibliotecaTagsPlc& biblioteca = asuan->Biblioteca();
    TClientePlc& plc = asuan->Cliente();
    link_ = std::move(asuan);

    // Every step runs even after an earlier one failed; each failure leaves its own error.
    bool nomes = true;
    try {
        biblioteca.Carregar(QCoreApplication::applicationDirPath());
    } catch (const EBibliotecaTagsPlc& erro) {
        Monitorar(QString::fromUtf8(erro.what()));
        nomes = false;
    }
    nomes = LerNomesTagsPlc() && nomes;
    if (!nomes)
        ErroInicioPlc(TextosErro::Mensagem(QStringLiteral("ERROR_9994")), static_cast<int>(linhaJanela_.id));

    if (!plc.Conectar(TagServer)) {
        const QString erro = TextosErro::Mensagem(QStringLiteral("ERROR_9995"));
        if (biblioteca.Carregada())
            ExibirAdvertencia(erro);
        ErroInicioPlc(erro, std::nullopt);
    }

    const QString erroTag = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    if (!plc.Registrar(TLinkAsuan::kSlotEscrita, TagWrite))
        ErroInicioPlc(erroTag, vLinhaProducao);
    if (!plc.Registrar(TLinkAsuan::kSlotIdentificador, TagIdent))
        ErroInicioPlc(erroTag, vLinhaProducao);
    for (int i = 0; i <= TLinkAsuan::kUltimoSlotLeitura; ++i) {
        // Without a library or a connection no tag can be registered: the structure itself failed.
        if (!biblioteca.Carregada() || !plc.Conectado()) {
            ErroInicioPlc(TextosErro::Mensagem(QStringLiteral("ERROR_9993")), static_cast<int>(linhaJanela_.id));
            break;
        }
        if (!plc.Registrar(i, TagRead + QStringLiteral("[%1]").arg(i)))
            ErroInicioPlc(erroTag, vLinhaProducao);
    }
}
