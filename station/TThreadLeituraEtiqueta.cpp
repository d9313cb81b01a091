// The label of a recorded box: the station fills a label job for it, chooses its layout, starts
// the label generator and waits for it, so labels come out in the order of the boxes. The entry
// is already recorded, so the job only numbers and prints.
#include "TThreadLeitura.h"

#include "DatabaseRegistry.h"
#include "NumberFormat.h"
#include "RotinasAuxiliares.h"
#include "TF_ProducaoAutomatizada.h"
#include "TGeraEtiquetaTesteira.h"
#include "TextosErro.h"

#include <QThread>

namespace {

// Turns the recorded box into a finished label. MontarEtiquetaCaixa drives the work:
// EtiquetaDaCaixa copies the product details, company parameters and weighing fields into a
// TEtiqueta, asking EscolherLayout for the layout and DefinirEspecieMovimento for the movement,
// and AguardarEtiqueta then holds the thread until the job reports its end. The details, dates and
// tare must already be those of the current box, since nothing here loads them. A standard
// exception on the way becomes vERRO and an audit record.
constexpr unsigned long kIntervaloEsperaMs = 100;

// Text that does not parse as a number gives 0 instead of an exception, so an unreadable lot
// number does not stop the label.
double numeroOuZero(const QString& texto)
{
    double numero = 0;
    return tryStrToFloat(texto.trimmed(), numero) ? numero : 0;
}

// Keeps a null column as null, so a missing order or sex does not turn into 0 or empty text.
TVariant valorOuNulo(const TField& campo)
{
    return campo.IsNull() ? TVariant::null() : campo.AsVariant();
}

} // namespace

// A blank product code ends the call with no label and no error.
void TThreadLeitura::MontarEtiquetaCaixa(int copias, const QString& numeroCaixa)
{
    if (FCodigoProduto.trimmed().isEmpty())
        return;
    try {
        const TEtiqueta etiqueta = EtiquetaDaCaixa(copias, numeroCaixa);
        // The job is kept in a member because AguardarEtiqueta passes the stop request through it;
        // its own parameter is const and only serves to watch for the end.
        v_gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
        AguardarEtiqueta(*v_gera_etiqueta);
        // A label that did not come out leaves a box in stock that nobody can identify: the
        // station reports it as it reports a job that could not run.
        if (!v_gera_etiqueta->etiquetaImpressa)
            throw std::runtime_error("etiqueta não impressa");
    } catch (const std::exception& erro) {
        // The message is decoded as UTF-8, which keeps the accents of the text thrown above.
        Monitorar(QStringLiteral("Etiqueta da caixa %1: %2").arg(numeroCaixa, QString::fromUtf8(erro.what())));
        // Assigned directly, so it replaces whatever vERRO held, and the audit record below
        // carries the same text.
        vERRO = TextosErro::ERROR_9992;
        InserirAuditoria(ProximoSequencial(QStringLiteral("orbis_pcp.sq_producao_automatica")), vERRO, true);
    }
}

// Polls with no time limit: only FprocessoTerminado ends the loop, so the job has to set it on
// failure as well as on success. An interruption request does not leave the loop either, it is
// only passed on to the job.
void TThreadLeitura::AguardarEtiqueta(const TConclusaoEtiqueta& conclusao)
{
    while (!conclusao.FprocessoTerminado) {
        // A station being closed lets the job finish its copy; the label of a recorded box is
        // never abandoned halfway.
        if (isInterruptionRequested())
            v_gera_etiqueta->pararSolicitado = true;
        QThread::msleep(kIntervaloEsperaMs);
    }
}

