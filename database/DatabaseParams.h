#pragma once
// The parameter list of a connection: lines "NAME=VALUE", names compared without regard to case.
#include <QString>
#include <QStringList>

// The value of the first line named `name`; an empty text when no line is (a line without "="
// names nothing).
QString paramValue(const QStringList& params, const QString& name);
