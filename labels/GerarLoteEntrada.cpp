/*
 * Writes one box into the production-entry table together with the writes that depend on it, all
 * in one transaction. The new id is drawn from a sequence and put in the job record; then come the
 * entry, the cancelling of the entry being reprocessed, the link of the internal labels and the
 * automatic-production row, the last three only when the record calls for them. The helpers build
 * their own queries on the database name they are given and catch nothing, so a failure in one of
 * them reaches GerarLoteEntrada, which shows it and ends the job.
 */
#include "GerarLoteEntrada.h"

#include "FalhaEtapaEtiqueta.h"
#include "NumberFormat.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"
#include "TTransacaoBanco.h"
#include "ValorOpcional.h"

#include <exception>
#include <stdexcept>

namespace {

// For optional numbers that the record holds as plain doubles, where 0 has to stand for absent: a
// pesoPadraoReal of 0 is stored as NULL, one of 12.5 as 12.5.
TVariant nuloSeZero(double valor)
{
    return valor == 0 ? TVariant::null() : TVariant(valor);
}

// Absent, null or 0: NULL.
TVariant nuloSeAusenteOuZero(const TVariant& valor)
{
    if (valor.isEmpty() || valor.isNull())
        return TVariant::null();
    // Only a value that reads as a number can count as zero: "0" and "0.0" become NULL, while "A0"
    // is bound as it stands.
    bool numero = false;
    const double v = valor.toString().toDouble(&numero);
    return numero && v == 0 ? TVariant::null() : valor;
}

void inserirLoteEntrada(const QString& banco, const TEtiqueta& e, double id)
{
    TQuery q(banco);
    // Columns and values pair up by position, so a new column needs its parameter at the same
    // place in the second list and a binding below. TRUNC takes the time of day off the five
    // dates: a box produced at 14:30 is stored under 00:00 of that day.
    q.SQL() << QStringLiteral("INSERT INTO ORBIS_PCP.lote_entrada (id_lote_entrada, numero_caixa, data_producao, data_validade,")
            << QStringLiteral("  data_impressa, sequencial_produto, peso, quantidade, tipo_movimento, especie_movimento,")
            << QStringLiteral("  id_parametro_lote, tipo_embalagem, tara_total, tara_embalagem, tara_caixa, reimpressao, producao,")
            << QStringLiteral("  reprocessamento, id_tabela_pcp, id_item_tabela_pcp, id_idioma, data_abate, data_congelamento, sexo,")
            << QStringLiteral("  id_lote_anterior, codigo_sif, id_local_producao, id_linha_producao, id_ordem_venda, id_pallet,")
            << QStringLiteral("  nome_terminal, peso_padrao_real, ID_PROCESSO, ID_RECIPIENTE_INDUSTRIAL, AGRUPARPROCESSO,")
            << QStringLiteral("  UTILIZA_PROCESSO_PRODUCAO, QTDE_VARA, TARA_TOTAL_VARA, PESO_RECIPIENTE, ID_RECEPCAO_ORIGEM,")
            << QStringLiteral("  ID_RASTREIO_ORIGEM)")
            << QStringLiteral("VALUES (:id_lote_entrada, :numero_caixa, TRUNC(:data_producao), TRUNC(:data_validade),")
            << QStringLiteral("  TRUNC(:data_impressa), :sequencial_produto, :peso, :quantidade, :tipo_movimento, :especie_movimento,")
            << QStringLiteral("  :id_parametro_lote, :tipo_embalagem, :tara_total, :tara_embalagem, :tara_caixa, :reimpressao,")
            << QStringLiteral("  :producao, :reprocessamento, :id_tabela_pcp, :id_item_tabela_pcp, :id_idioma, TRUNC(:data_abate),")
            << QStringLiteral("  TRUNC(:data_congelamento), :sexo, :id_lote_anterior, :codigo_sif, :id_local_producao,")
            << QStringLiteral("  :id_linha_producao, :id_ordem_venda, :id_pallet, :nome_terminal, :peso_padrao_real, :id_processo,")
            << QStringLiteral("  :id_recipiente_industrial, :agruparprocesso, :utiliza_processo_producao, :qtde_vara,")
            << QStringLiteral("  :tara_total_vara, :peso_recipiente, :id_recepcao_origem, :id_rastreio_origem)");
    // Returns a reference, so the setters below act on the query's own parameter and not on a
    // copy.
    const auto p = [&q](const char* nome) -> TParam& { return q.ParamByName(QString::fromLatin1(nome)); };
    p("id_lote_entrada").setAsFloat(id);
    p("numero_caixa").setAsString(e.numeroCaixa);
    p("data_producao").setAsDateTime(e.dataProducao);
    p("data_validade").setAsDateTime(e.dataValidade);
    p("data_impressa").setAsDateTime(e.dataImpressa);
    p("sequencial_produto").setAsFloat(e.sequencialProduto);
    // The entry's weight is the net one; the tares go into columns of their own.
    p("peso").setAsFloat(e.pesoLiquido);
    p("quantidade").setAsInteger(e.qtdPC);
    p("tipo_movimento").setAsFloat(e.tipoMovimento);
    p("especie_movimento").setAsString(e.especieMovimento);
    p("id_parametro_lote").setAsFloat(e.idParametroLote);
    p("tipo_embalagem").setValue(NuloSeAusente(e.tipoEmbalagem));
    p("tara_total").setAsFloat(e.tara);
    p("tara_embalagem").setAsFloat(e.taraEmbalagem);
    p("tara_caixa").setAsFloat(e.taraCaixa);
    p("reimpressao").setAsInteger(e.reimpressao);
    p("producao").setAsInteger(e.producao);
    p("reprocessamento").setAsInteger(e.reprocessamento);
    // These ten members are variants that may hold no value, so each goes through NuloSeAusente.
    // The list holds their addresses to avoid copying them, and another member of this kind needs
    // only one more pair.
    for (const auto& [nome, valor] : {std::pair{"id_tabela_pcp", &e.idTabelaPcp}, std::pair{"id_item_tabela_pcp", &e.idItemTabelaPcp},
                                      std::pair{"id_idioma", &e.idIdioma}, std::pair{"data_abate", &e.dataAbate},
                                      std::pair{"data_congelamento", &e.dataCongelamento}, std::pair{"sexo", &e.sexo},
                                      std::pair{"id_lote_anterior", &e.idLoteAnteriorRep},
                                      std::pair{"id_local_producao", &e.idLocalProducao},
                                      std::pair{"id_ordem_venda", &e.idOrdemVenda}, std::pair{"id_pallet", &e.idPallet}})
        p(nome).setValue(NuloSeAusente(*valor));
    p("codigo_sif").setAsString(e.codigoSif);
    p("id_linha_producao").setAsFloat(e.idLinhaProducao);
    p("nome_terminal").setAsString(e.nomeTerminal);
    p("peso_padrao_real").setValue(nuloSeZero(e.pesoPadraoReal));
    p("id_processo").setValue(nuloSeZero(e.idProcesso));
    p("id_recipiente_industrial").setValue(nuloSeZero(e.idRecipienteIndustrial));
    p("agruparprocesso").setAsString(e.agruparProcesso);
    p("utiliza_processo_producao").setAsInteger(e.utilizaProcessoProducao ? 1 : 0);
    p("qtde_vara").setAsFloat(e.qtdeVara);
    p("tara_total_vara").setAsFloat(e.taraTotalVara);
    p("peso_recipiente").setAsFloat(e.pesoRecipiente);
    // Unlike the members in the list above, these two are stored as NULL when they hold 0 as well.
    p("id_recepcao_origem").setValue(nuloSeAusenteOuZero(e.idRecepcaoOrigem));
    p("id_rastreio_origem").setValue(nuloSeAusenteOuZero(e.idRastreioOrigem));
    q.ExecSQL();
}

// The entry the box reprocesses is cancelled and leaves the stock through the ledger.
void cancelarReprocessado(const QString& banco, const TEtiqueta& e)
{
    TQuery anterior(banco);
    // The warehouse is the entry's own or, when that is null, the one of its product's material.
    // The left joins keep the entry in the result even if its product or material is not found;
    // with inner joins it would drop out and be left uncancelled.
    anterior.SQL() << QStringLiteral("SELECT l.id_lote_entrada, l.sequencial_produto, l.numero_caixa, l.data_producao, l.peso,")
                   << QStringLiteral("       l.tipo_movimento, l.especie_movimento,")
                   << QStringLiteral("       NVL(l.codigo_almoxarifado, m.codigo_almoxarifado) codigo_almoxarifado")
                   << QStringLiteral("  FROM ORBIS_PCP.lote_entrada l")
                   << QStringLiteral("  LEFT JOIN ORBIS_VEN.produto p ON p.sequencial_produto = l.sequencial_produto")
                   << QStringLiteral("  LEFT JOIN ORBIS_MAT.material m ON m.codigo_material = p.codigo_material")
                   << QStringLiteral(" WHERE l.id_lote_entrada = :id_lote_entrada");
    anterior.ParamByName(QStringLiteral("id_lote_entrada")).setValue(NuloSeAusente(e.idLoteAnteriorRep));
    anterior.Open();
    // When no entry has that id there is nothing to cancel, and the job goes on with the new entry
    // alone.
    if (anterior.IsEmpty())
        return;
    const auto campo = [&anterior](const char* nome) { return anterior.FieldByName(QString::fromLatin1(nome)).AsVariant(); };
    TQuery cancela(banco);
    cancela.SQL() << QStringLiteral("UPDATE ORBIS_PCP.lote_entrada SET REPROCESSAMENTO = 1, CANCELADO = 1")
                  << QStringLiteral(" WHERE id_lote_entrada = :id_lote_entrada");
    cancela.ParamByName(QStringLiteral("id_lote_entrada")).setValue(campo("ID_LOTE_ENTRADA"));
    cancela.ExecSQL();
    TQuery saida(banco);
    // The ledger gets the old entry's product, box, date and weight, not those of the new box, so
    // what leaves the stock is what that entry recorded. An entry of 20 kg reprocessed into a box
    // of 18 kg takes out 20.
    saida.SQL() << QStringLiteral("BEGIN")
                << QStringLiteral("  ORBIS_PCP.pkg_conta_corrente_lote.incluir(:id_lote_entrada, NULL, NULL, NULL, NULL, NULL,")
                << QStringLiteral("    :sequencial_produto, :codigo_almoxarifado, :numero_caixa, :data_producao, :peso,")
                << QStringLiteral("    :id_documento, :tipo_movimento, :especie_movimento, NULL, 'S', 0);")
                << QStringLiteral("END;");
    for (const char* nome : {"id_lote_entrada", "sequencial_produto", "codigo_almoxarifado", "numero_caixa", "data_producao",
                             "peso", "tipo_movimento", "especie_movimento"})
        saida.ParamByName(QString::fromLatin1(nome)).setValue(campo(nome));
    // The cancelled entry is also the document of its own ledger movement, so its id is passed
    // twice.
    saida.ParamByName(QStringLiteral("id_documento")).setValue(campo("id_lote_entrada"));
    saida.ExecSQL();
}

void vincularEtiquetasInternas(const QString& banco, TQuery& internas, double id)
{
    TQuery vincula(banco);
    vincula.SQL() << QStringLiteral("UPDATE ORBIS_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = :id_lote_entrada")
                  << QStringLiteral(" WHERE ID_ETIQUETA_INTERNA = :id_etiqueta_interna");
    // Starts from the first row because the caller's cursor may stand anywhere. The rows the
    // caller's query lists are the labels that get linked, one update for each.
    for (internas.First(); !internas.Eof(); internas.Next()) {
        vincula.ParamByName(QStringLiteral("id_lote_entrada")).setAsFloat(id);
        vincula.ParamByName(QStringLiteral("id_etiqueta_interna")).setValue(internas.FieldByName(QStringLiteral("ID")).AsVariant());
        vincula.ExecSQL();
    }
    // The caller's query is read again once the links are written. A failure to reopen counts like
    // a failed write: it is raised before the commit, and the new entry is given up with it.
    internas.Close();
    internas.Open();
}

// "<pre-labels read>%<pieces, 2 digits>%<net weight in grams>g".
QString leituraDaCaixa(const TEtiqueta& e)
{
    // The weight is held in kilograms, hence the factor of 1000: a reading "ABC" with 3 pieces and
    // 12.5 kg gives "ABC%03%12500g".
    return e.PreEtiquetasLeitura + u'%' + formatFloat(QStringLiteral("00"), e.PreEtiquetaQtdePecas) + u'%' +
           floatToStr(e.pesoLiquido * 1000) + u'g';
}

void inserirProducaoAutomatica(const QString& banco, const TEtiqueta& e, double idLoteEntrada)
{
    const double id = ProximoSequencial(QStringLiteral("ORBIS_PCP.sq_producao_automatica"), banco);
    TQuery q(banco);
    // The creation time and user are supplied by the database, so the station's clock plays no
    // part in them; the production date is the record's.
    q.SQL() << QStringLiteral("INSERT INTO ORBIS_PCP.producao_automatica (id_producao_automatica, id_linha_producao,")
            << QStringLiteral("  id_pre_etiqueta, id_lote_entrada, data_producao, data_criacao, usuario_criacao, string_plc,")
            << QStringLiteral("  mensagem_erro, id_tabela_pcp, origem_automatica)")
            << QStringLiteral("VALUES (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, :id_lote_entrada,")
            << QStringLiteral("  :data_producao, SYSDATE, USER, :string_plc, 'Gerado Lote Entrada (Saída de Produção)',")
            << QStringLiteral("  :id_tabela_pcp, 0)");
    q.ParamByName(QStringLiteral("id_producao_automatica")).setAsFloat(id);
    q.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(e.idLinhaProducao);
    q.ParamByName(QStringLiteral("id_pre_etiqueta")).setAsFloat(e.PreEtiquetaID);
    q.ParamByName(QStringLiteral("id_lote_entrada")).setAsFloat(idLoteEntrada);
    q.ParamByName(QStringLiteral("data_producao")).setAsDateTime(e.dataProducao);
    q.ParamByName(QStringLiteral("string_plc")).setAsString(leituraDaCaixa(e));
    q.ParamByName(QStringLiteral("id_tabela_pcp")).setValue(NuloSeAusente(e.idTabelaPcp));
    q.ExecSQL();
}

} // namespace

