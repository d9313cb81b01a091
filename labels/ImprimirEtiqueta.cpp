#include "ImprimirEtiqueta.h"

#include "EDatabaseError.h"
#include "EImpressora.h"
#include "ImpressaoCamposFixos.h"
#include "ImprimirEtiquetaZPL.h"
#include "NumberFormat.h"
#include "TQuery.h"
#include "VocabularioEtiqueta.h"

#include <cmath>

namespace {

constexpr qint32 kFonteGrande = 20;

bool imprimirModelo(TrabalhoEtiqueta& trabalho, const CabecalhoLayoutEtiqueta& layout)
{
    const TEtiqueta& e = trabalho.etiqueta;
    try {
        const auto parametros = MontarParametrosEtiqueta(
            e, layout.sql, {TipoLayoutEtiqueta::Modelo, trabalho.quantidadeEtiquetasInternas});
        return ImprimirEtiquetaZPL(*parametros, e.portaImpressora, e.sqlFixaImpressao, layout.id, QString());
    } catch (const EImpressora& erro) {
        trabalho.MostrarMensagem(erro.message(), kFonteGrande, true);
    } catch (const EDatabaseError& erro) {
        trabalho.MostrarMensagem(erro.message(), kFonteGrande, true);
    }
    return false;
}

} // namespace

bool ImprimirEtiqueta(TrabalhoEtiqueta& trabalho, bool secundaria)
{
    const TEtiqueta& e = trabalho.etiqueta;
    const bool temSecundaria = std::trunc(e.idLayoutImpressaoSecundaria) > 0;
    if (secundaria && !temSecundaria)
        return true;
    const double id = secundaria ? e.idLayoutImpressaoSecundaria : e.idLayoutImpressao;

    TQuery cabecalho(trabalho.dataBaseNameThread);
    cabecalho.SQL() << QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO, SQL, NVL(ATIVO, 0) ATIVO,")
                    << QStringLiteral("       NVL(NOVO_LAYOUT, 0) NOVO_LAYOUT")
                    << QStringLiteral("  FROM ORBIS_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :id_layout_exp");
    cabecalho.ParamByName(QStringLiteral("id_layout_exp")).setAsFloat(id);
    cabecalho.Open();
    if (cabecalho.IsEmpty()) {
        const QString mensagem =
            QStringLiteral("Verifique a existência do Layout Informado(") + floatToStr(id) + QStringLiteral(")!");
        trabalho.MostrarMensagem(mensagem, kFonteGrande, true);
        throw EFimTrabalhoEtiqueta(mensagem.toStdString());
    }
    const CabecalhoLayoutEtiqueta layout{id, cabecalho.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                         cabecalho.FieldByName(QStringLiteral("SQL")).AsString(),
                                         cabecalho.FieldByName(QStringLiteral("ATIVO")).AsInteger() != 0};
    const bool modelo = cabecalho.FieldByName(QStringLiteral("NOVO_LAYOUT")).AsInteger() == 1;
    cabecalho.Close();

    bool impressa = false;
    try {
        impressa = modelo ? imprimirModelo(trabalho, layout) : ImprimirCamposFixos(trabalho, layout);
    } catch (...) {
        // A failure that passes through still leaves the copy unprinted and the port mode reset.
        trabalho.etiquetaImpressa = false;
        trabalho.Impressaodll = false;
        throw;
    }
    trabalho.etiquetaImpressa = impressa;
    trabalho.Impressaodll = false;
    return impressa;
}
