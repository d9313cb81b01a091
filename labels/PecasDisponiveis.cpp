#include "PecasDisponiveis.h"

namespace {
// Carcass weighings with the cattle purchase order (OC) of their slaughter lot; the condition keeps
// those slaughtered on the order's programming day for the order's company, and only for an order
// of a slaughter line ("M"). T is the order, L its line.
const QString kCarcacasDoAbate = QStringLiteral(
    "SELECT COUNT(*) FROM ORBIS_PEC.CARCACA_PESAGEM CP\n"
    "  JOIN ORBIS_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = CP.ID_REGISTRO_ABATE\n"
    "  JOIN ORBIS_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "  JOIN ORBIS_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO");
const QString kCondicaoAbate = QStringLiteral(
    "   AND L.TIPO_PROCESSO = 'M'\n"
    "   AND TRUNC(OC.DATA_ABATE) = TRUNC(T.DATA_PROGRAMACAO) AND OC.CODIGO_EMPRESA = T.CODIGO_EMPRESA");

// Deboning weighings on production orders (OP); the condition keeps those of the order, and only for
// an order of a deboning line ("D").
const QString kPesagensDesossa = QStringLiteral(
    "SELECT COUNT(*) FROM ORBIS_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN ORBIS_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO");
const QString kCondicaoDesossa = QStringLiteral(
    " WHERE OP.ID_TABELA_PCP = T.ID_TABELA_PCP AND L.TIPO_PROCESSO = 'D'");
} // namespace

// For the item I, its order T (line L) and the product P:
//   remaining = heads x factor - (product pieces + round(group pieces x factor, 2) + composition pieces)
//   factor            I's traceability factor; a null factor counts as 1, as for the siblings below.
//   heads             (1) deboning weighings of P's raw material (one per GRUPO_MATERIA_PRIMA row of
//                     P's group) plus (2) those of any other product, on a deboning line; (3) carcass
//                     weighings of the order's slaughter day whose classification I's sales
//                     destination accepts, on a slaughter line; (4) for an item without sales order,
//                     the same carcasses unfiltered, once per domestic-market destination ("D").
//   product pieces    pieces of P's entries in T.
//   group pieces      pieces of the entries in T of P's group siblings, each divided by the factor
//                     of the entry's own item (0: the pieces as they are; null: 1).
//   composition       the largest per-product total in T among the products of P's composition
//                     groups, plus the total in T of the products whose composition group is P's group.
QStringList ConsultaPecasDisponiveis()
{
    return {
        QStringLiteral("SELECT ROUND(C.CABECAS * C.FATOR"),
        QStringLiteral("             - (C.PECAS_PRODUTO + ROUND(C.PECAS_GRUPO * C.FATOR, 2) + C.PECAS_COMPOSICAO), 2)"),
        QStringLiteral("       QUANTIDADE_PC_RESTANTE"),
        QStringLiteral("  FROM (SELECT NVL(I.FATOR_RASTREABILIDADE_DESOSSA, 1) FATOR,"),
        QStringLiteral("               (") + kPesagensDesossa,
        QStringLiteral("                  JOIN ORBIS_PCP.GRUPO_MATERIA_PRIMA GM ON GM.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        kCondicaoDesossa + QStringLiteral(" AND GM.ID_GRUPO = P.ID_GRUPO)"),
        QStringLiteral("             + (") + kPesagensDesossa,
        kCondicaoDesossa,
        QStringLiteral("                   AND NOT EXISTS (SELECT 1 FROM ORBIS_PCP.GRUPO_MATERIA_PRIMA GM"),
        QStringLiteral("                                    WHERE GM.ID_GRUPO = P.ID_GRUPO AND GM.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO))"),
        QStringLiteral("             + (") + kCarcacasDoAbate,
        QStringLiteral("                  JOIN ORBIS_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("                  JOIN ORBIS_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral("                 WHERE ((D.MODELO_RASTREABILIDADE = 'N' AND R.RESULTADO_CLASSIFICACAO IN ('EX', 'NR'))"),
        QStringLiteral("                     OR (D.MODELO_RASTREABILIDADE IN ('S', 'B') AND R.RESULTADO_CLASSIFICACAO = 'EX'))"),
        kCondicaoAbate + QStringLiteral(")"),
        QStringLiteral("             + (") + kCarcacasDoAbate + QStringLiteral(", ORBIS_PEC.DESTINO_ABATE D"),
        QStringLiteral("                 WHERE I.ID_ORDEM_VENDA IS NULL AND D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D'"),
        kCondicaoAbate + QStringLiteral(") CABECAS,"),
        QStringLiteral("               NVL((SELECT SUM(LE.QUANTIDADE) FROM ORBIS_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("                     WHERE LE.ID_TABELA_PCP = T.ID_TABELA_PCP AND LE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0)"),
        QStringLiteral("               PECAS_PRODUTO,"),
        QStringLiteral("               NVL((SELECT SUM(DECODE(NVL(IE.FATOR_RASTREABILIDADE_DESOSSA, 1), 0, LE.QUANTIDADE,"),
        QStringLiteral("                                      LE.QUANTIDADE / NVL(IE.FATOR_RASTREABILIDADE_DESOSSA, 1)))"),
        QStringLiteral("                      FROM ORBIS_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("                      JOIN ORBIS_VEN.PRODUTO PG ON PG.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                      LEFT JOIN ORBIS_PCP.ITEM_TABELA_PCP IE ON IE.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP"),
        QStringLiteral("                     WHERE LE.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                       AND PG.ID_GRUPO = P.ID_GRUPO AND PG.SEQUENCIAL_PRODUTO <> P.SEQUENCIAL_PRODUTO), 0)"),
        QStringLiteral("               PECAS_GRUPO,"),
        QStringLiteral("               NVL((SELECT MAX(X.TOTAL)"),
        QStringLiteral("                      FROM (SELECT SUM(LE.QUANTIDADE) TOTAL"),
        QStringLiteral("                              FROM ORBIS_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("                              JOIN ORBIS_VEN.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                              JOIN ORBIS_PCP.FAMILIA_COMPOSICAO_PRODUTO FC ON FC.ID_GRUPO = PC.ID_GRUPO"),
        QStringLiteral("                             WHERE FC.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                               AND LE.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                             GROUP BY LE.SEQUENCIAL_PRODUTO) X), 0)"),
        QStringLiteral("             + NVL((SELECT SUM(LE.QUANTIDADE) FROM ORBIS_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("                     WHERE LE.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                       AND EXISTS (SELECT 1 FROM ORBIS_PCP.FAMILIA_COMPOSICAO_PRODUTO FC"),
        QStringLiteral("                                    WHERE FC.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                                      AND FC.ID_GRUPO = P.ID_GRUPO)), 0)"),
        QStringLiteral("               PECAS_COMPOSICAO"),
        QStringLiteral("          FROM ORBIS_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("          JOIN ORBIS_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("          JOIN ORBIS_VEN.PRODUTO P ON P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("          LEFT JOIN ORBIS_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"),
        QStringLiteral("         WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP) C"),
    };
}
