#pragma once
// The writes of one unit of work on a connection (the writes of one accepted box): a transaction
// started on construction and committed by Commit. Left without Commit (an exception on its
// way), it rolls back, so nothing of the unit stays written.
#include "DatabaseRegistry.h"

#include <QString>

class TDatabase;

class TTransacaoBanco {
public:
    // EDatabaseError when the connection does not exist or the thread has a transaction open.
    explicit TTransacaoBanco(const QString& databaseName = kDataBase);
    ~TTransacaoBanco();
    TTransacaoBanco(const TTransacaoBanco&) = delete;
    TTransacaoBanco& operator=(const TTransacaoBanco&) = delete;

    void Commit();

private:
    TDatabase& banco_;
    bool aberta_ = true;
};
