// Order resolution of a box: the production order item it belongs to, the product details and
// limits, the dates of the entry, the tare and whether piece control applies.
#include "TThreadLeitura.h"

#include "ConsultasPeso.h"
#include "DiaProducao.h"
#include "RotinasAuxiliares.h"
#include "TF_ProducaoAutomatizada.h"
#include "TextosErro.h"

namespace {
// Key of ORBIS.CLAUSULA_IN under which the candidate orders are handed to Q_OrdemProducao.
constexpr qint32 kChaveCandidatas = 9;
} // namespace

// Loads everything the rest of the reading needs to know about the box's order, in a fixed
// sequence: company parameters, order, product details, item situation, limits, dates, tare and
// piece control. Each step reads what an earlier one left in the shared queries and fields, so
// they can't be reordered freely. The first refusal sets an error and returns, and the fields of
// the later steps then still hold their previous values.
void TThreadLeitura::ValidarItemOrdem(const QString& codigoProduto)
{
    // No product means nothing to resolve: the call returns without an error and without
    // refreshing the parameters.
    if (codigoProduto.isEmpty() || codigoProduto == QStringLiteral("0"))
        return;
    // The company's parameters and the server's clock as of this box.
    TQuery& parametros = janela_.Parametros();
    parametros.Close();
    parametros.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(linhaJanela_.codigoEmpresa);
    parametros.Open();

    ResolverOrdemProducao(codigoProduto);
    // Closed before the order is judged, so a refused box does not leave the details of an earlier
    // one open to the methods that test Active.
    Q_DetalhesProduto->Close();
    TQuery& ordem = *Q_OrdemProducao;
    // An order id of 0 counts as no order. On an RE line ResolverOrdemProducao leaves this query
    // untouched, so the row tested here is the one already open.
    const bool comOrdem = ordem.Active() && !ordem.IsEmpty() && ordem.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat() != 0;
    if (!comOrdem || ordem.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).IsNull()) {
        Q_DetalhesProduto->ParamByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(0);
        DefinirErro(TextosErro::ERROR_0006);
        return;
    }
    const double idOrdem = ordem.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat();
    Q_DetalhesProduto->ParamByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(idOrdem);
    // Format 'f' with no decimals writes all the digits; the default format would turn 1234567
    // into 1.23457e+06. SepararLote converts this text back to a number and compares it with the
    // order of the lot.
    numero_op = QString::number(idOrdem, 'f', 0);
    Q_DetalhesProduto->ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
        .setAsFloat(ordem.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat());
    Q_DetalhesProduto->ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto);
    Q_DetalhesProduto->ParamByName(QStringLiteral("ORIGEM")).setAsString(Origem);
    Q_DetalhesProduto->Open();
    TQuery& detalhes = *Q_DetalhesProduto;
    // Without details (no such product, or the order's origin is not the line's) the box would be
    // checked against stale limits and recorded without a product: it has no order to go to.
    if (detalhes.IsEmpty() || detalhes.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).IsNull()) {
        DefinirErro(TextosErro::ERROR_0006);
        return;
    }

    Q_SituacaoItem->Close();
    Q_SituacaoItem->ParamByName(QStringLiteral("id_item_tabela_pcp"))
        .setAsInteger(detalhes.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsInteger());
    Q_SituacaoItem->Open();
    // Tested before the limits, dates and tare are worked out, so an item in situation C changes
    // none of them.
    if (Q_SituacaoItem->FieldByName(QStringLiteral("SITUACAO")).AsString() == QStringLiteral("C")) {
        DefinirErro(TextosErro::ERROR_0016);
        return;
    }
    vIdProcesso = Q_SituacaoItem->FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat();
    idioma_padrao = detalhes.FieldByName(QStringLiteral("ID_IDIOMA")).AsInteger();
    FSequencialProduto = detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsString();

    // operacao_lote also matters to the label: DefinirEspecieMovimento takes RP and RC from it as
    // reprocessing and reclassification.
    if (Operacao != QStringLiteral("RE") && v_origem != QStringLiteral("T")
        && !detalhes.FieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).IsNull()) {
        parametro_lote = detalhes.FieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsVariant();
        operacao_lote = detalhes.FieldByName(QStringLiteral("OPERACAO_LOTE")).AsString();
        numero_lote = detalhes.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString();
    }
    const double pesoBruto = detalhes.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat();
    const double limiteMaximo = detalhes.FieldByName(QStringLiteral("LIMITE_MAXIMO_PESO")).AsFloat();
    const double limiteMinimo = detalhes.FieldByName(QStringLiteral("LIMITE_MINIMO_PESO")).AsFloat();
    // Each limit falls back by itself when it is not above 0. With a gross weight of 20 and no
    // limits the box may weigh from 14 to 34; with only a maximum of 25, from 14 to 25.
    peso_maximo = limiteMaximo > 0 ? limiteMaximo : pesoBruto * 1.7;
    peso_minimo = limiteMinimo > 0 ? limiteMinimo : pesoBruto * 0.7;
    peca_minima = detalhes.FieldByName(QStringLiteral("QTD_MINIMA_PECAS")).AsFloat();
    peca_maxima = detalhes.FieldByName(QStringLiteral("QTD_MAXIMA_PECAS")).AsFloat();
    // Must run before CalcularValidade, which counts the days from the p_data set here.
    CalcularDataProducao();
    CalcularValidade();
    sexo = detalhes.FieldByName(QStringLiteral("SEXO")).AsString();

    CalcularTara();
    DefinirControlePecas();
}

