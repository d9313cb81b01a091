/*
 * Builds the fixed set of thirty error rows that the report tests print, so they need no database.
 * The first ten rows are written out in full because each carries an example reading and the
 * identification that goes with it. The other twenty start as code and description pairs and are
 * appended after them with both example texts empty. Rows leave in the order they are written
 * here, and the tests compare the printed code column with that order. The number of rows matters
 * too: the tests expect them to fill exactly two pages.
 */
#pragma once
// The rows the station reads for the printed error table: ERROR_0001 to ERROR_0022 and
// ERROR_9992 to ERROR_9999 in table order (ERROR_0023 is never printed).
#include "RelatorioTabelaErros.h"

#include <vector>

inline std::vector<TLinhaTabelaErros> LinhasTabelaErrosTeste()
{
    // Shared by ERROR_0003 to ERROR_0010, whose example reading is the same: a full label and a
    // weight of 12345 g.
    const QString lido = QStringLiteral("CB1_Balanza = CCCCCCCCCSSSSSSSSSSTPP Peso = 12345g");
    // The same label and weight joined by a percent sign. ERROR_0006 and ERROR_0010 spell out
    // their own text instead: the first has no weight part, the second has 00 in place of PP.
    const QString identificacao = QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP%12345g");
    std::vector<TLinhaTabelaErros> linhas = {
        {QStringLiteral("ERROR_0001"), QStringLiteral("Não leitura de pré-etiqueta na balança"),
         QStringLiteral("CB1_Balanza = 0000000000000000000000 Peso = 12345g"),
         QStringLiteral("0000000000000000000000%12345g")},
        {QStringLiteral("ERROR_0002"), QStringLiteral("Não leitura de peso na balança"),
         QStringLiteral("CB1_Balanza = CCCCCCCCCSSSSSSSSSSTPP Peso = 00000g"),
         QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP%00000g")},
        {QStringLiteral("ERROR_0003"), QStringLiteral("Peso fora do range ou diferente com o primário"), lido,
         identificacao},
        {QStringLiteral("ERROR_0004"), QStringLiteral("Código não gerado no encaixotamento (Caixa não existe)"), lido,
         identificacao},
        {QStringLiteral("ERROR_0005"), QStringLiteral("Código com etiqueta de caixa gerada (Caixa já utilizada)"), lido,
         identificacao},
        {QStringLiteral("ERROR_0006"), QStringLiteral("Código sem ordem de produção"), lido,
         QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP")},
        {QStringLiteral("ERROR_0007"), QStringLiteral("Peso médio não coincide com pesagem"), lido, identificacao},
        {QStringLiteral("ERROR_0008"), QStringLiteral("Peso abaixo do permitido"), lido, identificacao},
        {QStringLiteral("ERROR_0009"), QStringLiteral("Peso acima do permitido"), lido, identificacao},
        {QStringLiteral("ERROR_0010"), QStringLiteral("ERROR_0010: Não leitura de quantidade de peças"), lido,
         QStringLiteral("CCCCCCCCCSSSSSSSSSST00%12345g")},
    };
    // Plain UTF-8 literals, since these rows have only two texts to give. The order continues that
    // of the list above, so a new code belongs at its place in the table, not at the end.
    const std::vector<std::pair<const char*, const char*>> semExemplo = {
        {"ERROR_0011", "Quantidade de peças abaixo do permitido"},
        {"ERROR_0012", "Quantidade de peças acima do permitido"},
        {"ERROR_0013", "Quantidade de OP acima do permitido"},
        {"ERROR_0014", "Linha de produção não está ativa ou não pertence a linha automática"},
        {"ERROR_0015", "Utilização de peso padrão fora do limite mínimo e máximo permitidos"},
        {"ERROR_0016", "Item já concluído!"},
        {"ERROR_0017", "Quantidade de peça informada ultrapassou a quantidade restante possível em relação a "
                       "matéria prima que entrou na produção!"},
        {"ERROR_0018", "Coleta de amostra não realizada!"},
        {"ERROR_0019", "Layout de etiqueta com diferença no tamanho de caracteres permitidos."},
        {"ERROR_0020", "Caixa selecionada para Coleta de Amostra."},
        {"ERROR_0021", "O.P já atingiu a quantidade de peso programada para este produto."},
        {"ERROR_0022", "Falta pesar o restante da O.P"},
        {"ERROR_9992", "Erro na impressão da etiqueta testeira"},
        {"ERROR_9993", "Erro ao montar estrutura de leitura: Quantidade de tag's divergente"},
        {"ERROR_9994", "Erro ao buscar nomes da tag's na tabela de parâmetros"},
        {"ERROR_9995", "Tag referente ao servidor divergente ou não parametrizada"},
        {"ERROR_9996", "Tag referente ao identificador de leitura divergente ou não parametrizada"},
        {"ERROR_9997", "Tag referente aos dados da balança divergente ou não parametrizada"},
        {"ERROR_9998", "Tag referente a confirmação de leitura divergente ou não parametrizada"},
        {"ERROR_9999", "Erro geral"},
    };
    // The accented descriptions need fromUtf8 to come out right. The two null strings are the
    // missing examples.
    for (const auto& [codigo, descricao] : semExemplo)
        linhas.push_back({QString::fromUtf8(codigo), QString::fromUtf8(descricao), QString(), QString()});
    return linhas;
}
