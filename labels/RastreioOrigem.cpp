#include "RastreioOrigem.h"

#include "TQuery.h"

TRastreioOrigem CarregarRastreioOrigem(const QString& dataBaseName, double idRastreioOrigem)
{
    TQuery q(dataBaseName);
    q.SQL() << QStringLiteral("SELECT RP.ID_RECEPCAO_PRODUTO, RP.DATA_RECEBIMENTO, R.ID_RASTREIO_ORIGEM,")
            << QStringLiteral("       NVL(SUM(CASE WHEN LE.ID_LINHA_RECEPCAO IS NOT NULL THEN LE.PESO END), 0) PESO_RECEPCIONADO,")
            << QStringLiteral("       NVL(SUM(CASE WHEN LE.ID_LINHA_RECEPCAO IS NULL AND LE.ID_TABELA_PCP IS NOT NULL")
            << QStringLiteral("                     AND LE.ID_LOTE_RETORNO IS NULL THEN LE.PESO END), 0) PESO_PRODUZIDO,")
            << QStringLiteral("       P.UNIDADE_MEDIDA")
            << QStringLiteral("  FROM ORBIS_PCP.RECEPCAO_ITEM_RASTREADO R")
            << QStringLiteral("  JOIN ORBIS_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO")
            << QStringLiteral("  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO")
            << QStringLiteral("  LEFT JOIN ORBIS_PCP.LOTE_ENTRADA LE ON LE.ID_RASTREIO_ORIGEM = R.ID_RASTREIO_ORIGEM")
            << QStringLiteral(" WHERE R.ID_RASTREIO_ORIGEM = :id_rastreio_origem")
            << QStringLiteral("   AND NVL(R.IGNORAR_RECEPCAO, 0) = 0")
            << QStringLiteral(" GROUP BY RP.ID_RECEPCAO_PRODUTO, RP.DATA_RECEBIMENTO, R.ID_RASTREIO_ORIGEM, P.UNIDADE_MEDIDA");
    q.ParamByName(QStringLiteral("id_rastreio_origem")).setAsFloat(idRastreioOrigem);
    q.Open();
    TRastreioOrigem rastreio;
    if (q.IsEmpty())
        return rastreio;
    rastreio.idOrdemRecebimento = q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).AsFloat();
    rastreio.dataRecebimento = q.FieldByName(QStringLiteral("DATA_RECEBIMENTO")).AsDateTime();
    rastreio.idRastreioOrigem = q.FieldByName(QStringLiteral("ID_RASTREIO_ORIGEM")).AsFloat();
    rastreio.pesoRecepcionado = q.FieldByName(QStringLiteral("PESO_RECEPCIONADO")).AsFloat();
    rastreio.pesoProduzido = q.FieldByName(QStringLiteral("PESO_PRODUZIDO")).AsFloat();
    rastreio.saldoProduzir = rastreio.pesoRecepcionado - rastreio.pesoProduzido;
    rastreio.unidadeMedida = q.FieldByName(QStringLiteral("UNIDADE_MEDIDA")).AsString();
    return rastreio;
}
