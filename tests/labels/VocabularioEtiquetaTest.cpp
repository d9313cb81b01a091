#include "EtiquetaBancoTeste.h"
#include "DatabaseRegistry.h"
#include "TEtiqueta.h"
#include "TQuery.h"
#include "VocabularioEtiqueta.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every parameter of the vocabulary, in an order of its own.
const char* const kTodosOsParametros =
    "select 1 from dual where :CODIGO_BARRA is null and :quantidade_etiquetas is null and :REPRESENTANTE is null "
    "and :ID_ITEM_TABELA_PCP || :ID_TABELA_PCP || :RASTREABILIDADE || :BANDA || :ID_GANCHEIRA || :ID_PALLET "
    "|| :EMPRESA_CONECTADA || :DATA_ABATE || :CRACHA || :ID_CARCACA_PESAGEM || :SEQUENCIAL_PRODUTO_SIMILAR "
    "|| :PRODUTO_SIMILAR || :CODIGO_FABRICA || :CLIENTE || :EMPRESA || :CODIGO_EMPRESA || :SEQUENCIAL_PRODUTO "
    "|| :PESO_LIQUIDO || :PESO_BRUTO || :TARA_EMBALAGEM || :TARA_CAIXA || :CODIGO_PRODUTO || :QUANTIDADE "
    "|| :DATA_VALIDADE || :NUMERO_LOTE || :PESO || :DATA || :DATA_PRODUCAO || :DATA_IMPRESSA || :MAQUINA "
    "|| :ID_IDIOMA || :NUMERO_CAIXA || :ID_LOTE_ENTRADA || :TARA is not null";

QStringList nomes(const TParametrosEtiquetaList& lista)
{
    QStringList resultado;
    for (int i = 0; i < lista.Count(); ++i)
        resultado << lista.Get(i).nome;
    return resultado;
}

const TParametrosEtiqueta& parametro(const TParametrosEtiquetaList& lista, const char* nome)
{
    const TParametrosEtiqueta* entrada = lista.GetParam(QString::fromLatin1(nome));
    if (!entrada)
        throw std::runtime_error(std::string("sem o parâmetro ") + nome);
    return *entrada;
}

class VocabularioEtiquetaTest : public EtiquetaBancoTeste {
protected:
    std::unique_ptr<TParametrosEtiquetaList> montar(const char* sql, TipoLayoutEtiqueta tipo = TipoLayoutEtiqueta::Modelo,
                                                    qint32 internas = 0)
    {
        return MontarParametrosEtiqueta(etiqueta, QString::fromUtf8(sql), {tipo, internas});
    }

    TEtiqueta etiqueta;
};

TEST_F(VocabularioEtiquetaTest, registroVazioDaNuloOuZeroEmTudoMenosNoQueFoiInformado)
{
    modulo->SetEmpresa(0);
    qputenv("ClientName", "outra-estacao");
    etiqueta.imprimeTesteira = true;
    etiqueta.idLayoutImpressao = 1;
    etiqueta.portaImpressora = QStringLiteral("LPT1");
    etiqueta.numeroCaixa = QStringLiteral("000123");

    const auto lista = montar(kTodosOsParametros);
    EXPECT_EQ(nomes(*lista),
              QStringList({"ID_LOTE_ENTRADA", "NUMERO_CAIXA", "ID_IDIOMA", "MAQUINA", "DATA_IMPRESSA", "DATA_PRODUCAO",
                           "DATA", "PESO", "NUMERO_LOTE", "DATA_VALIDADE", "QUANTIDADE", "CODIGO_PRODUTO", "TARA_CAIXA",
                           "TARA_EMBALAGEM", "PESO_BRUTO", "PESO_LIQUIDO", "SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA",
                           "EMPRESA", "CLIENTE", "CODIGO_FABRICA", "PRODUTO_SIMILAR", "SEQUENCIAL_PRODUTO_SIMILAR",
                           "ID_CARCACA_PESAGEM", "CRACHA", "DATA_ABATE", "EMPRESA_CONECTADA", "ID_PALLET",
                           "ID_GANCHEIRA", "BANDA", "RASTREABILIDADE", "ID_TABELA_PCP", "ID_ITEM_TABELA_PCP",
                           "TARA"}))
        << "vocabulary order, the internal-label parameters left out of an ordinary job";
    for (int i = 0; i < lista->Count(); ++i) {
        const TParametrosEtiqueta& p = lista->Get(i);
        SCOPED_TRACE(p.nome.toStdString());
        if (p.nome == u"NUMERO_CAIXA") {
            EXPECT_EQ(p.valor, TVariant(QStringLiteral("000123")));
        } else if (p.valor.isEmpty() || p.valor.isNull()) {
            SUCCEED();
        } else if (p.valor.isString()) {
            EXPECT_EQ(p.valor.toString(), QString());
        } else {
            EXPECT_EQ(p.valor.toDouble(), 0.0);
        }
    }
    EXPECT_TRUE(parametro(*lista, "MAQUINA").valor.isNull()) << "no peripheral row for the workstation";
}

