// Box numbers: the format (default pattern, company pattern, factory code) and the drawing of a
// number for a line of the demo plant, which yields an empty number instead of failing.
#include "BancoDemo.h"
#include "NumeroCaixa.h"

namespace {

struct CasoFormato {
    const char* nome;
    QString formato;
    bool imprimeEmpresa;
    QString codigoFabrica;
    QString esperado;
};

void PrintTo(const CasoFormato& c, std::ostream* os)
{
    *os << c.nome;
}

class FormatarNumeroCaixaTest : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatarNumeroCaixaTest, Numero)
{
    const CasoFormato& c = GetParam();
    EXPECT_EQ(FormatarNumeroCaixa(1234, c.formato, c.imprimeEmpresa, c.codigoFabrica), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormatarNumeroCaixaTest,
    ::testing::Values(CasoFormato{"padrao", {}, false, {}, QStringLiteral("00001234")},
                      CasoFormato{"padrao_ignora_fabrica", {}, false, QStringLiteral("7"), QStringLiteral("00001234")},
                      CasoFormato{"formato_em_branco", QStringLiteral("  "), false, {}, QStringLiteral("00001234")},
                      CasoFormato{"com_fabrica", {}, true, QStringLiteral("7"), QStringLiteral("00001234007")},
                      CasoFormato{"fabrica_de_dois_digitos", QStringLiteral("00000000"), true, QStringLiteral("12"),
                                  QStringLiteral("00001234012")},
                      CasoFormato{"fabrica_vazia", {}, true, {}, QString()},
                      CasoFormato{"fabrica_nao_numerica", {}, true, QStringLiteral("7A"), QString()},
                      CasoFormato{"formato_da_empresa", QStringLiteral("000000000"), false, {}, QStringLiteral("000001234")},
                      CasoFormato{"formato_com_texto", QStringLiteral("\"CX\"000000"), true, QStringLiteral("7"),
                                  QStringLiteral("CX001234007")}),
    [](const auto& parametro) { return std::string(parametro.param.nome); });

class ObterNumeroCaixaTest : public BancoDemo {
protected:
    // The value the next draw will give.
    static qint64 proximoValor()
    {
        return consultar(QStringLiteral("SELECT ORBIS_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL")).toLongLong() + 1;
    }

    static QString preenchido(qint64 valor, int digitos) { return QStringLiteral("%1").arg(valor, digitos, 10, QChar(u'0')); }
};

TEST_F(ObterNumeroCaixaTest, EmpresaQueImprimeFabrica_AcrescentaCodigoDaLinha)
{
    // Company 1: pattern "00000000", factory code printed; line 1's factory is "7".
    const qint64 valor = proximoValor();
    EXPECT_EQ(ObterNumeroCaixa(1), preenchido(valor, 8) + QStringLiteral("007"));
    EXPECT_EQ(ObterNumeroCaixa(1), preenchido(valor + 1, 8) + QStringLiteral("007"));
}

TEST_F(ObterNumeroCaixaTest, FormatoDaEmpresaSemFabrica)
{
    // Company 2 (line 5): nine digits, no factory code.
    const qint64 valor = proximoValor();
    EXPECT_EQ(ObterNumeroCaixa(5), preenchido(valor, 9));
}

TEST_F(ObterNumeroCaixaTest, FormatoVazio_UsaOitoDigitos)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA SET FORMATO_NUMERO_CAIXA = NULL WHERE CODIGO_EMPRESA = 1"));
    const qint64 valor = proximoValor();
    EXPECT_EQ(ObterNumeroCaixa(1), preenchido(valor, 8) + QStringLiteral("007"));
}

TEST_F(ObterNumeroCaixaTest, LinhaSemCodigoDeFabrica_NumeroVazio)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = NULL WHERE ID_LINHA_PRODUCAO = 1"));
    EXPECT_EQ(ObterNumeroCaixa(1), QString());
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = 'F7' WHERE ID_LINHA_PRODUCAO = 1"));
    EXPECT_EQ(ObterNumeroCaixa(1), QString());
}

TEST_F(ObterNumeroCaixaTest, EmpresaSemParametro_OitoDigitosSemFabrica)
{
    executar(QStringLiteral("DELETE FROM ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE CODIGO_EMPRESA = 1"));
    const qint64 valor = proximoValor();
    EXPECT_EQ(ObterNumeroCaixa(1), preenchido(valor, 8));
}

TEST_F(ObterNumeroCaixaTest, FalhasDoBanco_NumeroVazioSemExcecao)
{
    executar(QStringLiteral("DROP SEQUENCE ORBIS_PCP.SQ_NUMERO_CAIXA"));
    QString numero = QStringLiteral("não chamado");
    EXPECT_NO_THROW(numero = ObterNumeroCaixa(1));
    EXPECT_EQ(numero, QString());

    executar(QStringLiteral("DROP TABLE ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA"));
    numero = QStringLiteral("não chamado");
    EXPECT_NO_THROW(numero = ObterNumeroCaixa(5));
    EXPECT_EQ(numero, QString());
}

} // namespace
