#include "MontarColunaLayout.h"

namespace {

// The layouts' number formats are written for the decimal comma, whatever the session's setting.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

QString literal(const QString& texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString colunaCitada(const QString& nome)
{
    return u'"' + nome + u'"';
}

enum class Natureza { Constante, Numero, Data, Texto };

std::optional<Natureza> natureza(const CampoLayout& campo, TipoColunaEtiqueta tipoColuna)
{
    if (!campo.deValor())
        return Natureza::Constante;
    switch (tipoColuna) {
    case TipoColunaEtiqueta::Numero:
        return Natureza::Numero;
    case TipoColunaEtiqueta::Data:
        return Natureza::Data;
    case TipoColunaEtiqueta::Texto:
        return Natureza::Texto;
    case TipoColunaEtiqueta::Outro:
        break;
    }
    return std::nullopt;
}

// The value before trimming or padding.
QString valor(const CampoLayout& campo, Natureza tipo)
{
    const QString coluna = colunaCitada(campo.conteudo);
    switch (tipo) {
    case Natureza::Constante:
        return literal(campo.conteudo);
    case Natureza::Numero:
        return QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", ") + literal(campo.formato) +
               QStringLiteral(", ") + kNls + u')';
    case Natureza::Data:
        return QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(" , ") + literal(campo.formato) + u')';
    case Natureza::Texto:
        break;
    }
    return coluna;
}

QString aparado(const CampoLayout& campo, Natureza tipo, const QString& expressao)
{
    // The blank after "TRIM(" of free-width conversions is the text the stations have always sent.
    const bool comEspaco = !campo.fixo && (tipo == Natureza::Numero || tipo == Natureza::Data);
    return (comEspaco ? QStringLiteral("TRIM( ") : QStringLiteral("TRIM(")) + expressao + u')';
}

QString ajustado(const CampoLayout& campo, Natureza tipo, const QString& expressao)
{
    if (campo.eliminaEspacoVazio)
        return aparado(campo, tipo, expressao);
    if (!campo.fixo)
        return expressao;
    if (!campo.tamanho)
        throw ECampoLayout(QStringLiteral("O Tamanho do campo %1 (ordem %2) do registro fixo %3 está vazio. "
                                          "Por favor verifique.")
                               .arg(campo.nome, QString::number(campo.ordem), QString::number(campo.ordemRegistro)));
    // A number is trimmed first: TO_CHAR leaves room for the sign.
    const QString preenchido = tipo == Natureza::Numero ? QStringLiteral("TRIM(") + expressao + u')' : expressao;
    return QStringLiteral("RPAD(") + preenchido + QStringLiteral(", ") + QString::number(*campo.tamanho) + u')';
}

} // namespace

std::optional<QString> MontarColunaLayout(const CampoLayout& campo, TipoColunaEtiqueta tipoColuna)
{
    const std::optional<Natureza> tipo = natureza(campo, tipoColuna);
    if (!tipo)
        return std::nullopt;
    return ajustado(campo, *tipo, valor(campo, *tipo)) + QStringLiteral(" AS X") +
           QString::number(campo.ordemRegistro) + (campo.unicode() ? QStringLiteral("UNICODE") : QString());
}
