/*
 * Prints a label for each box recorded after a given audit id and returns one line of text per
 * box. A single query brings the box, its line's company and its layout's SQL. Each row is turned
 * into a label record, then into print parameters, then sent to the printer port. The data module
 * is shared by the whole run, while the company is set again for each box.
 */
#include "BoxLabels.h"

#include "DatabaseRegistry.h"
#include "DemoDatabase.h"
#include "EDatabaseError.h"
#include "EImpressora.h"
#include "ImprimirEtiquetaZPL.h"
#include "TDataModule_Library.h"
#include "TEtiqueta.h"
#include "TQuery.h"
#include "VocabularioEtiqueta.h"

#include "Session.h"

namespace {

// The boxes of the run, with what their label needs.
const QStringList kEntries{
    QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO, L.PESO, L.TARA_TOTAL,"),
    QStringLiteral("       L.TARA_CAIXA, L.TARA_EMBALAGEM, L.QUANTIDADE, L.DATA_PRODUCAO, L.DATA_VALIDADE,"),
    QStringLiteral("       L.ID_IDIOMA, L.ID_LINHA_PRODUCAO, LP.CODIGO_EMPRESA, I.ID_LAYOUT_EXP, X.SQL"),
    QStringLiteral("  FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A"),
    QStringLiteral("  JOIN ORBIS_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA"),
    QStringLiteral("  JOIN ORBIS_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"),
    QStringLiteral("  LEFT JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP"),
    QStringLiteral("  LEFT JOIN ORBIS_VEN.LAYOUT_EXP X ON X.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP"),
    QStringLiteral(" WHERE A.ID_PRODUCAO_AUTOMATICA > :after"),
    QStringLiteral(" ORDER BY A.ID_PRODUCAO_AUTOMATICA"),
};

// Reads the row the query stands on and does not move it.
TEtiqueta boxRecord(TQuery& entry, const QString& port)
{
    TEtiqueta label;
    label.imprimeTesteira = true;
    label.portaImpressora = port;
    label.idLoteEntrada = TVariant(entry.FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat());
    label.numeroCaixa = entry.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
    label.sequencialProduto = entry.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat();
    label.pesoLiquido = entry.FieldByName(QStringLiteral("PESO")).AsFloat();
    label.tara = entry.FieldByName(QStringLiteral("TARA_TOTAL")).AsFloat();
    // The row carries net weight and total tare, so gross is their sum: 10.2 net and 0.8 tare give
    // 11.0.
    label.pesoBruto = label.pesoLiquido + label.tara;
    label.taraCaixa = entry.FieldByName(QStringLiteral("TARA_CAIXA")).AsFloat();
    label.taraEmbalagem = entry.FieldByName(QStringLiteral("TARA_EMBALAGEM")).AsFloat();
    label.qtdPC = entry.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger();
    label.dataProducao = entry.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime();
    // The label shows the production date as its printed date, not the day of this run.
    label.dataImpressa = label.dataProducao;
    label.dataValidade = entry.FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime();
    label.idIdioma = entry.FieldByName(QStringLiteral("ID_IDIOMA")).AsVariant();
    label.idLinhaProducao = entry.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat();
    label.codigoEmpresa = entry.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsVariant();
    label.idLayoutImpressao = entry.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat();
    return label;
}

// Printer and database errors become the box's line, so one failed label does not stop the boxes
// after it. Any other exception leaves the function and ends the run.
QString printBox(TDataModule_Library& dataModule, TQuery& entry, const QString& port)
{
    const TEtiqueta label = boxRecord(entry, port);
    const QString box = QStringLiteral("box %1: ").arg(label.numeroCaixa);
    try {
        // Set before the parameters are built, and for each box, because the boxes may come from
        // lines of different companies.
        dataModule.SetEmpresa(label.codigoEmpresa.toDouble());
        const auto parameters =
            MontarParametrosEtiqueta(label, entry.FieldByName(QStringLiteral("SQL")).AsString(), {});
        ImprimirEtiquetaZPL(*parameters, port, QString(), label.idLayoutImpressao, QString());
        return box + QStringLiteral("label of layout %1 printed").arg(label.idLayoutImpressao);
    } catch (const EImpressora& error) {
        return box + error.message();
    } catch (const EDatabaseError& error) {
        return box + error.message();
    }
}

} // namespace

QStringList printRecordedBoxLabels(oracle::Session& session, std::int64_t afterAuditId, const QString& port)
{
    // Declared before the query so that it is destroyed after it, and kept until the last label is
    // done.
    const std::unique_ptr<TDataModule_Library> dataModule = attachModuleConnection(session);

    TQuery entries(kDataBase);
    // The inner join to LOTE_ENTRADA leaves out audit rows without an entry, while the outer joins
    // keep boxes that have no price-table item or layout.
    entries.SQL() = kEntries;
    // A double holds whole numbers exactly up to 2^53, about 9 quadrillion, so ids below that
    // reach the query unchanged.
    entries.ParamByName(QStringLiteral("after")).setAsFloat(double(afterAuditId));
    entries.Open();
    QStringList lines;
    while (!entries.Eof()) {
        // printBox reads the current row, so it has to run before Next moves on.
        lines << printBox(*dataModule, entries, port);
        entries.Next();
    }
    return lines;
}
