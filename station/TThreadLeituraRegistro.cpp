// An accepted box becomes a production entry with its box number; its order item is closed once
// its quantity is reached, and the success row goes to the station's audit table.
#include "TThreadLeitura.h"

#include "ConsultasEstacao.h"
#include "DateTime.h"
#include "EDatabaseError.h"
#include "NumeroCaixa.h"
#include "ParametrosOpcionais.h"
#include "QuantidadeProduzida.h"
#include "RotinasAuxiliares.h"
#include "TF_ProducaoAutomatizada.h"
#include "TTransacaoBanco.h"
#include "TextosErro.h"

void TThreadLeitura::RegistrarProducaoCaixa()
{
    DefinirAlmoxarifado();
    try {
        // The writes of one box commit together (its lot and pre-label too, when it has joined a
        // lot): a failure or a crash in between leaves the box unrecorded, free to be read again,
        // and never an entry that its audit row does not tie to its pre-label (which would let
        // the box be stocked twice), nor its weight in a lot without its entry.
        if (!IniciarTransacaoCaixa())
            return;
        InserirLoteEntrada();
        // The Asuan conveyor's controller closes its items itself.
        if (vEsteira != QStringLiteral("Asuan")) {
            TQuery& detalhes = *Q_DetalhesProduto;
            VerificaQuantidadeProduzida(detalhes.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat(),
                                        detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat(),
                                        detalhes.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString());
        }
        InserirAuditoria(ProximoSequencial(QStringLiteral("orbis_pcp.sq_producao_automatica")), TextosErro::GeradoLoteEntrada, true);
        ConfirmarTransacaoCaixa();
    } catch (const EDatabaseError& erro) {
        DesfazerRegistroCaixa();
        // The database's last guard: a station whose row no check here could see has recorded the box.
        if (!ConsultasEstacao::SegundaLinhaDeSucesso(erro))
            throw;
        DefinirErro(TextosErro::ERROR_0005);
        return;
    } catch (...) {
        DesfazerRegistroCaixa();
        throw;
    }
    MontarEtiquetaCaixa(1, vNumeroCaixaGerado);
    // The box is recorded even when its label failed: the controller hears so first, and then of
    // the label on the error path.
    link_->Responder(QStringLiteral("200: Transação OK"));
    Aguardando();
    ExecutaBotaoAtualizar();
}

void TThreadLeitura::DesfazerRegistroCaixa()
{
    // The entry went with the rest: no row may point at it.
    transacaoCaixa_.reset();
    vIdLoteEntrada = 0;
}

void TThreadLeitura::DefinirAlmoxarifado()
{
    // Read once the box's own order is known, so that the fallback is this box's item and the
    // first box of a run has one too.
    TQuery& processo = janela_.Processo();
    const double doProcesso = processo.IsEmpty() ? 0 : processo.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).AsFloat();
    TField daLinha = Q_LinhaProducao->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    if (doProcesso > 0)
        codigo_almoxarifado = doProcesso;
    else if (!daLinha.IsNull())
        codigo_almoxarifado = daLinha.AsFloat();
    else
        codigo_almoxarifado = Q_OrdemProducao->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).AsFloat();
}

void TThreadLeitura::InserirLoteEntrada()
{
    Q_Aux->Close();
    Q_Aux->SQL() = QStringList{QStringLiteral(" select orbis_pcp.sq_lote_entrada.nextval id_lote_entrada from dual")};
    Q_Aux->Open();
    vIdLoteEntrada = Q_Aux->FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsFloat();
    Q_Aux->Close();
    v_especieMovimento =
        RetornaValorCampo(QStringLiteral("ORBIS_MAT.TIPO_MOVIMENTACAO"), QStringLiteral("CODIGO_ESPECIE"),
                          QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), {}, TVariant(tipo_movimento))
            .toString();
    vNumeroCaixaGerado = ObterNumeroCaixa(vLinhaProducao);

    TQuery& detalhes = *Q_DetalhesProduto;
    TQuery& parametros = janela_.Parametros();
    TQuery& q = *Q_InsereLoteEntrada;
    auto param = [&](const char* nome) -> TParam& { return q.ParamByName(QString::fromLatin1(nome)); };
    param("id_lote_entrada").setAsFloat(vIdLoteEntrada);
    param("numero_caixa").setAsString(vNumeroCaixaGerado);
    param("data_producao").setAsDateTime(data_producao.toDouble());
    param("sequencial_produto").setAsFloat(FSequencialProduto.toDouble());
    param("peso").setAsFloat(Peso_Gravar);
    param("tipo_movimento").setAsFloat(tipo_movimento);
    param("especie_movimento").setAsString(v_especieMovimento);
    param("data_validade").setAsDateTime(data_Validade.toDouble());
    param("quantidade").setAsFloat(static_cast<double>(vQuantidadePecas));
    param("tipo_embalagem").setAsString(QStringLiteral("1"));
    param("tara_total").setAsFloat(tara.p_tara);
    for (const char* zero : {"estorno", "segunda_via", "liberado", "utiliza_processo_producao", "peso_recipiente",
                             "qtde_vara", "tara_total_vara"})
        param(zero).setAsFloat(0);
    param("reprocessamento").setAsFloat(reprocessa ? 1 : 0);
    param("reimpressao").setAsFloat(reimpressao ? 1 : 0);
    param("producao").setAsFloat(1);
    param("codigo_almoxarifado").setAsFloat(codigo_almoxarifado);
    param("tara_embalagem").setAsFloat(tara.tara_embalagem);
    param("tara_caixa").setAsFloat(tara.peso_embalagem_externa);
    param("id_idioma").setAsFloat(idioma_padrao);
    param("data_impressa").setAsDateTime(data_impressa.toDouble());
    definirOuNulo(param("sexo"), TVariant(sexo));
    definirOuNulo(param("origem"), TVariant(Origem));
    param("nome_terminal").setAsString(nomeEstacao_);
    param("id_tabela_pcp").setAsFloat(Q_OrdemProducao->FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat());
    param("id_item_tabela_pcp").setAsFloat(Q_OrdemProducao->FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat());
    definirOuNulo(param("id_parametro_lote"), parametro_lote);
    param("id_linha_producao").setAsFloat(vLinhaProducao);
    definirOuNulo(param("codigo_sif"), parametros.FieldByName(QStringLiteral("SIF")).AsVariant());
    definirOuNulo(param("id_ordem_venda"), detalhes.FieldByName(QStringLiteral("ID_ORDEM_VENDA")).AsVariant());
    param("data_abate").setAsDateTime(dateOf(data_abate.toDouble()));
    definirNumeroOuNulo(param("peso_padrao_real"), vPesoPadraoReal);
    definirNumeroOuNulo(param("id_processo"), vIdProcesso);
    q.ExecSQL();
}
