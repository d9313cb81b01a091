#include "DatabaseParams.h"

QString paramValue(const QStringList& params, const QString& name)
{
    for (const QString& line : params) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}
