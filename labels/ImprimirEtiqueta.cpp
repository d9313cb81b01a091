#include "ImprimirEtiqueta.h"

#include "EDatabaseError.h"
#include "EImpressora.h"
#include "ImprimirEtiquetaZPL.h"
#include "NumberFormat.h"
#include "TQuery.h"
#include "VocabularioEtiqueta.h"

#include <cmath>

namespace {

constexpr qint32 kFonteGrande = 20;

struct CabecalhoLayout {
    double id = 0;
    QString sql;
    int novoLayout = 0;
};

bool imprimirModelo(TrabalhoEtiqueta& trabalho, const CabecalhoLayout& layout)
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
    cabecalho.SQL() << QStringLiteral("SELECT ID_LAYOUT_EXP, SQL, NVL(NOVO_LAYOUT, 0) NOVO_LAYOUT")
                    << QStringLiteral("  FROM ORBIS_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :id_layout_exp");
    cabecalho.ParamByName(QStringLiteral("id_layout_exp")).setAsFloat(id);
    cabecalho.Open();
    if (cabecalho.IsEmpty()) {
        const QString mensagem =
            QStringLiteral("Verifique a existência do Layout Informado(") + floatToStr(id) + QStringLiteral(")!");
        trabalho.MostrarMensagem(mensagem, kFonteGrande, true);
        throw EFimTrabalhoEtiqueta(mensagem.toStdString());
    }
    const CabecalhoLayout layout{id, cabecalho.FieldByName(QStringLiteral("SQL")).AsString(),
                                 cabecalho.FieldByName(QStringLiteral("NOVO_LAYOUT")).AsInteger()};
    cabecalho.Close();

    bool impressa = false;
    if (layout.novoLayout == 1)
        impressa = imprimirModelo(trabalho, layout);
    else
        trabalho.MostrarMensagem(QStringLiteral("Layout Etiqueta (") + floatToStr(id) +
                                     QStringLiteral(") de campos fixos: impressão ainda não disponível nesta estação."),
                                 kFonteGrande, true);
    trabalho.etiquetaImpressa = impressa;
    trabalho.Impressaodll = false;
    return impressa;
}
