// The optional stages of a label job on the real label thread, each enabled in turn and several
// together: the production entry (with its reprocessed entry, internal labels and audit row),
// the slaughter lots, the shelf position and the final classification of a fixed-field label;
// their failures, what is undone and what the operator is told.
#include "../dialogs/OperadorMensagens.h"
#include "DatabaseRegistry.h"
#include "TQuery.h"
#include "TrabalhoEtiquetaTeste.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using oracle::Value;

class EtapasEtiquetaTest : public TrabalhoEtiquetaTeste {
protected:
    void SetUp() override
    {
        TrabalhoEtiquetaTeste::SetUp();
        sessaoHost->execute("INSERT INTO ORBIS_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_ALMOXARIFADO) "
                            "VALUES (1, 'Picanha', 40)");
        sessaoHost->execute("INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
                            "VALUES (1, '000100001', 'Picanha Bovina', 1)");
        etiqueta.numeroCaixa = QStringLiteral("00000500007");
        etiqueta.sequencialProduto = 1;
        etiqueta.codigoProduto = QStringLiteral("000100001");
        etiqueta.pesoLiquido = 12.5;
        etiqueta.qtdPC = 5;
        etiqueta.tara = 0.5;
        etiqueta.dataProducao = sessaoHost->queryValue("SELECT SYSDATE FROM DUAL").asDouble();
        etiqueta.dataValidade = etiqueta.dataProducao + 30;
        etiqueta.dataImpressa = etiqueta.dataProducao;
        etiqueta.tipoMovimento = 7;
        etiqueta.especieMovimento = QStringLiteral("PRD");
        etiqueta.idTabelaPcp = TVariant(1001.0);
        etiqueta.nomeTerminal = QStringLiteral("ESTACAO01");
    }

    // Runs the job, the operator closing every message.
    std::shared_ptr<TConclusaoEtiqueta> executar()
    {
        auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
        EXPECT_TRUE(aguardar(*conclusao));
        return conclusao;
    }

    Value valor(const std::string& sql) { return sessaoHost->queryValue(sql); }
    std::int64_t contar(const std::string& tabela)
    {
        return valor("SELECT COUNT(*) FROM " + tabela).asInteger();
    }

    // A lot of Picanha shelves in corridor 1: shelf 1 with positions 1-3 (ids 11-13), shelf 2 with
    // 4-6 (ids 21-23); a loose shelf 9 with positions 1-2 (ids 91-92).
    void montarPrateleiras()
    {
        sessaoHost->execute("INSERT INTO ORBIS_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR, SEQUENCIAL_PRODUTO) "
                            "VALUES (1, 1, 1, 1)");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR, SEQUENCIAL_PRODUTO) "
                            "VALUES (2, 2, 1, 1)");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA, CORREDOR) VALUES (9, 9, 2)");
        for (const auto& [id, prateleira, ordem] : {std::tuple{11, 1, 1}, {12, 1, 2}, {13, 1, 3}, {21, 2, 4}, {22, 2, 5},
                                                    {23, 2, 6}, {91, 9, 1}, {92, 9, 2}})
            sessaoHost->execute("INSERT INTO ORBIS_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM) "
                                "VALUES (:id, :prateleira, :ordem)",
                                {{"id", Value::integer(id)}, {"prateleira", Value::integer(prateleira)},
                                 {"ordem", Value::integer(ordem)}});
    }

    // The shelf position ids the entries of these boxes occupy, in position order.
    std::vector<std::int64_t> posicoesOcupadas()
    {
        std::vector<std::int64_t> ids;
        oracle::Cursor c = sessaoHost->query("SELECT ID_ITEM_PRATELEIRA FROM ORBIS_PCP.ITEM_PRATELEIRA "
                                             "WHERE ID_LOTE_ENTRADA IS NOT NULL ORDER BY ID_ITEM_PRATELEIRA");
        while (c.next())
            ids.push_back(c.value(0).asInteger());
        return ids;
    }

    static std::shared_ptr<TListaLoteAbate> lotes(std::initializer_list<std::pair<TVariant, TVariant>> itens)
    {
        auto lista = std::make_shared<TListaLoteAbate>();
        for (const auto& [lote, pecas] : itens)
            lista->push_back({QStringLiteral("lote"), std::make_unique<TLoteAbate>(TLoteAbate{lote, pecas})});
        return lista;
    }

    OperadorMensagens operador;
};

