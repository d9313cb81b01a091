#include "QuantidadeProduzida.h"

#include "DatabaseRegistry.h"
#include "RegrasPeso.h"
#include "TQuery.h"

bool VerificaQuantidadeProduzida(double idItemTabelaPcp, double sequencialProduto, const QString& tipoUnidadeMedida)
{
    TQuery quantidades(kDataBase);
    quantidades.SQL()
        << QStringLiteral("SELECT NVL(I.QUANTIDADE_PRODUZIR, 0) QUANTIDADE_PRODUZIR,")
        << QStringLiteral("       (SELECT DECODE(:tipo_unidade_medida, 'U', COUNT(*), NVL(SUM(LE.PESO), 0))")
        << QStringLiteral("          FROM ORBIS_PCP.LOTE_ENTRADA LE")
        << QStringLiteral("         WHERE LE.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP AND LE.PRODUCAO = 1) QUANTIDADE_PRODUZIDA")
        << QStringLiteral("  FROM ORBIS_PCP.ITEM_TABELA_PCP I")
        << QStringLiteral(" WHERE I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp");
    quantidades.ParamByName(QStringLiteral("tipo_unidade_medida")).setAsString(tipoUnidadeMedida);
    quantidades.ParamByName(QStringLiteral("id_item_tabela_pcp")).setAsFloat(idItemTabelaPcp);
    quantidades.Open();
    if (quantidades.IsEmpty())
        return false;
    const double planejada = quantidades.FieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).AsFloat();
    const double produzida = quantidades.FieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA")).AsFloat();
    if (gramas(planejada) > gramas(produzida))
        return false;

    TQuery conclusao(kDataBase);
    conclusao.SQL() << QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'")
                    << QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :id_item_tabela_pcp")
                    << QStringLiteral("   AND SEQUENCIAL_PRODUTO = :sequencial_produto");
    conclusao.ParamByName(QStringLiteral("id_item_tabela_pcp")).setAsFloat(idItemTabelaPcp);
    conclusao.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(sequencialProduto);
    conclusao.ExecSQL();
    return conclusao.RowsAffected() > 0;
}
