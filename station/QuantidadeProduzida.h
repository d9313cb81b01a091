#pragma once
// Closing of an order item whose planned quantity has been produced, after each recorded box.
#include <QString>

// Compares the item's production entries (boxes when tipoUnidadeMedida is "U", else kilograms)
// with its planned quantity (without tolerance) and, once reached, concludes the item ('C') so
// that later boxes are refused. True when it concluded the item. Database failures propagate.
bool VerificaQuantidadeProduzida(double idItemTabelaPcp, double sequencialProduto, const QString& tipoUnidadeMedida);