void GerarLoteEntrada(TrabalhoEtiqueta& trabalho, bool copiaValida)
{
    if (!copiaValida)
        return;
    TEtiqueta& e = trabalho.etiqueta;
    const QString& banco = trabalho.dataBaseNameThread;
    try {
        // An entry without a product would be stock nobody can find or sell.
        if (e.sequencialProduto <= 0)
            throw std::runtime_error("Produto não informado para o lote de entrada.");
        // Declared after the product check, so a refused box opens no transaction. When something
        // below throws, this object is destroyed before the handler runs, so the writes are
        // already gone by the time the operator reads the message.
        TTransacaoBanco transacao(banco);
        const double id = ProximoSequencial(QStringLiteral("ORBIS_PCP.sq_lote_entrada"), banco);
        // DesfazerEtiqueta works from this id if the label cannot be printed later on.
        e.idLoteEntradaGerado = TVariant(id);
        // Comes before the other writes, so that the internal labels and the audit row refer to an
        // entry that is already there.
        inserirLoteEntrada(banco, e, id);
        if (e.reprocessamento == 1)
            cancelarReprocessado(banco, e);
        // Links only when the caller passed a query and left it open; a closed one is not opened
        // here.
        if (e.Q_EtiquetaInterna && e.Q_EtiquetaInterna->Active())
            vincularEtiquetasInternas(banco, *e.Q_EtiquetaInterna, id);
        if (e.geraProducaoAutomatica)
            inserirProducaoAutomatica(banco, e, id);
        // Inside the try, so a commit that fails is reported and ends the job just as a failed
        // statement does.
        transacao.Commit();
    } catch (const std::exception& erro) {
        const QString mensagem = MensagemFalhaEtapa(erro);
        trabalho.MostrarMensagem(mensagem, kFonteFalhaEtapa, true);
        // The transaction's rollback is the whole undo: no entry, reprocessing mark, ledger row or
        // internal label was left. The cancelled-print undo would find nothing of this entry, and
        // would take a reprocessed entry's earlier ledger row for this one's.
        throw EFimTrabalhoEtiqueta(mensagem.toStdString());
    }
}
