#include "SeparationLots.h"

#include "Session.h"

QStringList separationLots(oracle::Session& session)
{
    oracle::Cursor rows = session.query(
        "SELECT L.SEQUENCIA_LOTE, P.DESCRICAO, TO_CHAR(L.DATA_LOTE, 'DD/MM/YYYY'), TO_CHAR(L.PESO_PRODUZIDO, 'FM999990D000'), "
        "TO_CHAR(L.PESO_LIMITE_LOTE, 'FM999990'), "
        "(SELECT COUNT(*) FROM ORBIS_PCP.PRE_ETIQUETA E WHERE E.ID_LOTE_SEPARACAO = L.ID_LOTE_SEPARACAO AND E.AMOSTRA = 'S'), "
        "L.TOTAL_AMOSTRAS, DECODE(L.SITUACAO, 'F', 'closed', 'open'), "
        "(SELECT COUNT(*) FROM ORBIS_PCP.PRE_ETIQUETA E WHERE E.ID_LOTE_SEPARACAO = L.ID_LOTE_SEPARACAO) "
        "FROM ORBIS_PCP.LOTE_SEPARACAO L JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
        "ORDER BY L.DATA_LOTE, L.SEQUENCIA_LOTE");
    QStringList lines;
    while (rows.next()) {
        const auto text = [&](int i) { return QString::fromStdString(rows.value(i).asText()); };
        lines << QStringLiteral("lot %1 of %2 (%3): %4 of %5 kg, %6 of %7 samples, %8, %9 boxes")
                     .arg(text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8));
    }
    return lines;
}
