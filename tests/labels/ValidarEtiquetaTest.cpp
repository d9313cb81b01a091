// The validation stage of a label job on a small plant: a box of Picanha (product 1) for item 200
// of order 100, lot 55, that passes every check with every flag on; each case breaks one thing
// and expects that check's message alone. Also the skip rules, checks that must not run once the
// copy is refused, closing a reached item, and the balance of a traced reception item.
#include "DatabaseRegistry.h"
#include "DateTime.h"
#include "EtiquetaBancoTeste.h"
#include "RastreioOrigem.h"
#include "RotinasAuxiliares.h"
#include "ValidarEtiqueta.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Mensagens = std::vector<std::pair<QString, qint32>>;

class ValidarEtiquetaTest : public EtiquetaBancoTeste {
protected:
    void SetUp() override
    {
        EtiquetaBancoTeste::SetUp();
        semear();
        hoje = dateOf(DataServidor());
        trabalho.dataBaseNameThread = kDataBase;
        trabalho.MostrarMensagem = [this](const QString& texto, qint32 fonte, bool) { mensagens.emplace_back(texto, fonte); };
        caixaValida(trabalho.etiqueta);
    }

    // Product 1 of material 10 (warehouse 5 of company 1, whose stock horizon is 2 days), in group 1
    // of family 1, whose raw material is material 10: the product has a yield parameter. Order 100
    // on deboning line 1 was started an hour ago. Traced item 9 of reception 7 (1 December 2026)
    // received 100 kg and 30 kg of it were produced.
    void semear()
    {
        for (const char* sql : {
                 "INSERT INTO ORBIS_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (1, 'Bovinos')",
                 "INSERT INTO ORBIS_PCP.GRUPO (ID_GRUPO, DESCRICAO, ID_FAMILIA) VALUES (1, 'Traseiro', 1)",
                 "INSERT INTO ORBIS_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (5, 1, 'Câmara')",
                 "INSERT INTO ORBIS_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_ALMOXARIFADO) VALUES (10, 'Carne', 5)",
                 "INSERT INTO ORBIS_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DIAS_FUTUROS_ESTOQUE) VALUES (1, 2)",
                 "INSERT INTO ORBIS_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES (1, 10)",
                 "INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, ID_GRUPO, "
                 "UNIDADE_MEDIDA) VALUES (1, '100001', 'Picanha', 10, 1, 'KG')",
                 "INSERT INTO ORBIS_VEN.PRODUTO_PCP (SEQUENCIAL_PRODUTO, ID_IDIOMA, DESCRICAO) VALUES (1, 1, 'Picanha')",
                 "INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO) "
                 "VALUES (1, 1, 'Desossa', 'D')",
                 "INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, DATA_PROGRAMACAO, "
                 "ID_LINHA_PRODUCAO) VALUES (100, 1, 'Desossa do dia', TRUNC(SYSDATE), 1)",
                 "INSERT INTO ORBIS_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, SITUACAO, "
                 "QUANTIDADE_PRODUZIR, TOLERANCIA, QUANTIDADE_PRODUZIDA) VALUES (200, 100, 1, 'A', 1000, 0, 0)",
                 "INSERT INTO ORBIS_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE) VALUES (1, 1, 55)",
                 "INSERT INTO ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, "
                 "DATA_ABERTURA) VALUES (1, 100, SYSDATE - 1 / 24)",
                 "INSERT INTO ORBIS_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEBIMENTO) "
                 "VALUES (7, 1, TO_DATE('01/12/2026 08:30', 'DD/MM/YYYY HH24:MI'))",
                 "INSERT INTO ORBIS_PCP.RECEPCAO_ITEM_RASTREADO (ID_RASTREIO_ORIGEM, ID_RECEPCAO_PRODUTO, "
                 "SEQUENCIAL_PRODUTO) VALUES (9, 7, 1)",
             })
            executar(sql);
        entradaRastreada(1, 100, "1", "NULL", "NULL");
        entradaRastreada(2, 30, "NULL", "100", "NULL");
    }

    // An entry of traced item 9: its weight, reception line, production order and return lot.
    void entradaRastreada(int id, double peso, const char* linhaRecepcao, const char* ordem, const char* loteRetorno,
                          int rastreio = 9)
    {
        executar("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, ID_RASTREIO_ORIGEM, "
                 "ID_LINHA_RECEPCAO, ID_TABELA_PCP, ID_LOTE_RETORNO) VALUES (" +
                 std::to_string(id) + ", 1, " + std::to_string(peso) + ", " + std::to_string(rastreio) + ", " +
                 linhaRecepcao + ", " + ordem + ", " + loteRetorno + ")");
    }

