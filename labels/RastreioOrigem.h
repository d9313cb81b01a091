#pragma once
// The balance of a traced reception item: what was received under it and what production has
// already consumed of it.
#include "DateTime.h"

#include <QString>

struct TRastreioOrigem {
    // The reception order (recepcao_produto.id_recepcao_produto).
    double idOrdemRecebimento = 0;
    TDateTime dataRecebimento = 0;
    double idRastreioOrigem = 0;
    // Entries tied to the item with a reception line.
    double pesoRecepcionado = 0;
    // Entries tied to the item without reception line, with a production order and without return lot.
    double pesoProduzido = 0;
    double saldoProduzir = 0;
    // Of the item's product.
    QString unidadeMedida;
};

// The item's balance, on the connection named dataBaseName. An unknown item, or one left out of
// balances (ignorar_recepcao), gives every field zero or empty. Database failures propagate.
TRastreioOrigem CarregarRastreioOrigem(const QString& dataBaseName, double idRastreioOrigem);
