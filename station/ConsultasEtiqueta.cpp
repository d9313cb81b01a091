#include "ConsultasEtiqueta.h"

namespace ConsultasEtiqueta {

QStringList LayoutOrdem()
{
    return {
        QStringLiteral("SELECT DECODE(:layout_reprocesso, 'S', I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_EXP) ID_LAYOUT_EXP,"),
        QStringLiteral("       I.ID_IDIOMA, I.ID_LAYOUT_EXP_REPROCESSO, L.ATIVO"),
        QStringLiteral("  FROM ORBIS_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORBIS_VEN.LAYOUT_EXP L"),
        QStringLiteral("    ON L.ID_LAYOUT_EXP = DECODE(:layout_reprocesso, 'S', I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_EXP)"),
        QStringLiteral(" WHERE P.CODIGO_PRODUTO = :codigo_produto AND I.ID_TABELA_PCP = :id_tabela_pcp"),
        QStringLiteral(" ORDER BY I.ID_ITEM_TABELA_PCP"),
    };
}

QStringList Layout()
{
    return {
        QStringLiteral("SELECT M.ID_LAYOUT_EXP, L.ID_IDIOMA, L.ATIVO"),
        QStringLiteral("  FROM ORBIS_VEN.PRODUTO P"),
        QStringLiteral("  JOIN ORBIS_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("  JOIN ORBIS_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"),
        QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
    };
}

} // namespace ConsultasEtiqueta
