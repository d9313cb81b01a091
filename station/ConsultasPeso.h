#pragma once
// Statement texts of the reading thread's tare and piece-control queries, and the reading of a
// tare row into the weight rules' terms.
#include "RegrasPeso.h"

#include <QStringList>

class TQuery;

namespace ConsultasPeso {
// Q_Tara: the packaging and order-item tares of a product (:codigo_produto) for a box of
// :p_qtd_pc pieces, the item :id_item_tabela_pcp of that product giving its own tares when set.
// One row for a known product (packaging and item columns 0 when they are missing), none otherwise.
QStringList Tara();

// Q_ValidarEtiqueta: QUANTIDADE_PC_RESTANTE, the pieces of the product (:CODIGO_PRODUTO) that the
// raw material of the item's (:ID_ITEM_TABELA_PCP) order can still yield. No row for an unknown
// item or product.
QStringList ValidarEtiqueta();

// The current row of an open Q_Tara.
TLinhaTara LerLinhaTara(TQuery& q);
} // namespace ConsultasPeso