    void executar(const std::string& sql) { sessaoHost->execute(sql); }

    std::string situacaoItem()
    {
        return sessaoHost->queryValue("SELECT SITUACAO FROM ORBIS_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 200")
            .asText();
    }

    void caixaValida(TEtiqueta& e) const
    {
        e.codigoProduto = QStringLiteral("100001");
        e.sequencialProduto = 1;
        e.unidadeMedidaProduto = QStringLiteral("KG");
        e.idTabelaPcp = TVariant(100.0);
        e.idItemTabelaPcp = TVariant(200.0);
        e.numeroLote = 55;
        e.idLinhaProducao = 1;
        e.origemProcessoLinha = QStringLiteral("D");
        e.qtdPC = 4;
        e.validaTara = true;
        e.tara = 0.5;
        e.validaPeso = true;
        e.pesoLiquido = 15;
        e.validaQtdMinima = true;
        e.qtdPcMinima = 2;
        e.validaQtdMaxima = true;
        e.qtdPcMaxima = 10;
        e.validaIdiomaProduto = true;
        e.idIdioma = TVariant(1.0);
        e.validaPesoMinimoMaximo = true;
        e.pesoMinimo = 10;
        e.pesoMaximo = 20;
        e.validarDataValidade = true;
        e.dataProducao = hoje + 2;
        e.dataValidade = hoje + 30;
        e.utilizaRendimento = true;
        e.producao = 1;
        e.idRastreioOrigem = TVariant(9.0);
    }

    // Every check after the first refusal is skipped, so a case must show exactly one message.
    void esperarRecusa(const QString& texto, qint32 fonte)
    {
        EXPECT_FALSE(ValidarEtiqueta(trabalho));
        EXPECT_EQ(mensagens, (Mensagens{{texto, fonte}}));
    }

    static QString data(TDateTime dia) { return toQDateTime(dia).date().toString(QStringLiteral("dd/MM/yyyy")); }

    TDateTime hoje = 0;
    TrabalhoEtiqueta trabalho;
    Mensagens mensagens;
};

TEST_F(ValidarEtiquetaTest, CaixaQuePassaEmTodasAsVerificacoes_ValidaSemMensagem)
{
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(situacaoItem(), "A");
}

struct CasoRecusa {
    const char* nome;
    std::function<void(TEtiqueta&)> alterar;
    std::vector<std::string> preparacao;
    QString mensagem;
    qint32 fonte;
};

void PrintTo(const CasoRecusa& c, std::ostream* os)
{
    *os << c.nome;
}

