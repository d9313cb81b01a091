#pragma once
// Statement text of the reading thread's tare query, and the reading of a tare row into the
// weight rules' terms.
#include "RegrasPeso.h"

#include <QStringList>

class TQuery;

namespace ConsultasPeso {
// Q_Tara: the packaging and order-item tares of a product (:codigo_produto) for a box of
// :p_qtd_pc pieces, the item :id_item_tabela_pcp of that product giving its own tares when set.
// One row for a known product (packaging and item columns 0 when they are missing), none otherwise.
QStringList Tara();

// The current row of an open Q_Tara.
TLinhaTara LerLinhaTara(TQuery& q);
} // namespace ConsultasPeso