// Gathers candidate orders from the default query or the priority query, narrows them to the lot's
// order when the box already has one, and passes their ids to Q_OrdemProducao, whose first row
// becomes the box's order. Callers read the result from that open query.
void TThreadLeitura::ResolverOrdemProducao(const QString& codigoProduto)
{
    // A reprocessing line keeps the order of the box before it.
    if (Operacao == QStringLiteral("RE"))
        return;
    Q_Prioridade_OP->Close();
    Q_OrdemProducaoDefault->Close();
    TQuery& padrao = *Q_OrdemProducaoDefault;
    padrao.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(linhaJanela_.codigoEmpresa);
    padrao.ParamByName(QStringLiteral("codigo_produto"))
        .setAsString(codigoProduto.isEmpty() ? QStringLiteral("0") : codigoProduto);
    // The search goes by production day, worked out from the same clock reading that
    // CalcularDataProducao uses later for the entry.
    padrao.ParamByName(QStringLiteral("data")).setAsDateTime(DiaDeProducao(RelogioServidor()));
    padrao.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
    TQuery& processo = janela_.Processo();
    const double idProcesso = processo.IsEmpty() ? 0 : processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat();
    padrao.ParamByName(QStringLiteral("id_processo")).setAsFloat(idProcesso);
    padrao.Open();

    TQuery* candidatas = &padrao;
    if (!padrao.IsEmpty() && !padrao.FieldByName(QStringLiteral("ID_TABELA_PCP")).IsNull()
        && Operacao != QStringLiteral("I")) {
        generica = padrao.FieldByName(QStringLiteral("GENERICA")).AsFloat();
    } else {
        // Line and process are set here because BuscarOrdemPrioritaria only fills in the product
        // before it opens the query. Its result can be ignored: an empty query adds no candidate
        // below.
        Q_Prioridade_OP->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
        Q_Prioridade_OP->ParamByName(QStringLiteral("id_processo")).setAsFloat(idProcesso);
        BuscarOrdemPrioritaria(codigoProduto);
        candidatas = Q_Prioridade_OP.get();
    }

    // A box read again from the lot it was placed in goes to that lot's order while the order is
    // still a candidate: the box is that order's, and its lot holds that order's boxes only.
    std::optional<double> ordemDoLote;
    // With candidates 10, 20 and 30 and a lot of order 20, only 20 is passed on. If the lot's
    // order is not among them, all go on, and SepararLote refuses the box should it end up in a
    // different order.
    if (const std::optional<TCaixaNoLote> noLote = CaixaNoLote())
        for (candidatas->First(); !candidatas->Eof() && !ordemDoLote; candidatas->Next())
            if (candidatas->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat() == noLote->id_tabela_pcp) {
                ordemDoLote = noLote->id_tabela_pcp;
                // Taken from the matching row, since the value read earlier belongs to the first
                // candidate.
                generica = candidatas->FieldByName(QStringLiteral("GENERICA")).AsFloat();
            }

    // Emptied first, or the candidates of an earlier box would still be listed under this key.
    LimpaClausulaIn(kChaveCandidatas);
    // Starts again from the first row because the search for the lot's order has moved the cursor.
    for (candidatas->First(); !candidatas->Eof(); candidatas->Next()) {
        const double candidata = candidatas->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat();
        if (!ordemDoLote || candidata == *ordemDoLote)
            InsereClausulaIn(kChaveCandidatas, TVariant(candidata));
    }

    // Reopened only after the candidates are in place, because it selects among them.
    Q_OrdemProducao->Close();
    Q_OrdemProducao->ParamByName(QStringLiteral("codigo_produto")).setAsString(codigoProduto);
    Q_OrdemProducao->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
    Q_OrdemProducao->Open();
    Q_OrdemProducao->First();
    if (Q_OrdemProducao->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat() == 0)
        DefinirErro(TextosErro::ERROR_0006);
}

