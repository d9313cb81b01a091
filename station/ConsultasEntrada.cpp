/*
 * Supplies the text of the insert that records one box in LOTE_ENTRADA, as a list of lines for the
 * caller to join and bind.
 */
#include "ConsultasEntrada.h"

namespace ConsultasEntrada {

// Columns and values are matched by position, in two lists broken at the same places, so a new
// column needs its value at the same spot in the other list. SYSDATE and USER stand between
// :tara_caixa and :id_idioma and take no bind. The caller supplies the key as well: the statement
// neither draws ID_LOTE_ENTRADA from a sequence nor returns it.
QStringList InsereLoteEntrada()
{
    return {
        QStringLiteral("INSERT INTO ORBIS_PCP.LOTE_ENTRADA"),
        QStringLiteral("  (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO,"),
        QStringLiteral("   ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM, TARA_TOTAL, ESTORNO,"),
        QStringLiteral("   SEGUNDA_VIA, REPROCESSAMENTO, REIMPRESSAO, PRODUCAO, LIBERADO, CODIGO_ALMOXARIFADO,"),
        QStringLiteral("   TARA_EMBALAGEM, TARA_CAIXA, DATA_ETIQUETA, USUARIO_CRIACAO, ID_IDIOMA, DATA_IMPRESSA,"),
        QStringLiteral("   SEXO, ORIGEM, NOME_TERMINAL, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, ID_PARAMETRO_LOTE,"),
        QStringLiteral("   ID_LINHA_PRODUCAO, CODIGO_SIF, UTILIZA_PROCESSO_PRODUCAO, PESO_RECIPIENTE, QTDE_VARA, TARA_TOTAL_VARA,"),
        QStringLiteral("   ID_ORDEM_VENDA, DATA_ABATE, PESO_PADRAO_REAL, ID_PROCESSO)"),
        QStringLiteral("VALUES (:id_lote_entrada, :numero_caixa, :data_producao, :sequencial_produto, :peso, :tipo_movimento,"),
        QStringLiteral("        :especie_movimento, :data_validade, :quantidade, :tipo_embalagem, :tara_total, :estorno,"),
        QStringLiteral("        :segunda_via, :reprocessamento, :reimpressao, :producao, :liberado, :codigo_almoxarifado,"),
        QStringLiteral("        :tara_embalagem, :tara_caixa, SYSDATE, USER, :id_idioma, :data_impressa,"),
        QStringLiteral("        :sexo, :origem, :nome_terminal, :id_tabela_pcp, :id_item_tabela_pcp, :id_parametro_lote,"),
        QStringLiteral("        :id_linha_producao, :codigo_sif, :utiliza_processo_producao, :peso_recipiente, :qtde_vara, :tara_total_vara,"),
        QStringLiteral("        :id_ordem_venda, :data_abate, :peso_padrao_real, :id_processo)"),
    };
}

} // namespace ConsultasEntrada
