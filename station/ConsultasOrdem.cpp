#include "ConsultasOrdem.h"

namespace {
const QString kFiltroProcesso = QStringLiteral("   AND (:id_processo = 0 OR NVL(I.ID_PROCESSO, 0) = :id_processo)");

// Orders of a company that controls its production take boxes only while started; `situacoes`
// lists the accepted states of the order's production periods.
QString filtroControleProducao(const QString& situacoes)
{
    return QStringLiteral(
               "   AND (NVL(PA.UTILIZA_CONTROLE_PRODUCAO, 0) <> 1\n"
               "        OR (ORBIS_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
               "            AND ORBIS_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN (%1)))")
        .arg(situacoes);
}

QString visivelAoTurno(const QString& ordem)
{
    return QStringLiteral("NVL(ORBIS_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(%1.ID_TABELA_PCP, %1.ID_LINHA_PRODUCAO, 'I'), 1) = 1")
        .arg(ordem);
}

const QString kCandidatas = QStringLiteral("(SELECT C.NUMERO FROM ORBIS.CLAUSULA_IN C WHERE C.CHAVE = 9)");
} // namespace

namespace ConsultasOrdem {

QStringList OrdemProducaoDefault()
{
    const QString itemDoProduto = QStringLiteral(
        "  JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE (:codigo_produto = '0' OR P.CODIGO_PRODUTO = :codigo_produto)\n"
        "   AND T.SITUACAO = 'A' AND I.SITUACAO = 'A'");
    return {
        // Part one: the company's default order, which serves every line of the company.
        QStringLiteral("SELECT LPAD(T.ID_TABELA_PCP, 9, '0') ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,"),
        QStringLiteral("       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, :id_linha_producao ID_LINHA_PRODUCAO,"),
        QStringLiteral("       I.DATA_ETIQUETA, 1 PARTE, NVL(T.PRIORIDADE, 0) PRIORIDADE, NVL(I.PRIORIDADE_PRODUCAO, 0) PRIORIDADE_ITEM"),
        QStringLiteral("  FROM ORBIS_PCP.PARAMETROS PA"),
        QStringLiteral("  JOIN ORBIS_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = PA.ID_TABELA_PCP"),
        itemDoProduto,
        QStringLiteral("   AND PA.CODIGO_EMPRESA = :codigo_empresa"),
        QStringLiteral("   AND NVL(T.ID_LINHA_PRODUCAO, :id_linha_producao) = :id_linha_producao"),
        kFiltroProcesso,
        filtroControleProducao(QStringLiteral("'S'")),
        QStringLiteral("UNION ALL"),
        // Part two: the line's orders programmed for the production day.
        QStringLiteral("SELECT LPAD(T.ID_TABELA_PCP, 9, '0'), I.ID_ITEM_TABELA_PCP, DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0),"),
        QStringLiteral("       :id_linha_producao, I.DATA_ETIQUETA, 2, NVL(T.PRIORIDADE, 0), NVL(I.PRIORIDADE_PRODUCAO, 0)"),
        QStringLiteral("  FROM ORBIS_PCP.TABELA_PCP T"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.PARAMETROS PA ON PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        itemDoProduto,
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :id_linha_producao"),
        QStringLiteral("   AND T.DATA_PROGRAMACAO = :data"),
        kFiltroProcesso,
        filtroControleProducao(QStringLiteral("'A', 'S'")),
        QStringLiteral(" ORDER BY 6, 7, 8, 2"),
    };
}

QStringList PrioridadeOP()
{
    return {
        QStringLiteral("SELECT LPAD(T.ID_TABELA_PCP, 9, '0') ID_TABELA_PCP, T.PRIORIDADE, I.ID_ITEM_TABELA_PCP,"),
        QStringLiteral("       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, I.DATA_ETIQUETA, T.DESCRICAO"),
        QStringLiteral("  FROM ORBIS_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.PARAMETROS PA ON PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = :id_linha_producao"),
        QStringLiteral("   AND P.CODIGO_PRODUTO = :codigo_produto"),
        QStringLiteral("   AND T.SITUACAO = 'A' AND I.SITUACAO = 'A'"),
        kFiltroProcesso,
        QStringLiteral("   AND ") + visivelAoTurno(QStringLiteral("T")),
        filtroControleProducao(QStringLiteral("'A', 'S'")),
        QStringLiteral(" ORDER BY NVL(T.PRIORIDADE, 0), NVL(I.PRIORIDADE_PRODUCAO, 0), NVL(I.DATA_ETIQUETA, TRUNC(SYSDATE)),"),
        QStringLiteral("          I.ID_ITEM_TABELA_PCP"),
    };
}

QStringList OrdemProducao()
{
    // An item is the first of all when no open item of the product in another candidate order
    // (or the same one) comes before it by order priority, item priority and id. The embedded
    // database has no analytic functions, so the ranking is a NOT EXISTS.
    const QString antes = QStringLiteral(
        "(NVL(T2.PRIORIDADE, 0) < NVL(T.PRIORIDADE, 0)\n"
        "  OR (NVL(T2.PRIORIDADE, 0) = NVL(T.PRIORIDADE, 0)\n"
        "      AND (NVL(I2.PRIORIDADE_PRODUCAO, 0) < NVL(I.PRIORIDADE_PRODUCAO, 0)\n"
        "           OR (NVL(I2.PRIORIDADE_PRODUCAO, 0) = NVL(I.PRIORIDADE_PRODUCAO, 0)\n"
        "               AND I2.ID_ITEM_TABELA_PCP < I.ID_ITEM_TABELA_PCP))))");
    return {
        QStringLiteral("SELECT T.ID_TABELA_PCP, T.ID_TABELA_PCP || ' - ' || T.DESCRICAO DESCRICAO, T.OPERACAO,"),
        QStringLiteral("       I.ID_ITEM_TABELA_PCP, I.SITUACAO, P.CODIGO_PRODUTO, I.PRIORIDADE_PRODUCAO, M.CODIGO_ALMOXARIFADO,"),
        QStringLiteral("       I.IMPRIME_ETIQUETA_PALLET, I.ID_LAYOUT_ETIQUETA_PALLET, I.QUANTIDADE_PRODUZIDA_PALLET,"),
        QStringLiteral("       DECODE(I.UNIDADE_PRODUZIDA_PALLET, 'C', 'Cx', 'Kg') UNIDADE_PRODUZIDA_PALLET,"),
        QStringLiteral("       NVL(I.ENDERECAR_AUTOMATICAMENTE, 0) ENDERECAR_AUTOMATICAMENTE, I.ID_ENDERECO_ALMOXARIFADO,"),
        QStringLiteral("       I.PALLET_DISTINTO, I.EXIGE_ETIQUETA_INTERNA"),
        QStringLiteral("  FROM ORBIS_PCP.TABELA_PCP T"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("       AND I.SITUACAO <> 'C'"),
        QStringLiteral("       AND I.SEQUENCIAL_PRODUTO IN (SELECT PP.SEQUENCIAL_PRODUTO FROM ORBIS_VEN.PRODUTO PP"),
        QStringLiteral("                                     WHERE PP.CODIGO_PRODUTO = :codigo_produto)"),
        QStringLiteral("       AND (NVL((SELECT L.PERMITE_SELECIONAR_OP FROM ORBIS_PCP.LINHA_PRODUCAO L"),
        QStringLiteral("                  WHERE L.ID_LINHA_PRODUCAO = :id_linha_producao), 0) = 1"),
        QStringLiteral("            OR NOT EXISTS (SELECT 1 FROM ORBIS_PCP.TABELA_PCP T2"),
        QStringLiteral("                             JOIN ORBIS_PCP.ITEM_TABELA_PCP I2 ON I2.ID_TABELA_PCP = T2.ID_TABELA_PCP"),
        QStringLiteral("                             JOIN ORBIS_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                            WHERE T2.ID_TABELA_PCP IN ") + kCandidatas,
        QStringLiteral("                              AND ") + visivelAoTurno(QStringLiteral("T2")),
        QStringLiteral("                              AND P2.CODIGO_PRODUTO = :codigo_produto AND I2.SITUACAO <> 'C'"),
        QStringLiteral("                              AND ") + antes + QStringLiteral("))"),
        QStringLiteral("  LEFT JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ORBIS_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral(" WHERE T.ID_TABELA_PCP IN ") + kCandidatas,
        QStringLiteral("   AND ") + visivelAoTurno(QStringLiteral("T")),
        // At equal order priority an order with the item comes before one without.
        QStringLiteral(" ORDER BY NVL(T.PRIORIDADE, 0), DECODE(I.ID_ITEM_TABELA_PCP, NULL, 1, 0), NVL(I.PRIORIDADE_PRODUCAO, 0),"),
        QStringLiteral("          I.ID_ITEM_TABELA_PCP"),
    };
}

QStringList DetalhesProduto()
{
    const QString diasValidade = QStringLiteral("NVL(I.DIAS_VALIDADE, P.DIAS_VALIDADE)");
    return {
        QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.PERMITE_PESO_PADRAO, P.TIPO_PESO_PADRAO,"),
        QStringLiteral("       NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO, NVL(P.PESO_BRUTO, 0) PESO_BRUTO, P.TIPO_CLASSIFICACAO,"),
        QStringLiteral("       P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA, P.TARA_CARRETILHA,"),
        QStringLiteral("       P.VARIACAO_PESO_PADRAO_MINIMO, P.VARIACAO_PESO_PADRAO_MAXIMO,"),
        QStringLiteral("       T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP, NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) ID_ORDEM_VENDA,"),
        QStringLiteral("       T.DATA_PRODUCAO, T.OPERACAO,"),
        QStringLiteral("       NVL(I.QTD_MINIMA_PECAS, 0) QTD_MINIMA_PECAS, NVL(I.QTD_MAXIMA_PECAS, 0) QTD_MAXIMA_PECAS,"),
        QStringLiteral("       I.QUANTIDADE_PRODUZIR * (1 + NVL(I.TOLERANCIA, 0) / 100) QUANTIDADE_PRODUZIR,"),
        QStringLiteral("       ") + diasValidade + QStringLiteral(" DIAS_VALIDADE,"),
        QStringLiteral("       NVL(I.TIPO_UNIDADE_MEDIDA, 'U') TIPO_UNIDADE_MEDIDA,"),
        QStringLiteral("       NVL(I.LIMITE_MINIMO_PESO, 0) LIMITE_MINIMO_PESO, NVL(I.LIMITE_MAXIMO_PESO, 0) LIMITE_MAXIMO_PESO,"),
        QStringLiteral("       PL.NUMERO_LOTE, PL.OPERACAO OPERACAO_LOTE, I.ID_PARAMETRO_LOTE,"),
        QStringLiteral("       NVL(I.ID_IDIOMA, LX.ID_IDIOMA) ID_IDIOMA,"),
        QStringLiteral("       CASE WHEN NVL(P.CALCULA_VALIDADE_SOBRE, 'E') = 'E' THEN I.DATA_ETIQUETA + ") + diasValidade,
        QStringLiteral("            ELSE I.DATA_ABATE + ") + diasValidade + QStringLiteral(" END DATA_VALIDADE,"),
        QStringLiteral("       I.DATA_ETIQUETA, I.DATA_ABATE, I.DIAS_CONGELAMENTO, I.SEXO"),
        QStringLiteral("  FROM ORBIS_VEN.PRODUTO P"),
        QStringLiteral("  LEFT JOIN ORBIS_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("  LEFT JOIN ORBIS_VEN.LINHA LN ON LN.ID_LINHA = P.ID_LINHA"),
        QStringLiteral("  LEFT JOIN ORBIS_VEN.LAYOUT_EXP LX ON LX.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = :ordem_producao"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp"),
        QStringLiteral("       AND I.ID_TABELA_PCP = T.ID_TABELA_PCP AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE"),
        QStringLiteral(" WHERE P.CODIGO_PRODUTO = :codigo_produto"),
        QStringLiteral("   AND NVL(T.ORIGEM, LN.ORIGEM) = :origem"),
    };
}

QStringList SituacaoItem()
{
    return {
        QStringLiteral("SELECT I.SITUACAO, I.QUANTIDADE_PRODUZIDA, I.ID_PROCESSO"),
        QStringLiteral("  FROM ORBIS_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp"),
    };
}

QStringList DestinoControlePeca()
{
    return {
        QStringLiteral("SELECT D.UTILIZA_CONTROLE_PECA, D.DATA_PRODUCAO_DATA_ABATE"),
        QStringLiteral("  FROM ORBIS_PEC.DESTINO_ABATE D"),
        QStringLiteral(" WHERE (:ID_ORDEM_VENDA IS NOT NULL"),
        QStringLiteral("        AND D.ID_DESTINO_ABATE = (SELECT OV.ID_DESTINO_ABATE FROM ORBIS_VEN.ORDEM_VENDA OV"),
        QStringLiteral("                                   WHERE OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA))"),
        QStringLiteral("    OR (:ID_ORDEM_VENDA IS NULL AND D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D')"),
        QStringLiteral(" ORDER BY D.ID_DESTINO_ABATE"),
    };
}

} // namespace ConsultasOrdem