// Expects the line and process parameters to be set already. The query stays open for the caller
// to walk through, and generica changes only when an order is found.
bool TThreadLeitura::BuscarOrdemPrioritaria(const QString& codigoProduto)
{
    Q_Prioridade_OP->Close();
    Q_Prioridade_OP->ParamByName(QStringLiteral("codigo_produto")).setAsString(codigoProduto.trimmed());
    Q_Prioridade_OP->Open();
    if (Q_Prioridade_OP->IsEmpty() || Q_Prioridade_OP->FieldByName(QStringLiteral("ID_TABELA_PCP")).IsNull())
        return false;
    generica = Q_Prioridade_OP->FieldByName(QStringLiteral("GENERICA")).AsFloat();
    return true;
}

// Uses the time that came with the parameters row, which ValidarItemOrdem reopens for each box
// with a product. The order search and the entry's dates therefore share one instant, even if
// midnight passes between them; the server is asked directly only when there is no row.
TDateTime TThreadLeitura::RelogioServidor()
{
    TQuery& parametros = janela_.Parametros();
    return parametros.IsEmpty() ? DataServidor() : parametros.FieldByName(QStringLiteral("DATA_SERVIDOR")).AsDateTime();
}

TDateTime TThreadLeitura::DiaDeProducao(TDateTime agora)
{
    return CalcularDiaProducao(agora, janela_.Parametros().FieldByName(QStringLiteral("HORA_INICIO_DIA")).AsString());
}

// Starts from the server's clock and lets the dates of the order item replace the defaults where
// they are filled in.
void TThreadLeitura::CalcularDataProducao()
{
    tipo_movimento = janela_.Parametros().FieldByName(QStringLiteral("PRODUCAO")).AsFloat();
    const TDateTime agora = RelogioServidor();
    data_producao = TVariant::date(DiaDeProducao(agora));
    TQuery& detalhes = *Q_DetalhesProduto;
    const bool abertos = detalhes.Active() && !detalhes.IsEmpty();
    if (abertos && !detalhes.FieldByName(QStringLiteral("DATA_PRODUCAO")).IsNull())
        data_producao = TVariant::date(detalhes.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime());
    // The fallback is the clock itself, not the production day.
    data_abate = abertos && !detalhes.FieldByName(QStringLiteral("DATA_ABATE")).IsNull()
        ? TVariant::date(detalhes.FieldByName(QStringLiteral("DATA_ABATE")).AsDateTime())
        : TVariant::date(agora);
    // Comes after data_producao is final, so a label without its own date gets the item's
    // production date if there is one.
    if (abertos && !detalhes.FieldByName(QStringLiteral("DATA_ETIQUETA")).IsNull())
        data_impressa = TVariant::date(detalhes.FieldByName(QStringLiteral("DATA_ETIQUETA")).AsDateTime());
    else
        data_impressa = data_producao;
    // CalcularValidade and the label's freezing date both count from this value.
    p_data = data_producao;
}