// Reads the current rows of Q_DetalhesProduto, Q_LinhaProducao and the company parameters, so they
// must be open on this box's data.
TEtiqueta TThreadLeitura::EtiquetaDaCaixa(int copias, const QString& numeroCaixa)
{
    TQuery& detalhes = *Q_DetalhesProduto;
    TQuery& parametros = janela_.Parametros();
    TQuery& processo = janela_.Processo();
    const auto detalhe = [&](const char* coluna) { return detalhes.FieldByName(QString::fromLatin1(coluna)); };
    // False on operation RE or origin T; the slaughter date, freezing date and sex then go out as
    // null even when the details have them.
    const bool comOrigemDoAbate = Operacao != QStringLiteral("RE") && Origem != QStringLiteral("T");

    TEtiqueta e;
    e.geraLoteEntrada = false;
    e.validaTesteira = false;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = copias;
    // The entry is written with this number, even an empty one: the label never draws another.
    e.numeroCaixa = numeroCaixa;
    e.caixaNumerada = true;
    e.usaSpoolImpressora = false;
    e.atualizaPrateleira = false;
    e.imprimeCodigoFabricaCodBar = parametros.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).AsFloat() == 1;
    e.codigoFabricaCodBar = Q_LinhaProducao->FieldByName(QStringLiteral("CODIGO_FABRICA")).AsString();
    for (TVariant* nulo : {&e.codigoCliente, &e.codigoProdutoSimilar, &e.sequencialProdutoSimilar, &e.idLocalProducao,
                           &e.idLoteAnteriorRep})
        *nulo = TVariant::null();
    e.dataProducao = data_producao.toDouble();
    e.dataImpressa = p_data.toDouble();
    e.OrdemProducaoGenerica = generica == 0;
    // Null and empty are ruled out before the conversion, and only the value 1 turns the flag on.
    e.utilizaRendimento = !utiliza_rendimento.isNull() && !utiliza_rendimento.isEmpty() && utiliza_rendimento.toDouble() == 1;
    e.origemProcessoLinha = v_origem;
    e.operacaoProcessoTela = Operacao;
    e.numeroLote = numeroOuZero(numero_lote);
    e.pesoLiquido = Peso_Gravar;
    e.pesoPadraoReal = vPesoPadraoReal;
    // Gross weight is rebuilt from the net weight that was saved: 20.0 net with 0.8 of aggregate
    // tare gives 20.8.
    e.pesoBruto = Peso_Gravar + tara.taraAgregada;
    e.qtdPcMinima = detalhe("QTD_MINIMA_PECAS").AsInteger();
    e.qtdPcMaxima = detalhe("QTD_MAXIMA_PECAS").AsInteger();
    e.unidadeMedidaProduto = detalhe("TIPO_UNIDADE_MEDIDA").AsString();
    e.idIdioma = TVariant(double(idioma_padrao));
    e.idLayoutImpressao = EscolherLayout();
    e.portaImpressora = janela_.PortaImpressora();
    e.pesoMinimo = peso_minimo;
    e.pesoMaximo = peso_maximo;
    e.codigoSif = parametros.FieldByName(QStringLiteral("SIF")).AsString();
    e.idParametroLote = parametro_lote.isNull() || parametro_lote.isEmpty() ? 0 : parametro_lote.toDouble();
    e.tipoEmbalagem = TVariant(1.0);
    // This is the type for ordinary production. DefinirEspecieMovimento has to come after it,
    // because it may replace the type with the company's own for reprocessing or reclassification.
    e.tipoMovimento = tipo_movimento;
    DefinirEspecieMovimento(e);
    e.tara = TaraEtiqueta(tara);
    e.taraEmbalagem = tara.tara_embalagem;
    e.taraCaixa = tara.peso_embalagem_externa;
    e.idLinhaProducao = vLinhaProducao;
    e.producao = producao ? 1 : 0;
    e.reimpressao = reimpressao ? 1 : 0;
    e.reprocessamento = reprocessa ? 1 : 0;
    e.reclassificacao = reclassifica ? 1 : 0;
    e.dataValidade = data_Validade.toDouble();
    const TField abate = detalhe("DATA_ABATE");
    e.dataAbate = comOrigemDoAbate && !abate.IsNull() ? TVariant::date(abate.AsDateTime()) : TVariant::null();
    const double diasCongelamento = detalhe("DIAS_CONGELAMENTO").AsFloat();
    // Dates count in days, so 45000 plus 2 days of freezing gives 45002; with 0 days there is no
    // freezing date.
    e.dataCongelamento = comOrigemDoAbate && diasCongelamento > 0 ? TVariant::date(p_data.toDouble() + diasCongelamento)
                                                                  : TVariant::null();
    e.sexo = comOrigemDoAbate ? valorOuNulo(detalhe("SEXO")) : TVariant::null();
    e.idOrdemVenda = valorOuNulo(detalhe("ID_ORDEM_VENDA"));
    e.idTabelaPcp = valorOuNulo(detalhe("ID_TABELA_PCP"));
    e.idItemTabelaPcp = valorOuNulo(detalhe("ID_ITEM_TABELA_PCP"));
    e.sequencialProduto = detalhe("SEQUENCIAL_PRODUTO").AsFloat();
    e.codigoProduto = detalhe("CODIGO_PRODUTO").AsString();
    e.qtdPC = 0;
    e.validaPcPrdRastreabilidade = utilizaControlePC;
    e.nomeTerminal = nomeEstacao_;
    // Without an open process row the three process fields keep the defaults of TEtiqueta.
    if (processo.Active() && !processo.IsEmpty()) {
        e.idProcesso = processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat();
        e.agruparProcesso = processo.FieldByName(QStringLiteral("AGRUPAR")).AsString();
        // The comparison is above 1, so a value of 1 leaves this false and 2 makes it true.
        e.utilizaProcessoProducao = processo.FieldByName(QStringLiteral("POSSUI_PROCESSO_IRMAO")).AsFloat() > 1;
    }
    e.dataBaseName = QString();
    return e;
}

