#pragma once
// One field of a fixed-field layout as a column of the statement that renders the label: a
// constant as a literal, a value as the label query's column converted by the field's format;
// padded to the field's width in fixed records, trimmed when the field asks so. Every column of
// a record is named X<record order> (a Unicode field adds UNICODE), so the rows can be cut back
// into the record's lines.
#include <QString>

#include <optional>
#include <stdexcept>

struct CampoLayout {
    // ORDEM of the field's record.
    qint32 ordemRegistro = 0;
    // ORDEM and NOME of the field, which tell the operator which one is wrong.
    qint32 ordem = 0;
    QString nome;
    // 'V' a column of the label query, 'U' the same holding UTF-16 text as hexadecimal, anything
    // else constant text.
    QString tipo;
    // The constant text, or the name of the column as the label query returns it.
    QString conteudo;
    // The database's format for numbers and dates.
    QString formato;
    // Null in the layout: the field has no width to be padded to.
    std::optional<qint32> tamanho;
    bool eliminaEspacoVazio = false;
    // FIXO of the record.
    bool fixo = false;

    bool deValor() const { return tipo == u"V" || unicode(); }
    bool unicode() const { return tipo == u"U"; }
};

// How the label query returns the column a value field names.
enum class TipoColunaEtiqueta { Numero, Data, Texto, Outro };

// A field the statement cannot be built from; its text tells the operator which field of which
// record to correct.
class ECampoLayout : public std::runtime_error {
public:
    explicit ECampoLayout(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The column's expression, without the leading blank the statement puts before it; nothing for
// a value field whose column holds another type. tipoColuna is ignored for constants. A field of
// a fixed record padded to a width it does not have raises ECampoLayout: padded to nothing it
// would print empty, and the label would go out without it.
std::optional<QString> MontarColunaLayout(const CampoLayout& campo, TipoColunaEtiqueta tipoColuna);