// On RE or origin T the validity is always counted in days and a fixed date in the details is
// ignored. Otherwise the fixed date wins, then the days in the details, and last the days in the
// product's own record. Counting from 45000 with 30 days gives 45030.
void TThreadLeitura::CalcularValidade()
{
    TQuery& detalhes = *Q_DetalhesProduto;
    const double dias = detalhes.FieldByName(QStringLiteral("DIAS_VALIDADE")).AsFloat();
    const TDateTime base = p_data.toDouble();
    if (Operacao == QStringLiteral("RE") || Origem == QStringLiteral("T"))
        data_Validade = TVariant::date(base + dias);
    else if (!detalhes.FieldByName(QStringLiteral("DATA_VALIDADE")).IsNull())
        data_Validade = TVariant::date(detalhes.FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime());
    else if (dias > 0)
        data_Validade = TVariant::date(base + dias);
    else
        data_Validade = TVariant::date(
            base
            + RetornaValorCampo(QStringLiteral("ORBIS_VEN.PRODUTO"), QStringLiteral("DIAS_VALIDADE"),
                                QStringLiteral("CODIGO_PRODUTO"), {},
                                TVariant(detalhes.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString()))
                  .toDouble());
}

// Needs the piece count and the chosen order, since both are parameters of the tare query.
void TThreadLeitura::CalcularTara()
{
    // Zeroed before anything else, so closed details leave no tare rather than that of an earlier
    // box.
    tara = {};
    Q_Tara->Close();
    TQuery& detalhes = *Q_DetalhesProduto;
    if (!detalhes.Active())
        return;
    Q_Tara->ParamByName(QStringLiteral("p_qtd_pc")).setAsFloat(static_cast<double>(vQuantidadePecas));
    Q_Tara->ParamByName(QStringLiteral("codigo_produto")).setAsString(detalhes.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
    Q_Tara->ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
        .setAsFloat(Q_OrdemProducao->FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat());
    Q_Tara->Open();
    TProdutoTara produto;
    produto.tipo_classificacao = detalhes.FieldByName(QStringLiteral("TIPO_CLASSIFICACAO")).AsString();
    produto.utiliza_gancheira = detalhes.FieldByName(QStringLiteral("UTILIZA_GANCHEIRA")).AsFloat();
    produto.tara_carretilha = detalhes.FieldByName(QStringLiteral("TARA_CARRETILHA")).AsFloat();
    produto.tara_gancheira = detalhes.FieldByName(QStringLiteral("TARA_GANCHEIRA")).AsFloat();
    TQuery& parametros = janela_.Parametros();
    // Product and company each have a tare for the same two items; both sets go to ComporTara,
    // which combines them with the row of the tare query.
    TEmpresaTara empresa;
    empresa.tara_carretilha = parametros.FieldByName(QStringLiteral("TARA_CARRETILHA")).AsFloat();
    empresa.tara_gancheira = parametros.FieldByName(QStringLiteral("TARA_GANCHEIRA")).AsFloat();
    tara = ComporTara(ConsultasPeso::LerLinhaTara(*Q_Tara), produto, empresa);
}

// Control stays off unless the details have operation P, the destination asks for it with 1 and
// the production line has not disabled it.
void TThreadLeitura::DefinirControlePecas()
{
    utilizaControlePC = false;
    TQuery& detalhes = *Q_DetalhesProduto;
    if (detalhes.FieldByName(QStringLiteral("OPERACAO")).AsString() != QStringLiteral("P"))
        return;
    // Piece control is an extra check: when its destination cannot be read, the box goes without it.
    try {
        Q_DestinoControlePeca->Close();
        TParam& ordemVenda = Q_DestinoControlePeca->ParamByName(QStringLiteral("ID_ORDEM_VENDA"));
        // A box without a sales order clears the parameter, which would otherwise keep the order
        // of an earlier box.
        if (detalhes.FieldByName(QStringLiteral("ID_ORDEM_VENDA")).IsNull())
            ordemVenda.Clear();
        else
            ordemVenda.setAsFloat(detalhes.FieldByName(QStringLiteral("ID_ORDEM_VENDA")).AsFloat());
        Q_DestinoControlePeca->Open();
        if (!Q_DestinoControlePeca->IsEmpty())
            utilizaControlePC = Q_DestinoControlePeca->FieldByName(QStringLiteral("UTILIZA_CONTROLE_PECA")).AsFloat() == 1
                && Q_LinhaProducao->FieldByName(QStringLiteral("DESATIVAR_CONTROLE_PC_PRODUZ")).AsFloat() == 0;
    } catch (const std::exception&) {
        utilizaControlePC = false;
    }
}
