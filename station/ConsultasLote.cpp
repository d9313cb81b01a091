#include "ConsultasLote.h"

#include "TQuery.h"

namespace ConsultasLote {

QStringList DestinoOP()
{
    return {
        QStringLiteral("SELECT D.ID_DESTINO_ABATE, D.SIGLA, D.UTILIZA_SEPARACAO_LOTE, D.QTDE_MAXIMA_KG_LOTE, D.FORMATACAO_LOTE,"),
        QStringLiteral("       D.TEMPO_PARADA_LOTE, D.COLETA_PRIMEIRA_CAIXA_LOTE, D.COLETA_ALEATORIA_CAIXA_LOTE,"),
        QStringLiteral("       D.QTDE_CAIXA_COLETA_LOTE, D.COLETA_ULTIMA_CAIXA_LOTE, D.UTILIZA_COLETA_LOTE, T.ID_FAMILIA,"),
        QStringLiteral("       DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE_PRODUZIR, I.QUANTIDADE_PRODUZIR * P.PESO_LIQUIDO)"),
        QStringLiteral("         QUANTIDADE_PRODUZIR,"),
        QStringLiteral("       D.CONTROLE_LOTE_POR_OP"),
        QStringLiteral("  FROM ORBIS_PCP.TABELA_PCP T"),
        QStringLiteral("  JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORBIS_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("  JOIN ORBIS_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE T.ID_TABELA_PCP = :id_tabela_pcp AND I.SEQUENCIAL_PRODUTO = :sequencial_produto"),
        QStringLiteral(" ORDER BY I.PRIORIDADE_PRODUCAO, I.ID_ITEM_TABELA_PCP"),
    };
}

QStringList LoteSeparacao()
{
    return {
        QStringLiteral("SELECT L.ID_LOTE_SEPARACAO, L.CODIGO_EMPRESA, L.DATA_LOTE, L.SEQUENCIAL_PRODUTO, L.SEQUENCIA_LOTE,"),
        QStringLiteral("       L.PESO_LIMITE_LOTE, L.PESO_PRODUZIDO, L.TOTAL_AMOSTRAS, L.SITUACAO"),
        QStringLiteral("  FROM ORBIS_PCP.LOTE_SEPARACAO L"),
        QStringLiteral(" WHERE L.ID_LOTE_SEPARACAO = DECODE(:id_lote_separacao, 0,"),
        QStringLiteral("         (SELECT MAX(X.ID_LOTE_SEPARACAO) FROM ORBIS_PCP.LOTE_SEPARACAO X"),
        QStringLiteral("           WHERE X.DATA_LOTE = :data_producao AND X.SEQUENCIAL_PRODUTO = :sequencial_produto),"),
        QStringLiteral("         :id_lote_separacao)"),
    };
}

QStringList PreEtiquetaQtdAmostra()
{
    return {
        QStringLiteral("SELECT COUNT(CASE WHEN AMOSTRA = 'S' THEN 1 END) QTD_AMOSTRAS,"),
        QStringLiteral("       NVL(SUM(AMOSTRA_AUTOMATICA), 0) QTD_AMOSTRAS_AUTOMATICAS"),
        QStringLiteral("  FROM ORBIS_PCP.PRE_ETIQUETA"),
        QStringLiteral(" WHERE ID_LOTE_SEPARACAO = :id_lote_separacao"),
    };
}

QStringList PreEtiqueta()
{
    // The boxes of a lot are those of its production date, whatever the hour they were weighed
    // (a day that starts at 05:00 weighs yesterday's boxes after midnight). A box whose weight
    // is missing counts as none.
    return {
        QStringLiteral("SELECT P.ID_PRE_ETIQUETA, P.ID_LOTE_SEPARACAO, P.ID_TABELA_PCP, P.SEQUENCIAL_PRODUTO, P.PESO_LIQUIDO,"),
        QStringLiteral("       P.TARA, P.PECAS, P.DATA_CRIACAO, P.SEQUENCIA_ETIQUETA, P.AMOSTRA, P.AMOSTRA_AUTOMATICA,"),
        QStringLiteral("       P.USER_SEPARACAO_AMOSTRA, P.DATA_SEPARACAO_AMOSTRA, P.DATA_COLETA_AMOSTRA, P.ULTIMA_ETIQUETA_LOTE,"),
        QStringLiteral("       L.DATA_LOTE, L.SEQUENCIA_LOTE, D.QTDE_MAXIMA_KG_LOTE, D.QTDE_CAIXA_COLETA_LOTE,"),
        QStringLiteral("       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, TO_CHAR(P.DATA_CRIACAO, 'HH24:MI:SS') HORA_CRIACAO,"),
        QStringLiteral("       DECODE(P.AMOSTRA, 'S', 'Pesagem Selecionada para Amostra') DESCRICAO_AMOSTRA,"),
        QStringLiteral("       LPAD(PR.CODIGO_PRODUTO, 9, '0') || LPAD(P.ID_PRE_ETIQUETA, 10, '0') ETIQUETA,"),
        QStringLiteral("       ORBIS_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(L.DATA_LOTE, PR.CODIGO_PRODUTO, L.SEQUENCIA_LOTE,"),
        QStringLiteral("                                                  D.FORMATACAO_LOTE) ETIQUETA_LOTE,"),
        QStringLiteral("       SUM(NVL(P.PESO_LIQUIDO, 0)) OVER (PARTITION BY P.ID_LOTE_SEPARACAO) TOTAL_PESO_LIQUIDO,"),
        QStringLiteral("       MAX(P.SEQUENCIA_ETIQUETA) OVER (PARTITION BY P.ID_LOTE_SEPARACAO) ULTIMA_SEQUENCIA,"),
        QStringLiteral("       SUM(NVL(P.AMOSTRA_AUTOMATICA, 0)) OVER (PARTITION BY P.ID_LOTE_SEPARACAO) TOTAL_AMOSTRA_AUTOMATICA,"),
        QStringLiteral("       ROUND(SUM(NVL(P.PESO_LIQUIDO, 0)) OVER (PARTITION BY P.ID_LOTE_SEPARACAO)"),
        QStringLiteral("             / COUNT(*) OVER (PARTITION BY P.ID_LOTE_SEPARACAO), 2) MEDIA_PESO_LIQUIDO"),
        QStringLiteral("  FROM ORBIS_PCP.PRE_ETIQUETA P"),
        QStringLiteral("  JOIN ORBIS_PCP.LOTE_SEPARACAO L ON L.ID_LOTE_SEPARACAO = P.ID_LOTE_SEPARACAO"),
        QStringLiteral("  JOIN ORBIS_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORBIS_PEC.DESTINO_ABATE D"),
        QStringLiteral("    ON D.ID_DESTINO_ABATE = (SELECT MIN(OV.ID_DESTINO_ABATE)"),
        QStringLiteral("                               FROM ORBIS_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("                               JOIN ORBIS_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("                              WHERE I.ID_TABELA_PCP = P.ID_TABELA_PCP"),
        QStringLiteral("                                AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)"),
        QStringLiteral(" WHERE (:SEQUENCIAL_PRODUTO = 0 OR P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"),
        QStringLiteral("   AND (:ID_PRE_ETIQUETA = 0 OR P.ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA)"),
        QStringLiteral("   AND (:ID_TABELA_PCP = 0 OR P.ID_TABELA_PCP = :ID_TABELA_PCP)"),
        QStringLiteral("   AND (:DATA_PRODUCAO IS NULL OR L.DATA_LOTE = :DATA_PRODUCAO)"),
        QStringLiteral(" ORDER BY L.SEQUENCIA_LOTE DESC, P.SEQUENCIA_ETIQUETA DESC"),
    };
}

QStringList LoteDaPreEtiqueta()
{
    return {
        QStringLiteral("SELECT P.ID_LOTE_SEPARACAO, P.ID_TABELA_PCP FROM ORBIS_PCP.PRE_ETIQUETA P"),
        QStringLiteral("  JOIN ORBIS_PCP.LOTE_SEPARACAO L ON L.ID_LOTE_SEPARACAO = P.ID_LOTE_SEPARACAO"),
        QStringLiteral(" WHERE P.ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA AND P.ID_TABELA_PCP IS NOT NULL"),
    };
}

QStringList BuscaOPAtiva()
{
    return {
        QStringLiteral("SELECT O.ID_TABELA_PCP, O.ID_TABELA_PCP OP, O.DESCRICAO, O.PRIORIDADE, H.DATA_FECHAMENTO,"),
        QStringLiteral("       H.USUARIO_FECHAMENTO, H.DATA_ENCERRAMENTO, O.SITUACAO_OP, O.QUANTIDADE_PRODUZIR, O.PROGRAMADO_OP,"),
        QStringLiteral("       O.QTDE_MAXIMA_KG_LOTE, O.PESO_LIQUIDO, O.QTDE_MAXIMA_KG_LOTE - O.PESO_LIQUIDO RESTANTE"),
        QStringLiteral("  FROM (SELECT T.ID_TABELA_PCP, T.DESCRICAO, T.PRIORIDADE, T.SITUACAO SITUACAO_OP,"),
        QStringLiteral("               I.QUANTIDADE_PRODUZIR,"),
        QStringLiteral("               DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE_PRODUZIR, I.QUANTIDADE_PRODUZIR * PR.PESO_LIQUIDO)"),
        QStringLiteral("                 PROGRAMADO_OP,"),
        QStringLiteral("               D.QTDE_MAXIMA_KG_LOTE,"),
        QStringLiteral("               NVL((SELECT SUM(PE.PESO_LIQUIDO) FROM ORBIS_PCP.PRE_ETIQUETA PE"),
        QStringLiteral("                     WHERE PE.ID_TABELA_PCP = T.ID_TABELA_PCP AND PE.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                       AND PE.ID_LOTE_SEPARACAO IS NOT NULL), 0) PESO_LIQUIDO"),
        QStringLiteral("          FROM ORBIS_PCP.TABELA_PCP T"),
        QStringLiteral("          JOIN ORBIS_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("          JOIN ORBIS_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("          JOIN ORBIS_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("          JOIN ORBIS_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral("         WHERE I.SEQUENCIAL_PRODUTO = :sequencial_produto AND T.ID_LINHA_PRODUCAO = :id_linha_producao"),
        QStringLiteral("           AND OV.ID_DESTINO_ABATE = :id_destino_abate AND T.DATA_PROGRAMACAO = :data_producao"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM ORBIS_PCP.PRE_ETIQUETA U"),
        QStringLiteral("                            WHERE U.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                              AND U.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                              AND U.ULTIMA_ETIQUETA_LOTE = 1)) O"),
        QStringLiteral("  LEFT JOIN ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP H ON H.ID_TABELA_PCP = O.ID_TABELA_PCP"),
        QStringLiteral(" ORDER BY O.PRIORIDADE, O.ID_TABELA_PCP, H.ID_HISTORICO_HORAS_TABELA_PCP"),
    };
}

QStringList InsereLoteSeparacao()
{
    return {
        QStringLiteral("INSERT INTO ORBIS_PCP.LOTE_SEPARACAO (ID_LOTE_SEPARACAO, CODIGO_EMPRESA, DATA_LOTE, SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       SEQUENCIA_LOTE, PESO_LIMITE_LOTE, PESO_PRODUZIDO, TOTAL_AMOSTRAS, SITUACAO)"),
        QStringLiteral("VALUES (:ID_LOTE_SEPARACAO, :CODIGO_EMPRESA, :DATA_LOTE, :SEQUENCIAL_PRODUTO, :SEQUENCIA_LOTE,"),
        QStringLiteral("        :PESO_LIMITE_LOTE, :PESO_PRODUZIDO, :TOTAL_AMOSTRAS, :SITUACAO)"),
    };
}

QStringList AlteraPreEtiqueta()
{
    return {
        QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA"),
        QStringLiteral("   SET PESO_LIQUIDO = :PESO_LIQUIDO, TARA = :TARA, PECAS = :PECAS, ID_LOTE_SEPARACAO = :ID_LOTE_SEPARACAO,"),
        QStringLiteral("       DATA_CRIACAO = :DATA_CRIACAO, SEQUENCIA_ETIQUETA = :SEQUENCIA_ETIQUETA, AMOSTRA = :AMOSTRA,"),
        QStringLiteral("       AMOSTRA_AUTOMATICA = :AMOSTRA_AUTOMATICA, USER_SEPARACAO_AMOSTRA = :USER_SEPARACAO_AMOSTRA,"),
        QStringLiteral("       DATA_SEPARACAO_AMOSTRA = :DATA_SEPARACAO_AMOSTRA, ULTIMA_ETIQUETA_LOTE = :ULTIMA_ETIQUETA_LOTE,"),
        QStringLiteral("       ID_TABELA_PCP = :ID_TABELA_PCP"),
        QStringLiteral(" WHERE ID_PRE_ETIQUETA = :ID_PRE_ETIQUETA"),
    };
}

QStringList AtualizaLote()
{
    return {
        QStringLiteral("UPDATE ORBIS_PCP.LOTE_SEPARACAO SET PESO_PRODUZIDO = NVL(PESO_PRODUZIDO, 0) + :PESO, SITUACAO = :SITUACAO"),
        QStringLiteral(" WHERE ID_LOTE_SEPARACAO = :ID_LOTE_SEPARACAO"),
    };
}

QStringList FechaLote()
{
    return {QStringLiteral("UPDATE ORBIS_PCP.LOTE_SEPARACAO SET SITUACAO = 'F' WHERE ID_LOTE_SEPARACAO = :ID_LOTE_SEPARACAO")};
}

QStringList MaiorSequenciaLote()
{
    return {
        QStringLiteral("SELECT NVL(MAX(SEQUENCIA_LOTE), 0) MAIOR_SEQUENCIA_LOTE FROM ORBIS_PCP.LOTE_SEPARACAO"),
        QStringLiteral(" WHERE DATA_LOTE = :DATA_LOTE"),
    };
}

namespace {
std::optional<double> numeroOuNulo(TQuery& q, const char* coluna)
{
    TField campo = q.FieldByName(QString::fromLatin1(coluna));
    if (campo.IsNull())
        return std::nullopt;
    return campo.AsFloat();
}

int inteiro(TQuery& q, const char* coluna)
{
    return static_cast<int>(q.FieldByName(QString::fromLatin1(coluna)).AsFloat());
}

double numero(TQuery& q, const char* coluna)
{
    return q.FieldByName(QString::fromLatin1(coluna)).AsFloat();
}
} // namespace

TDestinoLote LerDestino(TQuery& q)
{
    TDestinoLote d;
    d.id_destino_abate = numero(q, "ID_DESTINO_ABATE");
    d.sigla = q.FieldByName(QStringLiteral("SIGLA")).AsString();
    d.utiliza_separacao_lote = inteiro(q, "UTILIZA_SEPARACAO_LOTE") == 1;
    d.qtde_maxima_kg_lote = numeroOuNulo(q, "QTDE_MAXIMA_KG_LOTE");
    d.tempo_parada_lote = numero(q, "TEMPO_PARADA_LOTE");
    d.controle_lote_por_op = inteiro(q, "CONTROLE_LOTE_POR_OP") == 1;
    d.utiliza_coleta_lote = inteiro(q, "UTILIZA_COLETA_LOTE") == 1;
    d.coleta_primeira_caixa_lote = inteiro(q, "COLETA_PRIMEIRA_CAIXA_LOTE");
    d.coleta_ultima_caixa_lote = inteiro(q, "COLETA_ULTIMA_CAIXA_LOTE");
    d.coleta_aleatoria_caixa_lote = inteiro(q, "COLETA_ALEATORIA_CAIXA_LOTE") == 1;
    d.qtde_caixa_coleta_lote = inteiro(q, "QTDE_CAIXA_COLETA_LOTE");
    d.quantidade_produzir = numeroOuNulo(q, "QUANTIDADE_PRODUZIR");
    return d;
}

TLoteAtual LerLote(TQuery& q)
{
    TLoteAtual l;
    l.id_lote_separacao = numero(q, "ID_LOTE_SEPARACAO");
    l.peso_limite_lote = numero(q, "PESO_LIMITE_LOTE");
    l.peso_produzido = numero(q, "PESO_PRODUZIDO");
    l.total_amostras = inteiro(q, "TOTAL_AMOSTRAS");
    l.situacao = q.FieldByName(QStringLiteral("SITUACAO")).AsString();
    return l;
}

TUltimaCaixaOrdem LerUltimaCaixa(TQuery& q)
{
    TUltimaCaixaOrdem r;
    r.id_lote_separacao = numero(q, "ID_LOTE_SEPARACAO");
    r.total_peso_liquido = numero(q, "TOTAL_PESO_LIQUIDO");
    r.ultima_sequencia = inteiro(q, "ULTIMA_SEQUENCIA");
    r.total_amostra_automatica = inteiro(q, "TOTAL_AMOSTRA_AUTOMATICA");
    r.media_peso_liquido = numero(q, "MEDIA_PESO_LIQUIDO");
    TField criacao = q.FieldByName(QStringLiteral("DATA_CRIACAO"));
    if (!criacao.IsNull())
        r.data_criacao = criacao.AsDateTime();
    return r;
}

} // namespace ConsultasLote