TEST_F(EtapasEtiquetaTest, loteDeEntradaComLinhaDeAuditoriaEEtiqueta)
{
    etiqueta.geraLoteEntrada = true;
    etiqueta.geraProducaoAutomatica = true;
    etiqueta.PreEtiquetaID = 10101;
    etiqueta.PreEtiquetaQtdePecas = 5;
    etiqueta.PreEtiquetasLeitura = QStringLiteral("0001000010000010101R10050");
    etiqueta.idProcesso = 0;
    etiqueta.idRastreioOrigem = TVariant(0.0);
    executar();

    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    ASSERT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 1);
    oracle::Cursor entrada = sessaoHost->query(
        "SELECT NUMERO_CAIXA, PESO, QUANTIDADE, PRODUCAO, TO_CHAR(DATA_PRODUCAO, 'HH24:MI:SS'), TARA_TOTAL, "
        "ESPECIE_MOVIMENTO, ID_TABELA_PCP, NVL(TO_CHAR(ID_PROCESSO), 'nulo'), NVL(TO_CHAR(ID_RASTREIO_ORIGEM), 'nulo'), "
        "ID_LINHA_PRODUCAO, ID_LOTE_ENTRADA FROM ORBIS_PCP.LOTE_ENTRADA");
    ASSERT_TRUE(entrada.next());
    EXPECT_EQ(entrada.value(0).asText(), "00000500007");
    EXPECT_EQ(entrada.value(1).asDouble(), 12.5);
    EXPECT_EQ(entrada.value(2).asInteger(), 5);
    EXPECT_EQ(entrada.value(3).asInteger(), 1) << "the job records production";
    EXPECT_EQ(entrada.value(4).asText(), "00:00:00") << "the date part only";
    EXPECT_EQ(entrada.value(5).asDouble(), 0.5);
    EXPECT_EQ(entrada.value(6).asText(), "PRD");
    EXPECT_EQ(entrada.value(7).asInteger(), 1001);
    EXPECT_EQ(entrada.value(8).asText(), "nulo") << "a process of 0 is none";
    EXPECT_EQ(entrada.value(9).asText(), "nulo") << "a traced item of 0 is none";
    EXPECT_EQ(entrada.value(10).asInteger(), 3);
    const std::int64_t id = entrada.value(11).asInteger();

    oracle::Cursor auditoria = sessaoHost->query(
        "SELECT ID_LOTE_ENTRADA, MENSAGEM_ERRO, STRING_PLC, ORIGEM_AUTOMATICA, ID_PRE_ETIQUETA FROM ORBIS_PCP.PRODUCAO_AUTOMATICA");
    ASSERT_TRUE(auditoria.next());
    EXPECT_EQ(auditoria.value(0).asInteger(), id);
    EXPECT_EQ(auditoria.value(1).asText(), "Gerado Lote Entrada (Saída de Produção)");
    EXPECT_EQ(auditoria.value(2).asText(), "0001000010000010101R10050%05%12500g");
    EXPECT_EQ(auditoria.value(3).asInteger(), 0);
    EXPECT_EQ(auditoria.value(4).asInteger(), 10101);
    EXPECT_EQ(zebra.caixas(), QStringList{QStringLiteral("00000500007")});
}

TEST_F(EtapasEtiquetaTest, reprocessamentoCancelaAEntradaAnteriorEEtiquetasInternasApontamParaANova)
{
    sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                        "DATA_PRODUCAO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO) VALUES (900, '00000000900', 1, 13, TRUNC(SYSDATE) - 2, 7, 'PRD')");
    sessaoHost->execute("INSERT INTO ORBIS_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (1)");
    sessaoHost->execute("INSERT INTO ORBIS_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (2)");
    sessaoHost->execute("INSERT INTO ORBIS_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (3)");
    TQuery internas(kDataBase);
    internas.SQL() << QStringLiteral("SELECT ID_ETIQUETA_INTERNA ID FROM ORBIS_PCP.ETIQUETA_INTERNA WHERE ID_ETIQUETA_INTERNA < 3");
    internas.Open();
    etiqueta.geraLoteEntrada = true;
    etiqueta.reprocessamento = 1;
    etiqueta.idLoteAnteriorRep = TVariant(900.0);
    etiqueta.Q_EtiquetaInterna = &internas;
    executar();

    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    const std::int64_t nova = valor("SELECT ID_LOTE_ENTRADA FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA <> 900").asInteger();
    EXPECT_EQ(valor("SELECT REPROCESSAMENTO || '/' || CANCELADO FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 900").asText(),
              "1/1");
    EXPECT_EQ(valor("SELECT ID_LOTE_ANTERIOR FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " + std::to_string(nova))
                  .asInteger(),
              900);
    // The old box leaves the stock from its product's warehouse.
    EXPECT_EQ(valor("SELECT ENTRADA_SAIDA || '/' || CODIGO_ALMOXARIFADO || '/' || PESO || '/' || NUMERO_CAIXA "
                    "FROM ORBIS_PCP.CONTA_CORRENTE_LOTE WHERE ID_LOTE_ENTRADA = 900")
                  .asText(),
              "S/40/13/00000000900");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ORBIS_PCP.ETIQUETA_INTERNA WHERE ID_LOTE_ENTRADA = " + std::to_string(nova))
                  .asInteger(),
              2);
    EXPECT_TRUE(valor("SELECT ID_LOTE_ENTRADA FROM ORBIS_PCP.ETIQUETA_INTERNA WHERE ID_ETIQUETA_INTERNA = 3").isNull());
    EXPECT_TRUE(internas.Active()) << "the caller's list reopened";
}

