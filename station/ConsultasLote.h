#pragma once
// Statement texts of the reading thread's separation lots and samples, and the reading of their
// rows into the lot rules' terms.
#include "RegrasLote.h"

#include <QStringList>

#include <optional>

class TQuery;

namespace ConsultasLote {
// Q_DestinoOP: the slaughter destination of the sales order of the order's (:id_tabela_pcp) item
// for the product (:sequencial_produto), with its lot and sampling settings and the item's
// quantity in kilograms (QUANTIDADE_PRODUZIR). No row when the item has no sales order.
QStringList DestinoOP();

// Q_LoteSeparacao: with :id_lote_separacao 0, the newest lot (highest id) of the production date
// (:data_producao) and product (:sequencial_produto); otherwise that lot.
QStringList LoteSeparacao();

// Q_PreEtiquetaQtdAmostra: QTD_AMOSTRAS, the lot's (:id_lote_separacao) pre-labels marked as
// samples, and QTD_AMOSTRAS_AUTOMATICAS, those the station chose.
QStringList PreEtiquetaQtdAmostra();

// Q_PreEtiqueta: the pre-labels in a lot of the production date (:DATA_PRODUCAO, null for any)
// for the product, pre-label and order (:SEQUENCIAL_PRODUTO, :ID_PRE_ETIQUETA, :ID_TABELA_PCP,
// 0 for any) whose order item has a sales order with a destination; newest lot and newest box
// first, each with the aggregates of the selected boxes of its lot (TOTAL_PESO_LIQUIDO,
// ULTIMA_SEQUENCIA, TOTAL_AMOSTRA_AUTOMATICA, MEDIA_PESO_LIQUIDO).
QStringList PreEtiqueta();

// The lot a pre-label (:ID_PRE_ETIQUETA) was placed in, while that lot is there, and the order it
// was placed with (ID_LOTE_SEPARACAO, ID_TABELA_PCP). No row for a pre-label in no lot.
QStringList LoteDaPreEtiqueta();

// Q_BuscaOPAtiva: the orders of the line (:id_linha_producao) programmed for the date
// (:data_producao) with an item of the product (:sequencial_produto) sold to the destination
// (:id_destino_abate) that have not ended their lot, one row per period of their hour history,
// with the weight of their pre-labels in lots (PESO_LIQUIDO) and what they still lack (RESTANTE).
QStringList BuscaOPAtiva();

// Q_InsereLoteSeparacao: a new lot with every column.
QStringList InsereLoteSeparacao();

// Q_AlteraPreEtiqueta: the weighing, lot and sample columns of one pre-label (:ID_PRE_ETIQUETA).
QStringList AlteraPreEtiqueta();

// The lot (:ID_LOTE_SEPARACAO) takes :PESO more kilograms and the situation :SITUACAO.
QStringList AtualizaLote();
// Closes the lot (:ID_LOTE_SEPARACAO).
QStringList FechaLote();
// MAIOR_SEQUENCIA_LOTE: the highest lot number of the production date (:DATA_LOTE), any product; 0 without lots.
QStringList MaiorSequenciaLote();

// The current rows of the open queries, in the rules' terms.
TDestinoLote LerDestino(TQuery& q);
TLoteAtual LerLote(TQuery& q);
TUltimaCaixaOrdem LerUltimaCaixa(TQuery& q);
} // namespace ConsultasLote