TEST_F(VocabularioEtiquetaTest, tiposEValoresDoRegistro)
{
    etiqueta.idLoteEntrada = TVariant(5001.0);
    etiqueta.pesoLiquido = 18.25;
    etiqueta.pesoBruto = 19.5;
    etiqueta.tara = 1.25;
    etiqueta.qtdPC = 12;
    etiqueta.dataProducao = 46371.5;
    etiqueta.dataValidade = 46401.75;
    etiqueta.banda = 2;
    etiqueta.codigoProdutoSimilar = TVariant(880.0);
    etiqueta.codigoCliente = TVariant(9001.0);

    const auto lista = montar("select :banda, :peso, :quantidade, :Data, :data_validade, :produto_similar, "
                              ":cliente, :maquina, :id_lote_entrada, :tara from dual");
    struct Esperado {
        const char* nome;
        TFieldType tipo;
        TVariant valor;
    };
    const Esperado esperados[] = {
        {"ID_LOTE_ENTRADA", TFieldType::ftFloat, TVariant(5001.0)},
        {"MAQUINA", TFieldType::ftString, TVariant(77.0)},
        {"DATA", TFieldType::ftDateTime, TVariant::date(46371.5)},
        {"PESO", TFieldType::ftFloat, TVariant(18.25)},
        {"DATA_VALIDADE", TFieldType::ftDateTime, TVariant::date(46401.75)},
        {"QUANTIDADE", TFieldType::ftFloat, TVariant(12.0)},
        {"CLIENTE", TFieldType::ftFloat, TVariant(9001.0)},
        {"PRODUTO_SIMILAR", TFieldType::ftString, TVariant(QStringLiteral("880"))},
        {"BANDA", TFieldType::ftInteger, TVariant(2)},
        {"TARA", TFieldType::ftFloat, TVariant(1.25)},
    };
    ASSERT_EQ(lista->Count(), int(std::size(esperados)));
    for (int i = 0; i < lista->Count(); ++i) {
        SCOPED_TRACE(esperados[i].nome);
        EXPECT_EQ(lista->Get(i).nome, QString::fromLatin1(esperados[i].nome));
        EXPECT_EQ(lista->Get(i).tipoDados, esperados[i].tipo);
        EXPECT_EQ(lista->Get(i).valor, esperados[i].valor);
    }
}

