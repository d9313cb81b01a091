#include "TTransacaoBanco.h"

#include "TDatabase.h"

TTransacaoBanco::TTransacaoBanco(const QString& databaseName) : banco_(databaseNamed(databaseName))
{
    banco_.StartTransaction();
}

TTransacaoBanco::~TTransacaoBanco()
{
    if (!aberta_)
        return;
    try {
        banco_.Rollback();
    } catch (...) {
        // The connection is failing already; what made the unit fail is on its way up.
    }
}

void TTransacaoBanco::Commit()
{
    // A failed commit has rolled back: the transaction is over either way.
    aberta_ = false;
    banco_.Commit();
}