std::vector<CasoRecusa> casosRecusa()
{
    return {
        // Three half carcasses were deboned on the order: 3 pieces are left for a box of 5.
        {"pecas_alem_da_materia_prima",
         [](TEtiqueta& e) {
             e.validaPcPrdRastreabilidade = true;
             e.qtdPC = 5;
         },
         {"INSERT INTO ORBIS_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_LINHA_PRODUCAO) VALUES (1, 100, 1)",
          "INSERT INTO ORBIS_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)",
          "INSERT INTO ORBIS_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO) VALUES (2, 1, 1)",
          "INSERT INTO ORBIS_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO) VALUES (3, 1, 1)"},
         QStringLiteral("Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (5) ultrapassou a "
                        "quantidade restante possível(3) em Relação a Matéria Prima que Entrou na Produção!"),
         18},
        {"linha_terceirizada_sem_codigo_de_fabrica",
         [](TEtiqueta& e) {
             e.origemProcessoLinha = QStringLiteral("T");
             e.imprimeCodigoFabricaCodBar = true;
             e.idLinhaProducao = 3;
         },
         {},
         QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                        "Linha código => 3"),
         20},
        {"ordem_inexistente", [](TEtiqueta& e) { e.idTabelaPcp = TVariant(999.0); }, {},
         QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!"), 24},
        {"ordem_ausente", [](TEtiqueta& e) { e.idTabelaPcp = TVariant(); }, {},
         QStringLiteral("Ordem de Produção não informada!\rÉ necessário Informar!"), 24},
        {"lote_inexistente", [](TEtiqueta& e) { e.numeroLote = 56; }, {}, QStringLiteral("Informe o Lote!"), 35},
        {"produto_em_branco", [](TEtiqueta& e) { e.codigoProduto = QStringLiteral("   "); }, {},
         QStringLiteral("Informe o Produto!"), 35},
        {"sem_pecas", [](TEtiqueta& e) { e.qtdPC = 0; }, {}, QStringLiteral("Informe a Quantidade de Peças!"), 35},
        {"tara_negativa", [](TEtiqueta& e) { e.tara = -0.001; }, {},
         QStringLiteral("Tara inválida, não pode ser negativa!"), 30},
        // The zero weight is also outside the weight range: the earlier check speaks.
        {"peso_zerado", [](TEtiqueta& e) { e.pesoLiquido = 0; }, {}, QStringLiteral("Peso inválido!\rPeso 0(zerado)!"),
         30},
        {"abaixo_do_minimo_de_pecas", [](TEtiqueta& e) { e.qtdPC = 1; }, {},
         QStringLiteral("Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: 2 )"), 20},
        {"acima_do_maximo_de_pecas", [](TEtiqueta& e) { e.qtdPC = 11; }, {},
         QStringLiteral("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 10 )"), 20},
        {"item_em_pausa", {}, {"UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET SITUACAO = 'P'"}, QStringLiteral("Item em Pausa!"),
         35},
        {"item_concluido", {}, {"UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'"},
         QStringLiteral("Item já concluído!"), 35},
        {"producao_manual_lancada", {}, {"UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIDA = 2.5"},
         QStringLiteral("Operação não permitida! Já existe lançamento de produção manual para este produto 100001 e OP "
                        "100 !"),
         18},
        {"idioma_sem_descricao", [](TEtiqueta& e) { e.idIdioma = TVariant(2.0); }, {},
         QStringLiteral("Idioma não cadastrado para o produto selecionado!"), 20},
        {"acima_do_peso_maximo", [](TEtiqueta& e) { e.pesoLiquido = 20.001; }, {},
         QStringLiteral("Peso inválido!\rDeve estar entre 10,000 Kg e 20,000 Kg"), 23},
        {"abaixo_do_peso_minimo", [](TEtiqueta& e) { e.pesoLiquido = 9.999; }, {},
         QStringLiteral("Peso inválido!\rDeve estar entre 10,000 Kg e 20,000 Kg"), 23},
        {"ordem_nao_iniciada", {}, {"DELETE FROM ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP"},
         QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25},
        {"ordem_encerrada", {}, {"UPDATE ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_ENCERRAMENTO = SYSDATE"},
         QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25},
        {"sem_parametro_de_rendimento", [](TEtiqueta& e) { e.codigoProduto = QStringLiteral(" 100001 "); },
         {"DELETE FROM ORBIS_PCP.FAMILIA_MATERIA_PRIMA"},
         QStringLiteral("Rendimento ativado!!!\rProduto 100001 não possui \"parâmetro de rendimento\" cadastrado.\r"
                        "Processo abortado!"),
         25},
        // 100 kg received, 90 produced: a 15 kg box does not fit in the 10 kg left.
        {"saldo_do_rastreio_insuficiente", {}, {"UPDATE ORBIS_PCP.LOTE_ENTRADA SET PESO = 90 WHERE ID_LOTE_ENTRADA = 2"},
         QStringLiteral("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 100,00 Kg, Quantidade "
                        "Produzida 90,00 Kg. Ordem de Recebimento 7 de 01/12/2026 ID. Rastreio: 9"),
         18},
    };
}

class RecusaTest : public ValidarEtiquetaTest, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaTest, MostraAMensagemDaVerificacaoQueFalhou)
{
    const CasoRecusa& c = GetParam();
    for (const std::string& sql : c.preparacao)
        executar(sql);
    if (c.alterar)
        c.alterar(trabalho.etiqueta);
    esperarRecusa(c.mensagem, c.fonte);
}

