#pragma once
// One field of a fixed-field layout as a column of the statement that renders the label: a
// constant as a literal, a value as the label query's column converted by the field's format;
// padded to the field's width in fixed records, trimmed when the field asks so. Every column of
// a record is named X<record order> (a Unicode field adds UNICODE), so the rows can be cut back
// into the record's lines.
#include <QString>

#include <optional>

struct CampoLayout {
    // ORDEM of the field's record.
    qint32 ordemRegistro = 0;
    // 'V' a column of the label query, 'U' the same holding UTF-16 text as hexadecimal, anything
    // else constant text.
    QString tipo;
    // The constant text, or the name of the column as the label query returns it.
    QString conteudo;
    // The database's format for numbers and dates.
    QString formato;
    qint32 tamanho = 0;
    bool eliminaEspacoVazio = false;
    // FIXO of the record.
    bool fixo = false;

    bool deValor() const { return tipo == u"V" || unicode(); }
    bool unicode() const { return tipo == u"U"; }
};

// How the label query returns the column a value field names.
enum class TipoColunaEtiqueta { Numero, Data, Texto, Outro };

// The column's expression, without the leading blank the statement puts before it; nothing for
// a value field whose column holds another type. tipoColuna is ignored for constants.
std::optional<QString> MontarColunaLayout(const CampoLayout& campo, TipoColunaEtiqueta tipoColuna);
