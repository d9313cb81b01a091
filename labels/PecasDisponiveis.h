#pragma once
// The piece control of traced production: how many pieces of a product the raw material that
// entered an order can still yield.
#include <QStringList>

// QUANTIDADE_PC_RESTANTE, the pieces of the product (:CODIGO_PRODUTO) that the raw material of the
// item's (:ID_ITEM_TABELA_PCP) order can still yield, rounded to 2 decimals. No row for an unknown
// item or product.
QStringList ConsultaPecasDisponiveis();
