#include "CondicaoPesquisa.h"

#include <stdexcept>

TPredicado Predicado(const QString& operador, const QString& valor)
{
    const QString texto = valor.trimmed();
    const QString parametro = u':' + kParametroPesquisa;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + parametro, u'%' + texto + u'%'};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + parametro, texto + u'%'};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + parametro, u'%' + texto};
    if (kOperadoresPesquisa2.mid(3).contains(operador))
        return {operador + u' ' + parametro, texto};
    throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador.toStdString());
}

TCondicaoPesquisa CondicaoPesquisa(const QString& colunaCitada, TCaixaPesquisa caixa, const QString& operador,
                                   const QString& valor)
{
    // Both sides change case the same way, accented letters included, as the database's
    // UPPER and LOWER do.
    QString coluna = colunaCitada;
    QString texto = valor;
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas:
        coluna = QStringLiteral("UPPER(%1)").arg(colunaCitada);
        texto = valor.toUpper();
        break;
    case TCaixaPesquisa::Minusculas:
        coluna = QStringLiteral("LOWER(%1)").arg(colunaCitada);
        texto = valor.toLower();
        break;
    case TCaixaPesquisa::Identico:
        break;
    }
    const TPredicado predicado = Predicado(operador, texto);
    return {QStringLiteral("WHERE ") + coluna + u' ' + predicado.comparacao, predicado.valor};
}
