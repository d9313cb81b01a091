#include "ConsultasPeso.h"

#include "TQuery.h"

namespace {
// The outer box: the item's own order tare when it has one, else the packaging's weight.
const QString kPesoEmbalagem =
    QStringLiteral("NVL(DECODE(NVL(I.TARA_ORDEM_PRODUCAO, 0), 0, E.PESO, I.TARA_ORDEM_PRODUCAO), 0)");
} // namespace

namespace ConsultasPeso {

QStringList Tara()
{
    return {
        QStringLiteral("SELECT NVL(E.UTILIZA_EMBALAGEM_PLASTICA, 0) UTILIZA_EMBALAGEM_PLASTICA,"),
        QStringLiteral("       NVL(E.PESO_EMBALAGEM_PLASTICA, 0) PESO_EMBALAGEM_PLASTICA,"),
        QStringLiteral("       ") + kPesoEmbalagem + QStringLiteral(" PESO_EMBALAGEM,"),
        QStringLiteral("       NVL(I.TARA_EMBALAGEM, 0) + NVL(I.TARA_ORDEM_PRODUCAO, 0) TARA_EMBALAGEM_PRG,"),
        QStringLiteral("       NVL(I.TARA_EMBALAGEM,"),
        QStringLiteral("           ORBIS_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :p_qtd_pc, 1, NVL(I.TARA_ORDEM_PRODUCAO, 0))"),
        QStringLiteral("           - ") + kPesoEmbalagem + QStringLiteral(") TARA_EMBALAGEM,"),
        QStringLiteral("       ORBIS_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :p_qtd_pc, 1, 0) TARA_TOTAL,"),
        QStringLiteral("       E.QUANTIDADE_EMBALAGEM, E.EMBALAGEM_INDIVIDUAL, E.EMBALAGEM_COLETIVA"),
        QStringLiteral("  FROM ORBIS_VEN.PRODUTO P"),
        QStringLiteral("  LEFT JOIN ORBIS_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                                      AND I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp"),
        QStringLiteral(" WHERE P.CODIGO_PRODUTO = :codigo_produto"),
    };
}

TLinhaTara LerLinhaTara(TQuery& q)
{
    TLinhaTara linha;
    linha.utiliza_embalagem_plastica = q.FieldByName(QStringLiteral("UTILIZA_EMBALAGEM_PLASTICA")).AsFloat();
    linha.peso_embalagem_plastica = q.FieldByName(QStringLiteral("PESO_EMBALAGEM_PLASTICA")).AsFloat();
    linha.peso_embalagem = q.FieldByName(QStringLiteral("PESO_EMBALAGEM")).AsFloat();
    linha.tara_embalagem_prg = q.FieldByName(QStringLiteral("TARA_EMBALAGEM_PRG")).AsFloat();
    linha.tara_embalagem = q.FieldByName(QStringLiteral("TARA_EMBALAGEM")).AsFloat();
    linha.tara_total = q.FieldByName(QStringLiteral("TARA_TOTAL")).AsFloat();
    return linha;
}

} // namespace ConsultasPeso
