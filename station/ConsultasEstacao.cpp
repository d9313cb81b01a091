/*
 * Builds the SQL text behind the station's lines, scales, labels, audit rows and error table;
 * nothing is executed here. The functions returning a QStringList give one statement as pieces in
 * order, and the caller supplies the binds by name. Fragments shared by several statements sit in
 * the unnamed namespace and rely on fixed table aliases, so a statement that uses one must declare
 * the same aliases. The audit table ties many of them together: InsereProducaoAutomatica writes
 * the rows that MainTable, ContadoresPeriodo and CaixaUtilizada read back, and
 * SegundaLinhaDeSucesso recognises the error when its success index rejects a row.
 */
#include "ConsultasEstacao.h"

#include "EDatabaseError.h"
#include "TextosErro.h"

namespace {
// Empresa joins this list by UNION to a row of constants, and UNION pairs columns by position. A
// column added, removed or moved here needs the same change in that row. The table must have the
// alias L.
const QString kColunasLinha = QStringLiteral(
    "L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.CODIGO_ALMOXARIFADO_PRODUCAO, "
    "L.FORNECEDOR_ESTEIRA_AUTOMAT, L.UTILIZA_ESTEIRA_AUTOMATIZADA, L.ID_LAYOUT_PRE_ETQ_PRODUTO, "
    "L.ID_LAYOUT_PRE_ETQ_QUANTIDADE, L.TIPO_PROCESSO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ, "
    "L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS, "
    "L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.IDENTIFICA_PRODUTO_PRODUZIR, "
    "L.PERMITE_ALT_DT_IMPRES_SD_PRD, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, L.ID_LAYOUT_PRE_ETQ_ERRO, "
    "L.IMPRIME_ETIQUETA_ERRO, L.TIMEOUT_PESAGEM, L.HOST_AUTOMATIZACAO, L.PORT_AUTOMATIZACAO");

// Starts with AND, so it must follow an existing WHERE on a table with alias L. It tests the line
// and its company, not whether the line is assigned to the user: Empresa and
// ValidaTodasLinhasAplipack add that test with their own EXISTS.
const QString kLinhaDoUsuario = QStringLiteral(
    "   AND L.ATIVA = 1\n"
    "   AND L.UTILIZA_ESTEIRA_AUTOMATIZADA = 1\n"
    "   AND L.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM ORBIS.EMPRESAS_PERMITIDAS E)");

// The station's audit rows of a period (:data_inicio to :data_fim) and line (:id_linha_producao,
// 0 all). A half-open range on DATA_CRIACAO so the (DATA_CRIACAO, ID_LINHA_PRODUCAO) index serves
// it; TRUNC(DATA_CRIACAO) = :dia would read every row ever recorded.
const QString kAuditoriaDoPeriodo = QStringLiteral(
    "   AND A.DATA_CRIACAO >= :data_inicio AND A.DATA_CRIACAO < :data_fim\n"
    "   AND (:id_linha_producao = 0 OR A.ID_LINHA_PRODUCAO = :id_linha_producao)\n"
    "   AND A.ORIGEM_AUTOMATICA = 1");

const QString kItensEstacao = QStringLiteral(
    "ORBIS_PCP.PARAMETRO_BALANCA_ITEM X, ORBIS_PCP.PARAMETRO_BALANCA PX\n"
    " WHERE X.ID_PARAMETRO_BALANCA = PX.ID_PARAMETRO_BALANCA\n"
    "   AND PX.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(PX.ESTACAO) = :NOME_ESTACAO");
} // namespace