TEST_F(VocabularioEtiquetaTest, empresaDaLinhaDeProducaoEOQueMudaNosLayoutsDeCamposFixos)
{
    sessaoHost->execute("INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO) "
                        "VALUES (3, 2, 'Desossa')");
    etiqueta.codigoEmpresa = TVariant(1.0);
    etiqueta.dataValidade = 46401.75;
    const char* sql = "select :codigo_empresa, :empresa, :data, :data_validade, :rastreabilidade, :id_tabela_pcp, "
                      ":id_item_tabela_pcp from dual";

    struct Caso {
        const char* descricao;
        double linha;
        TipoLayoutEtiqueta tipo;
        TVariant empresa;
    };
    const Caso casos[] = {
        {"no line: the record's company", 0, TipoLayoutEtiqueta::Modelo, TVariant(1.0)},
        {"the line's company", 3, TipoLayoutEtiqueta::Modelo, TVariant(2.0)},
        {"an unknown line gives none to a template", 99, TipoLayoutEtiqueta::Modelo, TVariant::null()},
        {"an unknown line falls back for fixed fields", 99, TipoLayoutEtiqueta::CamposFixos, TVariant(1.0)},
        {"the line's company for fixed fields", 3, TipoLayoutEtiqueta::CamposFixos, TVariant(2.0)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        etiqueta.idLinhaProducao = caso.linha;
        const auto lista = montar(sql, caso.tipo);
        EXPECT_EQ(parametro(*lista, "CODIGO_EMPRESA").valor.toString(), caso.empresa.toString());
        EXPECT_EQ(parametro(*lista, "EMPRESA").valor.toString(), caso.empresa.toString());
        EXPECT_EQ(parametro(*lista, "CODIGO_EMPRESA").valor.isNull(), caso.empresa.isNull());
        if (caso.tipo == TipoLayoutEtiqueta::CamposFixos) {
            EXPECT_EQ(nomes(*lista), QStringList({"DATA_VALIDADE", "CODIGO_EMPRESA", "EMPRESA"}))
                << "template-only parameters are not bound to fixed fields";
            EXPECT_EQ(parametro(*lista, "DATA_VALIDADE").valor, TVariant::date(46401)) << "without its time";
        } else {
            EXPECT_EQ(lista->Count(), 7);
            EXPECT_EQ(parametro(*lista, "DATA_VALIDADE").valor, TVariant::date(46401.75));
        }
    }
}

TEST_F(VocabularioEtiquetaTest, etiquetaInternaTrocaEmpresaEAcrescentaContagemECodigoDeBarras)
{
    etiqueta.etiquetaInterna = true;
    etiqueta.codigoProduto = QStringLiteral("PIC-01");
    etiqueta.codigoBarrasEtiquetaInterna = QStringLiteral("7891234");
    const char* sql = "select :empresa, :representante, :quantidade_etiquetas, :codigo_barra, :codigo_empresa from dual";

    const auto interna = montar(sql, TipoLayoutEtiqueta::Modelo, 4);
    EXPECT_EQ(nomes(*interna),
              QStringList({"CODIGO_EMPRESA", "EMPRESA", "REPRESENTANTE", "QUANTIDADE_ETIQUETAS", "CODIGO_BARRA"}));
    EXPECT_EQ(parametro(*interna, "EMPRESA").tipoDados, TFieldType::ftString);
    EXPECT_EQ(parametro(*interna, "EMPRESA").valor, TVariant(QStringLiteral("PIC-01")));
    EXPECT_EQ(parametro(*interna, "REPRESENTANTE").valor, TVariant(4));
    EXPECT_EQ(parametro(*interna, "QUANTIDADE_ETIQUETAS").tipoDados, TFieldType::ftInteger);
    EXPECT_EQ(parametro(*interna, "CODIGO_BARRA").valor, TVariant(QStringLiteral("7891234")));

    const auto camposFixos = montar(sql, TipoLayoutEtiqueta::CamposFixos, 4);
    EXPECT_EQ(nomes(*camposFixos), QStringList({"CODIGO_EMPRESA", "EMPRESA"}))
        << "fixed-field layouts know no internal labels";
    EXPECT_EQ(parametro(*camposFixos, "EMPRESA").tipoDados, TFieldType::ftFloat);
}

TEST_F(VocabularioEtiquetaTest, parametrosAdicionaisVemDepoisComoTexto)
{
    TQuery adicionais(kDataBase);
    adicionais.SQL() << QStringLiteral("select 'LOTE_CLIENTE' parametro, 'L-77' valor from dual union all "
                                       "select 'TURNO', 2 from dual");
    adicionais.Open();
    adicionais.Next();
    etiqueta.Q_ParametrosAdicionais = &adicionais;

    const auto lista = montar("select :peso from dual");
    EXPECT_EQ(nomes(*lista), QStringList({"PESO", "LOTE_CLIENTE", "TURNO"})) << "from the first row, declared or not";
    EXPECT_EQ(parametro(*lista, "TURNO").valor, TVariant(QStringLiteral("2")));
    EXPECT_EQ(parametro(*lista, "TURNO").tipoDados, TFieldType::ftString);

    EXPECT_EQ(nomes(*montar("select :peso from dual", TipoLayoutEtiqueta::CamposFixos)), QStringList({"PESO"}));
}

} // namespace