// A failing production entry leaves nothing of itself: no entry, no cancelled reprocessed entry,
// no ledger row, no internal label pointing at it; the operator is told and the job ends.
TEST_F(EtapasEtiquetaTest, loteDeEntradaQueFalhaNaoDeixaNadaETerminaOTrabalho)
{
    sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                        "DATA_PRODUCAO) VALUES (900, '00000000900', 1, 13, TRUNC(SYSDATE) - 2)");
    sessaoHost->execute("INSERT INTO ORBIS_PCP.ETIQUETA_INTERNA (ID_ETIQUETA_INTERNA) VALUES (1)");
    // The audit row, written last, cannot be: its sequence is gone.
    sessaoHost->execute("DROP SEQUENCE ORBIS_PCP.SQ_PRODUCAO_AUTOMATICA");
    TQuery internas(kDataBase);
    internas.SQL() << QStringLiteral("SELECT ID_ETIQUETA_INTERNA ID FROM ORBIS_PCP.ETIQUETA_INTERNA");
    internas.Open();
    etiqueta.geraLoteEntrada = true;
    etiqueta.geraProducaoAutomatica = true;
    etiqueta.reprocessamento = 1;
    etiqueta.idLoteAnteriorRep = TVariant(900.0);
    etiqueta.Q_EtiquetaInterna = &internas;
    etiqueta.qtdEtiquetas = 2;
    const auto conclusao = executar();

    ASSERT_EQ(operador.mensagens.size(), 1);
    EXPECT_TRUE(operador.mensagens.first().startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")))
        << operador.mensagens.first().toStdString();
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 1) << "only the earlier entry";
    EXPECT_EQ(valor("SELECT REPROCESSAMENTO || '/' || CANCELADO FROM ORBIS_PCP.LOTE_ENTRADA").asText(), "0/0");
    EXPECT_EQ(contar("ORBIS_PCP.CONTA_CORRENTE_LOTE"), 0);
    EXPECT_TRUE(valor("SELECT ID_LOTE_ENTRADA FROM ORBIS_PCP.ETIQUETA_INTERNA").isNull());
    EXPECT_TRUE(zebra.caixas().isEmpty()) << "no label, and no second copy";
    EXPECT_FALSE(conclusao->etiquetaImpressa);
}

// The box's pieces per slaughter lot: added to a row the entry already has for a lot, a new row
// otherwise; recorded for the first valid copy only.
TEST_F(EtapasEtiquetaTest, lotesDeAbateDaPrimeiraCopiaValida)
{
    etiqueta.geraLoteEntrada = true;
    etiqueta.atualizaLoteAbate = 1;
    etiqueta.listaLoteAbate = lotes({{TVariant(71.0), TVariant(3.0)}, {TVariant(72.0), TVariant(1.0)}, {TVariant(71.0), TVariant(1.0)}});
    etiqueta.qtdEtiquetas = 2;
    executar();

    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    ASSERT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 2);
    const std::int64_t primeira = valor("SELECT MIN(ID_LOTE_ENTRADA) FROM ORBIS_PCP.LOTE_ENTRADA").asInteger();
    std::vector<std::string> linhas;
    oracle::Cursor c = sessaoHost->query("SELECT ID_LOTE_ENTRADA || ':' || ID_LOTE_ABATE || '=' || QUANTIDADE_PECA "
                                         "FROM ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE ORDER BY ID_LOTE_ABATE");
    while (c.next())
        linhas.push_back(c.value(0).asText());
    EXPECT_EQ(linhas, (std::vector<std::string>{std::to_string(primeira) + ":71=4", std::to_string(primeira) + ":72=1"}));
    EXPECT_EQ(zebra.caixas().size(), 2);
}

