/*
 * Every text is kept in one table, built on the first call of Codigos() and shared from then on.
 * Mensagem() looks a code up there and puts it before its text, and the constants in the header
 * are made through it while the program is still starting. ErroGeral() adds a detail to the
 * looked-up text of ERROR_9999. ERROR_0022() composes its whole message itself because it carries
 * numbers, so editing that code's row does not change what it returns.
 */
#include "TextosErro.h"

#include "NumberFormat.h"

#include <cmath>
#include <stdexcept>

namespace TextosErro {

namespace {
// A code whose printed description is its message text.
TCodigoErro codigo(const char* id, const char* texto, const QString& label1 = {}, const QString& label2 = {})
{
    // The texts hold accented letters, so they are read as UTF-8; the ids are plain ASCII, for
    // which Latin-1 is enough. The one string fills both the message and the printed description.
    const QString t = QString::fromUtf8(texto);
    return {QString::fromLatin1(id), t, t, label1, label2};
}
} // namespace

const QVector<TCodigoErro>& Codigos()
{
    // Local: the messages are read while other files' constants are made, before this file's would be.
    const QString kComPecas = QStringLiteral("CB1_Balanza = CCCCCCCCCSSSSSSSSSSTPP Peso = 12345g");
    // The examples of a normal reading, shared by several rows. Rows about a missing reading spell
    // out their own, with zeros where the value was not read, such as "00000g" for the weight in
    // ERROR_0002.
    const QString kLeitura = QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP%12345g");
    // Built once, even if several threads make the first call together, and never changed
    // afterwards. Rows made by codigo() print the same text they raise. The rows in braces are
    // those where the two differ: ERROR_0010 repeats its code in the printed description,
    // ERROR_0020 and ERROR_0021 are worded differently, and ERROR_0023 leaves it empty, which
    // keeps it out of the printed table. The fields there go by position, so their order must
    // follow TCodigoErro.
    static const QVector<TCodigoErro> codigos{
        codigo("ERROR_0001", "Não leitura de pré-etiqueta na balança",
               QStringLiteral("CB1_Balanza = 0000000000000000000000 Peso = 12345g"),
               QStringLiteral("0000000000000000000000%12345g")),
        codigo("ERROR_0002", "Não leitura de peso na balança",
               QStringLiteral("CB1_Balanza = CCCCCCCCCSSSSSSSSSSTPP Peso = 00000g"),
               QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP%00000g")),
        codigo("ERROR_0003", "Peso fora do range ou diferente com o primário", kComPecas, kLeitura),
        codigo("ERROR_0004", "Código não gerado no encaixotamento (Caixa não existe)", kComPecas, kLeitura),
        codigo("ERROR_0005", "Código com etiqueta de caixa gerada (Caixa já utilizada)", kComPecas, kLeitura),
        codigo("ERROR_0006", "Código sem ordem de produção", kComPecas, QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP")),
        codigo("ERROR_0007", "Peso médio não coincide com pesagem", kComPecas, kLeitura),
        codigo("ERROR_0008", "Peso abaixo do permitido", kComPecas, kLeitura),
        codigo("ERROR_0009", "Peso acima do permitido", kComPecas, kLeitura),
        {QStringLiteral("ERROR_0010"), QStringLiteral("Não leitura de quantidade de peças"),
         QStringLiteral("ERROR_0010: Não leitura de quantidade de peças"), kComPecas,
         QStringLiteral("CCCCCCCCCSSSSSSSSSST00%12345g")},
        codigo("ERROR_0011", "Quantidade de peças abaixo do permitido"),
        codigo("ERROR_0012", "Quantidade de peças acima do permitido"),
        codigo("ERROR_0013", "Quantidade de OP acima do permitido"),
        codigo("ERROR_0014", "Linha de produção não está ativa ou não pertence a linha automática"),
        codigo("ERROR_0015", "Utilização de peso padrão fora do limite mínimo e máximo permitidos"),
        codigo("ERROR_0016", "Item já concluído!"),
        codigo("ERROR_0017", "Quantidade de peça informada ultrapassou a quantidade restante possível em relação a "
                             "matéria prima que entrou na produção!"),
        codigo("ERROR_0018", "Coleta de amostra não realizada!"),
        codigo("ERROR_0019", "Layout de etiqueta com diferença no tamanho de caracteres permitidos."),
        {QStringLiteral("ERROR_0020"), QStringLiteral("Caixa selecionada para amostra."),
         QStringLiteral("Caixa selecionada para Coleta de Amostra."), {}, {}},
        {QStringLiteral("ERROR_0021"), QStringLiteral("Esta O.P já atingiu a quantidade de peso programada para este produto!"),
         QStringLiteral("O.P já atingiu a quantidade de peso programada para este produto."), {}, {}},
        codigo("ERROR_0022", "Falta pesar o restante da O.P"),
        {QStringLiteral("ERROR_0023"), QStringLiteral("Não leitura de pré-etiqueta na Aplipack"), {}, {}, {}},
        codigo("ERROR_9992", "Erro na impressão da etiqueta testeira"),
        codigo("ERROR_9993", "Erro ao montar estrutura de leitura: Quantidade de tag's divergente"),
        codigo("ERROR_9994", "Erro ao buscar nomes da tag's na tabela de parâmetros"),
        codigo("ERROR_9995", "Tag referente ao servidor divergente ou não parametrizada"),
        codigo("ERROR_9996", "Tag referente ao identificador de leitura divergente ou não parametrizada"),
        codigo("ERROR_9997", "Tag referente aos dados da balança divergente ou não parametrizada"),
        codigo("ERROR_9998", "Tag referente a confirmação de leitura divergente ou não parametrizada"),
        codigo("ERROR_9999", "Erro geral"),
    };
    return codigos;
}

QString Mensagem(const QString& codigo)
{
    // The match is exact, including case, and the first row with the code wins, so a duplicate
    // further down would never be seen.
    for (const TCodigoErro& c : Codigos())
        if (c.codigo == codigo)
            return c.codigo + QStringLiteral(": ") + c.texto;
    // The header's constants call this during static initialisation, where an exception that
    // escapes ends the program. Removing a row that a constant still names therefore stops the
    // program before main.
    throw std::out_of_range("unknown error code " + codigo.toStdString());
}

QString ERROR_0022(double idTabelaPcp, double restante)
{
    // The id arrives as a double and is rounded to a whole number first: QString::number on the
    // double itself would turn 1234567 into "1.23457e+06". With "," as the decimal separator, 12.5
    // missing reads "falta pesar 12,50 Kg".
    return QStringLiteral("ERROR_0022: Operação não permitida! A O.P ( ") + QString::number(std::llround(idTabelaPcp))
        + QStringLiteral(" ), falta pesar ") + formatFloat(QStringLiteral("#,##0.00"), restante)
        + QStringLiteral(" Kg, é necessário concluir a mesma!");
}

QString ErroGeral(const QString& detalhe)
{
    // A detail "X" gives "ERROR_9999: Erro geral: X".
    return Mensagem(QStringLiteral("ERROR_9999")) + QStringLiteral(": ") + detalhe;
}

} // namespace TextosErro