void TThreadLeitura::DefinirEspecieMovimento(TEtiqueta& e)
{
    // The default codes are stored in the members, so they also hold for the boxes that follow.
    if (v_especieReprocessamento.isEmpty())
        v_especieReprocessamento = QStringLiteral("REP");
    if (v_especieReclassificacao.isEmpty())
        v_especieReclassificacao = QStringLiteral("RCL");
    TQuery& parametros = janela_.Parametros();
    // A null company column leaves the type that EtiquetaDaCaixa has already set.
    const auto tipoDaEmpresa = [&](const char* coluna) {
        const TField campo = parametros.FieldByName(QString::fromLatin1(coluna));
        if (!campo.IsNull())
            e.tipoMovimento = campo.AsFloat();
    };
    // Either the box's flag or the operation of its lot is enough. Reprocessing is tested first,
    // so a box that is both gets the reprocessing kind.
    if (reprocessa || operacao_lote == QStringLiteral("RP")) {
        e.especieMovimento = v_especieReprocessamento;
        tipoDaEmpresa("REPROCESSAMENTO");
    } else if (reclassifica || operacao_lote == QStringLiteral("RC")) {
        e.especieMovimento = v_especieReclassificacao;
        tipoDaEmpresa("RECLASSIFICACAO");
    } else {
        e.especieMovimento = v_especieMovimento;
    }
}

// Looks for a layout tied to the order first and falls back to the product's own; 0 means that no
// usable layout was found.
double TThreadLeitura::EscolherLayout()
{
    // Both are closed first because an RE operation never opens Q_Layout_Ordem here: left open, it
    // would pass the Active test below and give this box the layout of an earlier one.
    Q_Layout_Ordem->Close();
    Q_Layout->Close();
    TQuery& detalhes = *Q_DetalhesProduto;
    if (Operacao != QStringLiteral("RE")) {
        const bool reprocesso =
            janela_.Parametros().FieldByName(QStringLiteral("INFORMAR_LAYOUT_REPROCESSO")).AsFloat() == 1 &&
            Operacao == QStringLiteral("RP");
        Q_Layout_Ordem->ParamByName(QStringLiteral("layout_reprocesso"))
            .setAsString(reprocesso ? QStringLiteral("S") : QStringLiteral("N"));
        TParam& produto = Q_Layout_Ordem->ParamByName(QStringLiteral("codigo_produto"));
        TParam& ordem = Q_Layout_Ordem->ParamByName(QStringLiteral("id_tabela_pcp"));
        if (detalhes.Active()) {
            produto.setAsString(detalhes.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
            ordem.setValue(valorOuNulo(detalhes.FieldByName(QStringLiteral("ID_TABELA_PCP"))));
        } else {
            // Cleared so that the product and order of an earlier box do not stay in the
            // parameters.
            produto.Clear();
            ordem.Clear();
        }
        Q_Layout_Ordem->Open();
    }
    if (Q_Layout_Ordem->Active() && !Q_Layout_Ordem->IsEmpty())
        return Q_Layout_Ordem->FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat();

    // FCodigoProduto is only the starting value; the code in the details takes its place when they
    // are open.
    Q_Layout->ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(FCodigoProduto);
    if (detalhes.Active())
        Q_Layout->ParamByName(QStringLiteral("CODIGO_PRODUTO"))
            .setAsString(detalhes.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
    Q_Layout->Open();
    // An inactive product layout counts as none. ATIVO is tested only on this path, not on the
    // layout found through the order.
    if (Q_Layout->IsEmpty() || Q_Layout->FieldByName(QStringLiteral("ATIVO")).AsFloat() == 0)
        return 0;
    return Q_Layout->FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat();
}
