#pragma once
// Statement texts of the order resolution of a box: the candidate orders, the chosen order item
// and the product details every later step of the cycle reads.
#include <QStringList>

namespace ConsultasOrdem {
// Items of the company's default order on the line, then those of the line's orders programmed
// for :data by priority (:codigo_produto, :id_linha_producao, :codigo_empresa, :id_processo).
QStringList OrdemProducaoDefault();
// Open items of the line's open orders for the product that the shift working now may see, by
// priority (:codigo_produto, :id_linha_producao, :id_processo).
QStringList PrioridadeOP();
// The candidate orders handed over under key 9 of ORBIS.CLAUSULA_IN, each with its open item
// for the product; only the first item of all unless the line lets the operator choose
// (:codigo_produto, :id_linha_producao).
QStringList OrdemProducao();
// The product with the chosen order and item (:ordem_producao, :id_item_tabela_pcp,
// :codigo_produto, :origem).
QStringList DetalhesProduto();
// State of an order item (:id_item_tabela_pcp).
QStringList SituacaoItem();
// The slaughter destination of a sales order, or the internal market's without one
// (:ID_ORDEM_VENDA).
QStringList DestinoControlePeca();
} // namespace ConsultasOrdem