// A lot the entry cannot take (here a lot without id): none of the lots stays, the entry is
// cancelled with the reason "06-", the operator is told and the job ends.
TEST_F(EtapasEtiquetaTest, loteDeAbateQueFalhaDesfazAEntradaETerminaOTrabalho)
{
    etiqueta.geraLoteEntrada = true;
    etiqueta.atualizaLoteAbate = 1;
    etiqueta.listaLoteAbate = lotes({{TVariant(71.0), TVariant(3.0)}, {TVariant::null(), TVariant(1.0)}});
    etiqueta.qtdEtiquetas = 2;
    executar();

    ASSERT_EQ(operador.mensagens.size(), 1);
    EXPECT_TRUE(operador.mensagens.first().startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")));
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE"), 0);
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(valor("SELECT SUBSTR(MOTIVO, 1, 42) FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO").asText(),
              "06-Problemas ao gerar Etiqueta Testeira! \r");
    EXPECT_TRUE(zebra.caixas().isEmpty());
}

// Records whose flags do not fit together: slaughter lots without a production entry to tie
// them to, a production entry without a product. The operator is told, nothing is written and no
// label comes out.
TEST_F(EtapasEtiquetaTest, etapasSemOQueElasPrecisamAvisamENaoGravamNada)
{
    const struct {
        const char* nome;
        std::function<void(TEtiqueta&)> preparar;
        QString motivo;
    } casos[] = {
        {"lotes de abate sem lote de entrada",
         [this](TEtiqueta& e) {
             e.atualizaLoteAbate = 1;
             e.listaLoteAbate = lotes({{TVariant(71.0), TVariant(3.0)}});
         },
         QStringLiteral("Nenhum lote de entrada gerado para os lotes de abate da caixa.")},
        {"lote de entrada sem produto",
         [](TEtiqueta& e) {
             e.geraLoteEntrada = true;
             e.sequencialProduto = 0;
         },
         QStringLiteral("Produto não informado para o lote de entrada.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TEtiqueta original = etiqueta;
        caso.preparar(etiqueta);
        operador.mensagens.clear();
        executar();
        etiqueta = original;
        EXPECT_EQ(operador.mensagens, QStringList{QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") + caso.motivo});
        EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 0);
        EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE"), 0);
        EXPECT_TRUE(zebra.caixas().isEmpty());
    }
}

// An entry to reprocess that no longer exists: the new entry is recorded, nothing leaves the stock.
TEST_F(EtapasEtiquetaTest, reprocessamentoDeEntradaQueNaoExisteMaisSoGravaANova)
{
    etiqueta.geraLoteEntrada = true;
    etiqueta.reprocessamento = 1;
    etiqueta.idLoteAnteriorRep = TVariant(900.0);
    executar();
    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 1);
    EXPECT_EQ(contar("ORBIS_PCP.CONTA_CORRENTE_LOTE"), 0);
    EXPECT_EQ(zebra.caixas().size(), 1);
}

// Product shelves fill position after position across shelves; once a shelf's last position is
// taken, the gaps left behind are filled first. Loose shelves take their first free position.
TEST_F(EtapasEtiquetaTest, prateleirasPreenchidasEmOrdemEDepoisAsLacunas)
{
    montarPrateleiras();
    etiqueta.geraLoteEntrada = true;
    etiqueta.atualizaPrateleira = true;
    etiqueta.tipoPrateleira = QStringLiteral("P");
    etiqueta.numeroCaixa.clear();
    etiqueta.qtdEtiquetas = 3;
    executar();
    EXPECT_EQ(posicoesOcupadas(), (std::vector<std::int64_t>{11, 12, 13}));

    // A gap at position 2, and shelf 1 full to its end: the gap is filled before shelf 2.
    sessaoHost->execute("UPDATE ORBIS_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = NULL WHERE ID_ITEM_PRATELEIRA = 12");
    etiqueta.qtdEtiquetas = 2;
    executar();
    EXPECT_EQ(posicoesOcupadas(), (std::vector<std::int64_t>{11, 12, 13, 21}));

    etiqueta.tipoPrateleira = QStringLiteral("A");
    etiqueta.qtdEtiquetas = 1;
    executar();
    EXPECT_EQ(posicoesOcupadas(), (std::vector<std::int64_t>{11, 12, 13, 21, 91}));
    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(zebra.caixas().size(), 6);

    // Any other type leaves the shelves alone.
    etiqueta.tipoPrateleira = QStringLiteral("X");
    executar();
    EXPECT_EQ(posicoesOcupadas().size(), 5u);
}

// No free position: the box's entry is cancelled with the reason "01-", the operator is told,
// and no label comes out for an entry that no longer exists; the next copy goes on.
TEST_F(EtapasEtiquetaTest, prateleiraSemPosicaoLivreDesfazAEntradaENaoImprime)
{
    montarPrateleiras();
    // Boxes of earlier days on every loose position.
    sessaoHost->execute("UPDATE ORBIS_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = 990000 + ID_ITEM_PRATELEIRA WHERE ID_PRATELEIRA = 9");
    etiqueta.geraLoteEntrada = true;
    etiqueta.atualizaPrateleira = true;
    etiqueta.tipoPrateleira = QStringLiteral("A");
    etiqueta.qtdEtiquetas = 2;
    executar();

    ASSERT_EQ(operador.mensagens.size(), 2) << operador.mensagens.join(u'|').toStdString();
    EXPECT_TRUE(operador.mensagens.first().startsWith(QStringLiteral("Problemas ao alocar a caixa na prateleira! \r")))
        << operador.mensagens.first().toStdString();
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO WHERE MOTIVO LIKE '01-%'").asInteger(), 2);
    EXPECT_TRUE(zebra.caixas().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ORBIS_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA > 990000").asInteger(), 2)
        << "the earlier boxes stay";
}

// A field of a fixed record without a width would be padded to nothing and the label would go out
// without it: the copy is a layout error that names the field, the box's entry is undone with that
// message, and no label comes out.
TEST_F(EtapasEtiquetaTest, campoDeRegistroFixoSemTamanhoEErroDeLayout)
{
    sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
                        "VALUES (20, 'Caixa em campos fixos', 1, 0, 'SELECT :PESO PESO FROM DUAL')");
    sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, FIXO) "
                        "VALUES (5, 20, 1, 1)");
    for (const auto& [ordem, nome, tipo, conteudo, tamanho] :
         {std::tuple{1, "Início", "C", "^XA^FD", Value::integer(6)}, {2, "Peso", "V", "PESO", Value::null()},
          {3, "Fim", "C", "^FS^XZ", Value::integer(6)}})
        sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, "
                            "NOME, TIPO, CONTEUDO, FORMATO, TAMANHO) VALUES (:ordem, 5, :ordem, :nome, :tipo, :conteudo, "
                            "'990D000', :tamanho)",
                            {{"ordem", Value::integer(ordem)}, {"nome", Value::text(nome)}, {"tipo", Value::text(tipo)},
                             {"conteudo", Value::text(conteudo)}, {"tamanho", tamanho}});
    etiqueta.idLayoutImpressao = 20;
    etiqueta.geraLoteEntrada = true;
    const auto conclusao = executar();

    const QString mensagem =
        QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r20 - Caixa em campos fixos!\r\r"
                       "O Tamanho do campo Peso (ordem 2) do registro fixo 1 está vazio. Por favor verifique.");
    EXPECT_EQ(operador.mensagens, QStringList{mensagem});
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 0);
    EXPECT_EQ(valor("SELECT MOTIVO FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO").asText(), ("03-" + mensagem).toStdString());
    EXPECT_TRUE(zebra.virtual_.jobs().empty()) << "no label";
    EXPECT_FALSE(conclusao->etiquetaImpressa);
}

// Production entry, slaughter lots and shelf together over two copies.
TEST_F(EtapasEtiquetaTest, variasEtapasJuntas)
{
    montarPrateleiras();
    etiqueta.geraLoteEntrada = true;
    etiqueta.atualizaLoteAbate = 1;
    etiqueta.listaLoteAbate = lotes({{TVariant(71.0), TVariant(5.0)}});
    etiqueta.atualizaPrateleira = true;
    etiqueta.tipoPrateleira = QStringLiteral("P");
    etiqueta.qtdEtiquetas = 2;
    executar();

    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA"), 2);
    EXPECT_EQ(contar("ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE"), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ORBIS_PCP.ITEM_PRATELEIRA I JOIN ORBIS_PCP.LOTE_ENTRADA L "
                    "ON L.ID_LOTE_ENTRADA = I.ID_LOTE_ENTRADA")
                  .asInteger(),
              2);
    EXPECT_EQ(zebra.caixas().size(), 2);
}

} // namespace
