#pragma once
// One statement on "Data_Base", for the fixtures that set a plant up and look at what it holds.
#include "DatabaseRegistry.h"
#include "TQuery.h"

#include <QString>

inline void executar(const QString& sql)
{
    TQuery q(kDataBase);
    q.SQL() << sql;
    q.ExecSQL();
}

// The first column of the first row as text (empty for a null).
inline QString consultar(const QString& sql)
{
    TQuery q(kDataBase);
    q.SQL() << sql;
    q.Open();
    return q.Fields(0).AsString();
}
