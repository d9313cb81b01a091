#include "ConsultaMarcada.h"

#include "EDatabaseError.h"

namespace ConsultaMarcada {

namespace {

// The last line holding the marker; 0 when there is none.
int UltimaLinhaCom(const QStringList& linhas, const QString& marca)
{
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marca))
            return i;
    return 0;
}

} // namespace

QStringList Envolver(const QString& sql, const QString& campoOrdem)
{
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kMarcaWhere, kMarcaOrderBy};
    if (!campoOrdem.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + NomeCitado(campoOrdem.trimmed());
    return linhas;
}

QStringList EnvolverComAlias(const QString& sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kMarcaWhere, kMarcaOrderBy};
}

QString NomeCitado(const QString& campo)
{
    return u'"' + QString(campo).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString ColunaCitada(const QString& campo, const QStringList& colunasDoResultado)
{
    if (!colunasDoResultado.contains(campo))
        throw EDatabaseError(QStringLiteral("A coluna \"%1\" não faz parte do resultado da pesquisa.").arg(campo));
    return NomeCitado(campo);
}

void SubstituirFiltro(QStringList& linhas, const QString& filtro)
{
    const int where = UltimaLinhaCom(linhas, kMarcaWhere);
    const int orderBy = UltimaLinhaCom(linhas, kMarcaOrderBy);
    if (orderBy > where)
        linhas.remove(where, orderBy - where);
    linhas.insert(where, filtro);
    linhas.insert(where, kMarcaWhere);
}

void SubstituirOrdem(QStringList& linhas, const QString& colunaCitada)
{
    linhas.resize(UltimaLinhaCom(linhas, kMarcaOrderBy));
    linhas << kMarcaOrderBy << QStringLiteral("ORDER BY ") + colunaCitada;
}

} // namespace ConsultaMarcada