namespace ConsultasEstacao {

QStringList Empresa()
{
    return {
        QStringLiteral("SELECT 0 ID_LINHA_PRODUCAO, 1 CODIGO_EMPRESA, 'TODAS' DESCRICAO, NULL CODIGO_ALMOXARIFADO_PRODUCAO,"),
        QStringLiteral("       NULL FORNECEDOR_ESTEIRA_AUTOMAT, 1 UTILIZA_ESTEIRA_AUTOMATIZADA, NULL ID_LAYOUT_PRE_ETQ_PRODUTO,"),
        QStringLiteral("       NULL ID_LAYOUT_PRE_ETQ_QUANTIDADE, NULL TIPO_PROCESSO, NULL CODIGO_FABRICA, NULL DESATIVAR_CONTROLE_PC_PRODUZ,"),
        QStringLiteral("       NULL PERMITE_SELECIONAR_OP, NULL LOTE_ABATE_ETIQUETA_OP_DESTINO, NULL INFORMAR_QTDE_PECAS,"),
        QStringLiteral("       NULL POSSUI_ETAPAS_PRODUCAO, NULL LOCALIZA_OP_SAID_PROD_CODBARRA, NULL IDENTIFICA_PRODUTO_PRODUZIR,"),
        QStringLiteral("       NULL PERMITE_ALT_DT_IMPRES_SD_PRD, NULL ID_LAYOUT_ETQ_ENTRADA_DESOSSA, NULL ID_LAYOUT_PRE_ETQ_ERRO,"),
        QStringLiteral("       1 IMPRIME_ETIQUETA_ERRO, 7000 TIMEOUT_PESAGEM, NULL HOST_AUTOMATIZACAO, NULL PORT_AUTOMATIZACAO"),
        QStringLiteral("  FROM DUAL"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT ") + kColunasLinha,
        QStringLiteral("  FROM ORBIS_PCP.LINHA_PRODUCAO L"),
        QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ORBIS_PCP.USUARIO_LINHA_PRODUCAO U"),
        QStringLiteral("                WHERE U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO AND U.USUARIO = TRIM(USER))"),
        kLinhaDoUsuario,
        QStringLiteral(" ORDER BY 3"),
    };
}

// Reads one line with the same columns as Empresa. A line that is inactive, not automated or of a
// company outside the permitted ones gives no row, even when its id exists.
QStringList LinhaProducao()
{
    return {
        QStringLiteral("SELECT ") + kColunasLinha,
        QStringLiteral("  FROM ORBIS_PCP.LINHA_PRODUCAO L, ORBIS_PCP.USUARIO_LINHA_PRODUCAO U"),
        QStringLiteral(" WHERE L.ID_LINHA_PRODUCAO = :id_linha_producao"),
        QStringLiteral("   AND U.USUARIO = TRIM(USER)"),
        kLinhaDoUsuario,
    };
}

// The station's default scale, with INDICE as its zero-based position among the station's distinct
// connections. Items with a PORTA come first, ranked by it; those without one follow, ranked by
// IP_PORTA and then IP. With ports P1 and P3 and two network scales on 4001 and 4002, the indexes
// are 0, 1, 2 and 3: the scale on 4002 counts two ports plus one smaller network pair. Items
// sharing a connection share an index, and the NVL calls keep null addresses comparable.
QStringList Balanca()
{
    return {
        QStringLiteral("SELECT B.DESCRICAO_BALANCA, B.ID_BALANCA, I.ID_PARAMETRO_BALANCA_ITEM, I.PORTA, I.ID_PARAMETRO_BALANCA,"),
        QStringLiteral("       CASE WHEN I.PORTA IS NOT NULL"),
        QStringLiteral("            THEN (SELECT COUNT(DISTINCT X.PORTA) FROM ") + kItensEstacao + QStringLiteral(" AND X.PORTA < I.PORTA)"),
        QStringLiteral("            ELSE (SELECT COUNT(DISTINCT X.PORTA) FROM ") + kItensEstacao + QStringLiteral(")"),
        QStringLiteral("               + (SELECT COUNT(DISTINCT NVL(X.IP, ' ') || ':' || NVL(TO_CHAR(X.IP_PORTA), ' ')) FROM ") + kItensEstacao,
        QStringLiteral("                     AND X.PORTA IS NULL"),
        QStringLiteral("                     AND (NVL(X.IP_PORTA, -1) < NVL(I.IP_PORTA, -1)"),
        QStringLiteral("                          OR (NVL(X.IP_PORTA, -1) = NVL(I.IP_PORTA, -1) AND NVL(X.IP, ' ') < NVL(I.IP, ' '))))"),
        QStringLiteral("       END INDICE,"),
        QStringLiteral("       I.PADRAO, P.CODIGO_EMPRESA, B.NOME_MODELO_BALANCA"),
        QStringLiteral("  FROM ORBIS_PCP.PARAMETRO_BALANCA P, ORBIS_PCP.PARAMETRO_BALANCA_ITEM I, ORBIS_PCP.BALANCA B"),
        QStringLiteral(" WHERE I.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA"),
        QStringLiteral("   AND B.ID_BALANCA = I.ID_BALANCA"),
        QStringLiteral("   AND I.PADRAO = 1"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(P.ESTACAO) = :NOME_ESTACAO"),
        QStringLiteral(" ORDER BY I.PADRAO DESC"),
    };
}

// One row per distinct PORTA, represented by its lowest item id; items without a PORTA are left
// out. INDICE counts the smaller distinct ports, so for a station with a single parameter set it
// agrees with the index Balanca gives the same port.
QStringList ListaBalanca()
{
    return {
        QStringLiteral("SELECT (SELECT COUNT(DISTINCT Y.PORTA) FROM ORBIS_PCP.PARAMETRO_BALANCA_ITEM Y"),
        QStringLiteral("         WHERE Y.ID_PARAMETRO_BALANCA = MIN(X.ID_PARAMETRO_BALANCA) AND Y.PORTA < X.PORTA) INDICE,"),
        QStringLiteral("       X.PORTA, MIN(X.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM"),
        QStringLiteral("  FROM ") + kItensEstacao,
        QStringLiteral("   AND X.PORTA IS NOT NULL"),
        QStringLiteral(" GROUP BY X.PORTA"),
        QStringLiteral(" ORDER BY X.PORTA"),
    };
}

// The first half lists audit rows whose label exists, the second those whose label is null or
// unknown, padded with NULLs to the same twelve columns. No row can be in both, so UNION ALL
// suffices. The tare is the product's unless that is null or zero, then the entry's: a net 20 with
// product tare 0 and entry tare 1.5 shows PESO 21.5. Without an entry PESO is null, while
// PESO_LIQUIDO falls back to the label's weight. WHERE 1 = 1 gives the period fragment, which
// begins with AND, something to follow.
QStringList MainTable()
{
    return {
        QStringLiteral("SELECT A.ID_PRODUCAO_AUTOMATICA, TO_CHAR(A.ID_PRE_ETIQUETA) ID_PRE_ETIQUETA, A.DATA_CRIACAO,"),
        QStringLiteral("       A.MENSAGEM_ERRO MENSAGEM, NVL(LE.ID_TABELA_PCP, A.ID_TABELA_PCP) OP, LE.NUMERO_CAIXA,"),
        QStringLiteral("       DECODE(NVL(PR.TARA_PRODUCAO, 0), 0, LE.TARA_TOTAL, PR.TARA_PRODUCAO) TARA,"),
        QStringLiteral("       LE.PESO + DECODE(NVL(PR.TARA_PRODUCAO, 0), 0, LE.TARA_TOTAL, PR.TARA_PRODUCAO) PESO,"),
        QStringLiteral("       NVL(LE.PESO, PE.PESO_LIQUIDO) PESO_LIQUIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCPRODUTO,"),
        QStringLiteral("       LE.QUANTIDADE QTD_PECAS"),
        QStringLiteral("  FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A"),
        QStringLiteral("  JOIN ORBIS_PCP.PRE_ETIQUETA PE ON PE.ID_PRE_ETIQUETA = A.ID_PRE_ETIQUETA"),
        QStringLiteral("  JOIN ORBIS_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PE.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA"),
        QStringLiteral(" WHERE 1 = 1"),
        kAuditoriaDoPeriodo,
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT A.ID_PRODUCAO_AUTOMATICA, TO_CHAR(A.ID_PRE_ETIQUETA), A.DATA_CRIACAO, A.MENSAGEM_ERRO,"),
        QStringLiteral("       A.ID_TABELA_PCP, NULL, NULL, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("  FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A"),
        QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ORBIS_PCP.PRE_ETIQUETA PE WHERE PE.ID_PRE_ETIQUETA = A.ID_PRE_ETIQUETA)"),
        kAuditoriaDoPeriodo,
        // Newest first. Ordering by the creation time before the id lets both halves come in the
        // order of the (DATA_CRIACAO, ID_PRODUCAO_AUTOMATICA) index, so a refresh reads only the
        // rows it shows instead of sorting the whole day; ids follow creation time, so the order
        // is the id order.
        QStringLiteral(" ORDER BY 3 DESC, 1 DESC"),
    };
}

// One row per shift, each repeating the server time and the start of the day. The outer join keeps
// a company without shifts as a single row whose shift columns are null, so a returned row does
// not prove that a shift exists.
QStringList TurnosEmpresa()
{
    return {
        QStringLiteral("SELECT SYSDATE DATA_SERVIDOR, P.HORA_INICIO_DIA, T.DESCRICAO, T.HORA_INICIO, T.HORA_FIM"),
        QStringLiteral("  FROM ORBIS_PCP.PARAMETROS P"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.TURNO T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :codigo_empresa"),
        QStringLiteral(" ORDER BY T.HORA_INICIO"),
    };
}

// Groups the period's audit rows by message. QUANTIDADE counts rows, while ENTRADAS counts
// distinct entries and ignores rows without one. Two ERROR_9992 rows of entry 50 give one group
// with SEM_ETIQUETA 50, QUANTIDADE 2 and ENTRADAS 1; for other messages SEM_ETIQUETA is null and
// does not split the group.
QStringList ContadoresPeriodo()
{
    // Coded messages are cut to 'ERROR_' and the four characters after it, so 'ERROR_0012 abc' and
    // 'ERROR_0012 xyz' count together. Other messages are grouped by their whole text.
    const QString codigo = QStringLiteral(
        "CASE WHEN SUBSTR(A.MENSAGEM_ERRO, 1, 6) = 'ERROR_' THEN SUBSTR(A.MENSAGEM_ERRO, 1, 10) ELSE A.MENSAGEM_ERRO END");
    // The entries whose label did not come out are listed, so that rows of one entry counted in
    // two reads make one entry.
    const QString semEtiqueta =
        QStringLiteral("CASE WHEN SUBSTR(A.MENSAGEM_ERRO, 1, 10) = 'ERROR_9992' THEN A.ID_LOTE_ENTRADA END");
    return {
        QStringLiteral("SELECT ") + codigo + QStringLiteral(" MENSAGEM, ") + semEtiqueta + QStringLiteral(" SEM_ETIQUETA,"),
        QStringLiteral("       COUNT(*) QUANTIDADE, COUNT(DISTINCT A.ID_LOTE_ENTRADA) ENTRADAS"),
        QStringLiteral("  FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A"),
        QStringLiteral(" WHERE 1 = 1"),
        kAuditoriaDoPeriodo,
        QStringLiteral(" GROUP BY ") + codigo + QStringLiteral(", ") + semEtiqueta,
    };
}

// Lists the lines with their host and port; it checks nothing itself. EXISTS keeps a line to one
// row even if the user is assigned to it more than once, and the supplier text must match in
// letter case.
QStringList ValidaTodasLinhasAplipack()
{
    return {
        QStringLiteral("SELECT L.ID_LINHA_PRODUCAO, L.HOST_AUTOMATIZACAO, L.PORT_AUTOMATIZACAO"),
        QStringLiteral("  FROM ORBIS_PCP.LINHA_PRODUCAO L"),
        QStringLiteral(" WHERE L.FORNECEDOR_ESTEIRA_AUTOMAT = 'Aplipack'"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM ORBIS_PCP.USUARIO_LINHA_PRODUCAO U"),
        QStringLiteral("                WHERE U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO AND U.USUARIO = TRIM(USER))"),
        kLinhaDoUsuario,
    };
}

// The company must be in both PARAMETROS and EMPRESA, or no row comes back. Its label-number
// settings are optional: without them IMPRIME_EMPRESA is null.
QStringList Parametros()
{
    return {
        QStringLiteral("SELECT P.PRODUCAO, P.HORA_INICIO_DIA, P.INFORMAR_LAYOUT_REPROCESSO,"),
        QStringLiteral("       P.REPROCESSAMENTO, P.RECLASSIFICACAO, P.TARA_CARRETILHA, P.TARA_GANCHEIRA, N.IMPRIME_EMPRESA, E.SIF,"),
        // The server's clock as of this reading: the production day and the transaction time
        // both come from this one value, so they never straddle a minute.
        QStringLiteral("       SYSDATE DATA_SERVIDOR"),
        QStringLiteral("  FROM ORBIS_PCP.PARAMETROS P"),
        QStringLiteral("  JOIN ORBIS_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA N ON N.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :codigo_empresa"),
    };
}

// Selects P.*, so the result's columns follow the table. As with the scales, :NOME_ESTACAO must
// already be in upper case.
QStringList ParametrosProducao()
{
    return {
        QStringLiteral("SELECT P.* FROM ORBIS_PCP.PARAMETRO_BALANCA P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(P.ESTACAO) = :NOME_ESTACAO"),
    };
}

// The line's processes with PESAGEM_SAIDA 'M', in sequence. POSSUI_PROCESSO_IRMAO is a count, not
// a flag, and includes the process itself: 1 means no sibling, 2 or more means another process of
// the line shares its AGRUPAR. The count also takes in processes with another PESAGEM_SAIDA, and
// is 0 when AGRUPAR is null.
QStringList Processo()
{
    return {
        QStringLiteral("SELECT LP.ID_PROCESSO, PR.CODIGO_ALMOXARIFADO, PR.AGRUPAR,"),
        QStringLiteral("       (SELECT COUNT(*) FROM ORBIS_PCP.LINHA_PRODUCAO_PROCESSO L2, ORBIS_PCP.PROCESSO P2"),
        QStringLiteral("         WHERE L2.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO AND P2.ID_PROCESSO = L2.ID_PROCESSO"),
        QStringLiteral("           AND P2.AGRUPAR = PR.AGRUPAR) POSSUI_PROCESSO_IRMAO"),
        QStringLiteral("  FROM ORBIS_PCP.LINHA_PRODUCAO_PROCESSO LP, ORBIS_PCP.PROCESSO PR"),
        QStringLiteral(" WHERE PR.ID_PROCESSO = LP.ID_PROCESSO"),
        QStringLiteral("   AND LP.PESAGEM_SAIDA = 'M'"),
        QStringLiteral("   AND LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral(" ORDER BY LP.SEQUENCIA"),
    };
}

// Any row means the label already produced an entry. Audit rows of attempts without an entry have
// a null ID_LOTE_ENTRADA and do not mark the label as used.
QStringList CaixaUtilizada()
{
    return {
        QStringLiteral("SELECT ID_LOTE_ENTRADA FROM ORBIS_PCP.PRODUCAO_AUTOMATICA"),
        QStringLiteral(" WHERE ID_PRE_ETIQUETA = :id_pre_etiqueta AND ID_LOTE_ENTRADA IS NOT NULL"),
    };
}

// FOR UPDATE holds the label's row until the transaction ends, so a second transaction locking the
// same label waits. Checks and inserts that depend on the label stay protected only while they run
// in that transaction. An unknown label returns no row and locks nothing.
QStringList PreEtiquetaBloqueada()
{
    return {
        QStringLiteral("SELECT AMOSTRA, DATA_COLETA_AMOSTRA FROM ORBIS_PCP.PRE_ETIQUETA"),
        QStringLiteral(" WHERE ID_PRE_ETIQUETA = :id_pre_etiqueta FOR UPDATE"),
    };
}

// Both tests are needed: server code 1 is raised for any unique constraint, such as a repeated
// key, and only the index name singles out a second success row. Renaming the index in the schema
// would make this return false.
bool SegundaLinhaDeSucesso(const EDatabaseError& erro)
{
    // ORA-00001 names the unique index of the success rows (the plant's schema).
    return erro.serverCode() == 1
        && erro.message().contains(QStringLiteral("UK_PRODUCAO_AUTOMATICA_SUCESSO"), Qt::CaseInsensitive);
}

// Finds a label by number and takes the company from its line, so a label without a matching line
// gives no row.
QStringList PreEtiqueta()
{
    return {
        QStringLiteral("SELECT PE.ID_PRE_ETIQUETA, PE.ID_LINHA_PRODUCAO, PE.AMOSTRA, PE.DATA_COLETA_AMOSTRA, L.CODIGO_EMPRESA"),
        QStringLiteral("  FROM ORBIS_PCP.PRE_ETIQUETA PE, ORBIS_PCP.LINHA_PRODUCAO L"),
        QStringLiteral(" WHERE L.ID_LINHA_PRODUCAO = PE.ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND PE.ID_PRE_ETIQUETA = :id_pre_etiqueta"),
    };
}

// The label number is bound as text, and text that is not a number makes the whole insert fail.
// The production day must be written as DD/MM/YYYY. DATA_CRIACAO is the server's clock and is what
// the period queries filter on. They also require ORIGEM_AUTOMATICA = 1, which is not in this
// column list, so its value comes from the database.
QStringList InsereProducaoAutomatica()
{
    return {
        QStringLiteral("INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA"),
        QStringLiteral("  (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, STRING_PLC, ID_LOTE_ENTRADA, ID_TABELA_PCP,"),
        QStringLiteral("   MENSAGEM_ERRO, ID_PRE_ETIQUETA, DATA_PRODUCAO, DATA_CRIACAO, USUARIO_CRIACAO)"),
        QStringLiteral("VALUES (:id_producao_automatica, :id_linha_producao, :string_plc, :id_lote_entrada,"),
        QStringLiteral("   :id_tabela_pcp, :mensagem_erro, TO_NUMBER(:id_pre_etiqueta), TO_DATE(:data_producao, 'DD/MM/YYYY'),"),
        QStringLiteral("   SYSDATE, USER)"),
    };
}

// Looks a label up by ID_ALFA. Unlike PreEtiqueta it does not join the line, so it returns no
// company and also finds a label whose line is missing.
QStringList PreEtiquetaAlfa()
{
    return {
        QStringLiteral("SELECT ID_PRE_ETIQUETA, ID_LINHA_PRODUCAO, AMOSTRA, DATA_COLETA_AMOSTRA"),
        QStringLiteral("  FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_ALFA = :vIdAlfanumerico"),
    };
}

// Both sides are upper-cased here, so the station name may be bound in any letter case.
QStringList ParametrosPLC()
{
    return {
        QStringLiteral("SELECT P.PLC_COMUNICACAO, P.PLC_TAG_SERVER, P.PLC_TAG_IDENTIFICADOR, P.PLC_TAG_READ_ITEM1,"),
        QStringLiteral("       P.PLC_TAG_WRITE_ITEM1"),
        QStringLiteral("  FROM ORBIS_PCP.PARAMETRO_BALANCA P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :codigo_empresa AND UPPER(P.ESTACAO) = UPPER(:estacao)"),
    };
}

// Builds a query that returns the printed error codes as rows, one SELECT from DUAL per code.
// Codes without a printed description are skipped; if none has one, the list is empty and there is
// no statement to run.
QStringList TabelaErros()
{
    // Doubles each apostrophe so that it does not end the SQL literal: D'AGUA becomes 'D''AGUA'.
    // The text is taken by value because replace changes it in place.
    const auto literal = [](QString texto) { return QLatin1Char('\'') + texto.replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''); };
    QStringList linhas;
    for (const TextosErro::TCodigoErro& c : TextosErro::Codigos()) {
        if (c.descricaoImpressa.isEmpty())
            continue;
        // UNION ALL depends on whether a line was already added, not on the loop position, since
        // the first codes may be skipped. The four texts go through one arg call, which
        // substitutes them in a single pass, so a description containing "%2" is kept as it is.
        linhas << (linhas.isEmpty() ? QString() : QStringLiteral("UNION ALL "))
                + QStringLiteral("SELECT %1 CODIGO, %2 DESCRICAO, %3 LABEL1, %4 LABEL2 FROM DUAL")
                      .arg(literal(c.codigo), literal(c.descricaoImpressa), literal(c.label1), literal(c.label2));
    }
    return linhas;
}

} // namespace ConsultasEstacao
