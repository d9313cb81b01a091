/*
 * Extracts digits and turns device texts into numbers without depending on the C locale. A text is
 * first checked and rewritten with "." as its separator, then parsed by std::from_chars. Both
 * public conversions share that path and differ in the number type and in how they report a
 * failure.
 */
#include "TextoPeriferico.h"

#include "FormatSettings.h"

#include <charconv>
#include <string>

namespace {

bool ehDigito(QChar ch)
{
    // Only ASCII digits pass; QChar::isDigit would also accept those of other scripts, which the
    // cast to char could not carry.
    return ch >= u'0' && ch <= u'9';
}

// The number in the form std::from_chars reads ("-12.5"), or nullopt when the text is not one.
std::optional<std::string> normalizarNumero(QStringView texto, QChar separadorDecimal)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] == u' ')
        --fim;

    std::string numero;
    if (inicio < fim && (texto[inicio] == u'-' || texto[inicio] == u'+')) {
        // A "+" is skipped but not copied, because std::from_chars does not accept one.
        if (texto[inicio] == u'-')
            numero += '-';
        ++inicio;
    }
    bool temDigito = false;
    bool temSeparador = false;
    for (qsizetype i = inicio; i < fim; ++i) {
        const QChar ch = texto[i];
        if (ehDigito(ch)) {
            numero += static_cast<char>(ch.unicode());
            temDigito = true;
        } else if (ch == separadorDecimal && !temSeparador) {
            numero += '.';
            temSeparador = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator is refused here, while ",5" with "," as separator goes on as ".5".
    if (!temDigito)
        return std::nullopt;
    return numero;
}

template <typename Numero>
std::optional<Numero> converter(QStringView texto, QChar separadorDecimal)
{
    const auto numero = normalizarNumero(texto, separadorDecimal);
    if (!numero)
        return std::nullopt;
    Numero valor{};
    const char* fim = numero->data() + numero->size();
    const auto [onde, erro] = std::from_chars(numero->data(), fim, valor, std::chars_format::fixed);
    // A value out of the type's range sets the error, and the end check demands that the whole
    // text was used.
    if (erro != std::errc() || onde != fim)
        return std::nullopt;
    return valor;
}

} // namespace

QString SomenteDigitos(QStringView texto)
{
    QString digitos;
    digitos.reserve(texto.size());
    for (const QChar ch : texto) {
        if (ehDigito(ch))
            digitos += ch;
    }
    return digitos;
}

std::optional<long double> ConverterNumero(QStringView texto, QChar separadorDecimal)
{
    return converter<long double>(texto, separadorDecimal);
}

double TextoParaNumero(const QString& texto, double padrao)
{
    const QChar separador = formatSettings().decimalSeparator();
    QString numero = texto;
    // With "," as separator "1.234,5" becomes "1234,5" and gives 1234.5. With "." as separator
    // nothing is removed, so "1,234.5" is refused and gives the default.
    if (separador == u',')
        numero.remove(u'.');
    return converter<double>(numero, separador).value_or(padrao);
}