INSTANTIATE_TEST_SUITE_P(Verificacoes, RecusaTest, ::testing::ValuesIn(casosRecusa()),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

TEST_F(ValidarEtiquetaTest, FaixaDePeso_AceitaOsLimites)
{
    for (const double peso : {10.0, 20.0}) {
        trabalho.etiqueta.pesoLiquido = peso;
        EXPECT_TRUE(ValidarEtiqueta(trabalho)) << peso;
    }
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(ValidarEtiquetaTest, ProducaoAlemDoHorizonteDeEstoque_Recusada)
{
    trabalho.etiqueta.dataProducao = hoje + 3 + 0.25;
    esperarRecusa(QStringLiteral("Data de Produção(") + data(hoje + 3) +
                      QStringLiteral(") inválida!!\rA maior data possível setada nos parâmetros de Materiais "
                                     "(parâmetro \"Dias Futuro Estoque\") é ") +
                      data(hoje + 2) +
                      QStringLiteral(".\rAltere o parâmetro ou modifique a data de produção na Ordem de Produção."),
                  20);
}

TEST_F(ValidarEtiquetaTest, ValidadeHojeAMeiaNoite_RecusadaMaisTardeNoDia)
{
    trabalho.etiqueta.dataValidade = hoje;
    esperarRecusa(QStringLiteral("Data de Validade(") + data(hoje) + QStringLiteral(") inválida!!"), 20);
}

TEST_F(ValidarEtiquetaTest, ErroNoControleDePecas_RecusaSemMensagem)
{
    trabalho.etiqueta.validaPcPrdRastreabilidade = true;
    executar("DROP TABLE ORBIS_PEC.PESAGEM_DESOSSA");
    EXPECT_FALSE(ValidarEtiqueta(trabalho));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(ValidarEtiquetaTest, ErroAoLerOItem_MostraOTextoDoErro)
{
    executar("DROP TABLE ORBIS_PCP.ITEM_TABELA_PCP");
    EXPECT_FALSE(ValidarEtiqueta(trabalho));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.startsWith(QStringLiteral("ORA-00942"))) << mensagens[0].first.toStdString();
    EXPECT_EQ(mensagens[0].second, 12);
}

// A refusal stops the checks: the lot is missing, so the reached item is not closed.
TEST_F(ValidarEtiquetaTest, RecusaAntesDoFechamento_NaoFechaOItem)
{
    executar("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 10");
    trabalho.etiqueta.OrdemProducaoGenerica = true;
    trabalho.etiqueta.numeroLote = 56;
    esperarRecusa(QStringLiteral("Informe o Lote!"), 35);
    EXPECT_EQ(situacaoItem(), "A");
}

// Boxes that skip the checks of the order, the box and the item, each of which would fail them
// (no order, no lot, no pieces, negative tare, zero weight). Without yield control, as the order's start needs an order.
struct CasoSemOrdem {
    const char* nome;
    const char* origem;
    const char* operacao;
};

void PrintTo(const CasoSemOrdem& c, std::ostream* os)
{
    *os << c.nome;
}

class SemVerificacoesDaOrdemTest : public ValidarEtiquetaTest, public ::testing::WithParamInterface<CasoSemOrdem> {
protected:
    void SetUp() override
    {
        ValidarEtiquetaTest::SetUp();
        TEtiqueta& e = trabalho.etiqueta;
        e.origemProcessoLinha = QString::fromUtf8(GetParam().origem);
        e.operacaoProcessoTela = QString::fromUtf8(GetParam().operacao);
        e.idTabelaPcp = TVariant();
        e.numeroLote = 0;
        e.qtdPC = 0;
        e.tara = -1;
        e.pesoLiquido = 0;
        e.utilizaRendimento = false;
    }
};

TEST_P(SemVerificacoesDaOrdemTest, PulaAsVerificacoesDaOrdem)
{
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    EXPECT_TRUE(mensagens.empty());
}

TEST_P(SemVerificacoesDaOrdemTest, AindaVerificaAsDatas)
{
    trabalho.etiqueta.dataValidade = hoje - 1;
    esperarRecusa(QStringLiteral("Data de Validade(") + data(hoje - 1) + QStringLiteral(") inválida!!"), 20);
}

INSTANTIATE_TEST_SUITE_P(Origens, SemVerificacoesDaOrdemTest,
                         ::testing::Values(CasoSemOrdem{"linha_terceirizada", "T", ""},
                                           CasoSemOrdem{"reprocesso_RE", "D", "RE"},
                                           CasoSemOrdem{"reprocesso_RP", "D", "RP"}),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

// The order's start is checked for RP but not for RE.
TEST_F(ValidarEtiquetaTest, OrdemNaoIniciada_SoImportaForaDeRE)
{
    executar("DELETE FROM ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP");
    trabalho.etiqueta.operacaoProcessoTela = QStringLiteral("RE");
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    trabalho.etiqueta.operacaoProcessoTela = QStringLiteral("RP");
    esperarRecusa(QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25);
}

// Item 200 of a generic order, in kilograms: 100 to produce plus 10% tolerance, 95 kg in two
// boxes already.
struct CasoFechamento {
    const char* nome;
    double pesoLiquido;
    const char* situacao;
};

void PrintTo(const CasoFechamento& c, std::ostream* os)
{
    *os << c.nome;
}

class FechamentoItemTest : public ValidarEtiquetaTest, public ::testing::WithParamInterface<CasoFechamento> {};

TEST_P(FechamentoItemTest, FechaOItemQuandoACaixaPassaDoLimite)
{
    const CasoFechamento& c = GetParam();
    executar("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 100, TOLERANCIA = 10");
    for (int id : {20, 21})
        executar("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
                 "ID_ITEM_TABELA_PCP, PESO) VALUES (" + std::to_string(id) + ", 1, 100, 200, 47.5)");
    trabalho.etiqueta.OrdemProducaoGenerica = true;
    trabalho.etiqueta.pesoLiquido = c.pesoLiquido;
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(situacaoItem(), c.situacao);
}

INSTANTIATE_TEST_SUITE_P(Limites, FechamentoItemTest,
                         ::testing::Values(CasoFechamento{"chega_ao_limite", 15, "A"},
                                           CasoFechamento{"passa_do_limite", 15.5, "C"}),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

TEST_F(ValidarEtiquetaTest, FechamentoEmUnidades_ContaACaixa)
{
    executar("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 2, TOLERANCIA = 0");
    executar("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
             "ID_ITEM_TABELA_PCP, PESO) VALUES (20, 1, 100, 200, 1)");
    trabalho.etiqueta.OrdemProducaoGenerica = true;
    trabalho.etiqueta.unidadeMedidaProduto = QStringLiteral("U");
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    EXPECT_EQ(situacaoItem(), "A") << "the second box reaches 2 without passing it";
    executar("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
             "ID_ITEM_TABELA_PCP, PESO) VALUES (21, 1, 100, 200, 1)");
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    EXPECT_EQ(situacaoItem(), "C");
}

TEST_F(ValidarEtiquetaTest, RastreioOrigem_SomaRecebidoEProduzidoDoItem)
{
    // Left out of the produced weight: an entry without order, one of a return lot, and one of
    // another traced item.
    entradaRastreada(3, 5, "NULL", "NULL", "NULL");
    entradaRastreada(4, 7, "NULL", "100", "3");
    executar("INSERT INTO ORBIS_PCP.RECEPCAO_ITEM_RASTREADO (ID_RASTREIO_ORIGEM, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO) VALUES (8, 7, 1)");
    entradaRastreada(5, 11, "NULL", "100", "NULL", 8);

    const TRastreioOrigem r = CarregarRastreioOrigem(kDataBase, 9);
    EXPECT_EQ(r.idOrdemRecebimento, 7);
    EXPECT_EQ(data(r.dataRecebimento), QStringLiteral("01/12/2026"));
    EXPECT_EQ(r.idRastreioOrigem, 9);
    EXPECT_EQ(r.pesoRecepcionado, 100);
    EXPECT_EQ(r.pesoProduzido, 30);
    EXPECT_EQ(r.saldoProduzir, 70);
    EXPECT_EQ(r.unidadeMedida, QStringLiteral("KG"));
}

TEST_F(ValidarEtiquetaTest, RastreioOrigemIgnoradoOuDesconhecido_TudoZerado)
{
    executar("UPDATE ORBIS_PCP.RECEPCAO_ITEM_RASTREADO SET IGNORAR_RECEPCAO = 1");
    for (const double id : {9.0, 99.0}) {
        const TRastreioOrigem r = CarregarRastreioOrigem(kDataBase, id);
        EXPECT_EQ(r.idOrdemRecebimento, 0) << id;
        EXPECT_EQ(r.dataRecebimento, 0) << id;
        EXPECT_EQ(r.idRastreioOrigem, 0) << id;
        EXPECT_EQ(r.pesoRecepcionado, 0) << id;
        EXPECT_EQ(r.pesoProduzido, 0) << id;
        EXPECT_EQ(r.saldoProduzir, 0) << id;
        EXPECT_TRUE(r.unidadeMedida.isEmpty()) << id;
    }
}

// The balance only binds products weighed in kilograms.
TEST_F(ValidarEtiquetaTest, SaldoInsuficienteDeProdutoEmUnidades_Aceito)
{
    executar("UPDATE ORBIS_PCP.LOTE_ENTRADA SET PESO = 90 WHERE ID_LOTE_ENTRADA = 2");
    executar("UPDATE ORBIS_VEN.PRODUTO SET UNIDADE_MEDIDA = 'UN'");
    EXPECT_TRUE(ValidarEtiqueta(trabalho));
    EXPECT_TRUE(mensagens.empty());
}

} // namespace
