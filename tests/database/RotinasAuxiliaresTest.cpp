// The helper routines on the plant's schema: the exact statements they send, what they return,
// and what they do with no row, a null value and a failure; and the routines that read the
// environment or decode text.
#include "BancoOrbisTeste.h"
#include "DatabaseRegistry.h"
#include "DateFormat.h"
#include "RotinasAuxiliares.h"

#include <QBuffer>
#include <QSysInfo>

#include <cmath>

namespace {

using oracle::Value;

class RotinasAuxiliaresTest : public BancoOrbisTeste {
protected:
    void SetUp() override
    {
        BancoOrbisTeste::SetUp();
        sessaoHost->execute("insert into orbis_fis.empresa (codigo_empresa, razao_social) "
                            "values (1, 'Frigorífico ação do sul ltda')");
        sessaoHost->execute("insert into orbis_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial')");
    }

    // The statement of the one call, as sent.
    TStatementLogEntry unicoEnviado()
    {
        const std::vector<TStatementLogEntry> enviados = comandos.entradas();
        EXPECT_EQ(enviados.size(), 1u);
        return enviados.empty() ? TStatementLogEntry{} : enviados.back();
    }

    // Leaves the connection without a session and without a way to log in.
    void semBanco()
    {
        modulo->Database1.DetachHandle();
        modulo->Database1.setParams({});
    }
};

TEST_F(RotinasAuxiliaresTest, dataServidorEORelogioDoServidor)
{
    sessaoHost->state().setClockOffsetSeconds(3 * 3600);
    const TDateTime servidor = DataServidor();
    EXPECT_EQ(unicoEnviado().sql, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    EXPECT_NEAR(servidor - currentDateTime(), 0.125, 60.0 / 86400) << "the server's clock, not the local one";
}

TEST_F(RotinasAuxiliaresTest, proximoSequencialUsaONomeAparado)
{
    const double primeiro = ProximoSequencial(QStringLiteral("  ORBIS_PCP.SQ_NUMERO_CAIXA \t"));
    EXPECT_EQ(unicoEnviado().sql, QStringLiteral("SELECT ORBIS_PCP.SQ_NUMERO_CAIXA.NEXTVAL SEQUENCIAL FROM DUAL"));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("ORBIS_PCP.SQ_NUMERO_CAIXA")), primeiro + 1);
}

TEST_F(RotinasAuxiliaresTest, proximoSequencialTrocaQualquerFalha)
{
    EXPECT_EQ(mensagemDe([] { ProximoSequencial(QStringLiteral(" ORBIS_PCP.SQ_NAO_EXISTE ")); }),
              QStringLiteral("Sequence ORBIS_PCP.SQ_NAO_EXISTE não existe!"));
    semBanco();
    EXPECT_EQ(mensagemDe([] { ProximoSequencial(QStringLiteral("ORBIS_PCP.SQ_NUMERO_CAIXA")); }),
              QStringLiteral("Sequence ORBIS_PCP.SQ_NUMERO_CAIXA não existe!"))
        << "also a failure that is not about the sequence";
}

TEST_F(RotinasAuxiliaresTest, retornaValorCampo)
{
    sessaoHost->execute("insert into orbis_ven.produto_pcp values (12, 2, 'Picanha')");
    sessaoHost->execute("insert into orbis_ven.produto_pcp values (12, 1, 'Picaña')");
    sessaoHost->execute("insert into orbis_fis.empresa (codigo_empresa, razao_social) values (3, 'Sem fantasia')");
    struct Caso {
        const char* nome;
        QString tabela, campo, campoChave, condicao;
        TVariant chave;
        QString linhas;
        QString chaveEnviada;
        TVariant esperado;
    };
    const Caso casos[] = {
        {"com condicao envia duas linhas", "ORBIS_VEN.PRODUTO_PCP", "DESCRICAO", "SEQUENCIAL_PRODUTO", "ID_IDIOMA = 2",
         TVariant(12.0),
         "SELECT DESCRICAO FROM ORBIS_VEN.PRODUTO_PCP WHERE SEQUENCIAL_PRODUTO = :1\nAND (ID_IDIOMA = 2)", "12",
         TVariant(QStringLiteral("Picanha"))},
        {"sem condicao envia uma linha", "ORBIS_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", TVariant(2),
         "SELECT RAZAO_SOCIAL FROM ORBIS_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", "2",
         TVariant(QStringLiteral("Filial"))},
        {"campo como expressao e chave texto", "ORBIS_FIS.EMPRESA", "upper(RAZAO_SOCIAL)", "RAZAO_SOCIAL", "",
         TVariant(QStringLiteral("Filial")),
         "SELECT upper(RAZAO_SOCIAL) FROM ORBIS_FIS.EMPRESA WHERE RAZAO_SOCIAL = :1", "Filial",
         TVariant(QStringLiteral("FILIAL"))},
        {"sem linha e nulo", "ORBIS_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", TVariant(99.0),
         "SELECT RAZAO_SOCIAL FROM ORBIS_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", "99", TVariant::null()},
        {"valor nulo e nulo", "ORBIS_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", TVariant(3.0),
         "SELECT NOME_FANTASIA FROM ORBIS_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", "3", TVariant::null()},
        {"chave nula vai como texto vazio", "ORBIS_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", TVariant::null(),
         "SELECT RAZAO_SOCIAL FROM ORBIS_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", "", TVariant::null()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        comandos.limpar();
        EXPECT_EQ(RetornaValorCampo(caso.tabela, caso.campo, caso.campoChave, caso.condicao, caso.chave),
                  caso.esperado);
        const TStatementLogEntry enviado = unicoEnviado();
        EXPECT_EQ(enviado.sql, caso.linhas);
        EXPECT_EQ(enviado.params, (TBoundParams{{QStringLiteral("1"), TVariant(caso.chaveEnviada)}}));
    }
    EXPECT_TRUE(mensagemDe([] {
                    RetornaValorCampo(QStringLiteral("ORBIS_FIS.EMPRESA"), QStringLiteral("NADA"),
                                      QStringLiteral("CODIGO_EMPRESA"), {}, TVariant(1));
                }).startsWith(QStringLiteral("ORA-00904")));
}

TEST_F(RotinasAuxiliaresTest, retornaConfiguracao)
{
    EXPECT_EQ(RetornaConfiguracao(QStringLiteral("utiliza_rendimento")), TVariant::null()) << "empty table";
    EXPECT_EQ(unicoEnviado().sql, QStringLiteral("SELECT utiliza_rendimento FROM ORBIS.CONFIG_ORBIS"));
    sessaoHost->execute("insert into orbis.config_orbis (id_config_orbis, utiliza_rendimento) values (1, 1)");
    EXPECT_EQ(RetornaConfiguracao(QStringLiteral("utiliza_rendimento")), TVariant(1.0));
    EXPECT_TRUE(
        mensagemDe([] { RetornaConfiguracao(QStringLiteral("nao_existe")); }).startsWith(QStringLiteral("ORA-00904")));
}

TEST_F(RotinasAuxiliaresTest, retornaEmpresaAtualComoInteiro)
{
    const TVariant semEmpresa = RetornaEmpresaAtual();
    EXPECT_EQ(semEmpresa.type(), TVarType::Integer);
    EXPECT_EQ(semEmpresa, TVariant(0)) << "a session without a company";
    modulo->SetEmpresa(3);
    EXPECT_EQ(RetornaEmpresaAtual(), TVariant(3));
}

TEST_F(RotinasAuxiliaresTest, retornaNomeEmpresa)
{
    EXPECT_EQ(RetornaNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RetornaNomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_TRUE(comandos.entradas().empty()) << "no query for all companies";

    EXPECT_EQ(RetornaNomeEmpresa(1), QStringLiteral("FRIGORíFICO AçãO DO SUL LTDA")) << "only a to z are raised";
    const TStatementLogEntry enviado = unicoEnviado();
    EXPECT_EQ(enviado.sql,
              QStringLiteral("select RAZAO_SOCIAL NOME from ORBIS_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    EXPECT_EQ(enviado.params, (TBoundParams{{QStringLiteral("empresa"), TVariant(1.0)}}));
    EXPECT_EQ(RetornaNomeEmpresa(42), QString()) << "no such company";
}

QByteArray bitmap(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    return bytes;
}

TEST_F(RotinasAuxiliaresTest, retornaLogotipoEmpresa)
{
    QImage desenho(4, 3, QImage::Format_RGB32);
    desenho.fill(QColor(200, 30, 40));
    const QByteArray bmp = bitmap(desenho);
    auto gravarLogo = [&](std::optional<QByteArray> bytes) {
        Value valor = bytes ? Value::blob(Value::Blob(bytes->begin(), bytes->end())) : Value::null();
        sessaoHost->execute("update orbis_fis.empresa set logotipo = :l where codigo_empresa = 1", {{"l", valor}});
    };

    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "no current company, no row";
    EXPECT_EQ(unicoEnviado().sql, QStringLiteral("SELECT LOGOTIPO FROM ORBIS_FIS.EMPRESA\n"
                                                 " WHERE CODIGO_EMPRESA = ORBIS.PKG_ORBIS.GET_EMPRESA"));
    modulo->SetEmpresa(1);
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "no logo stored";
    gravarLogo(QByteArray("not a bitmap"));
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
    gravarLogo(bmp);
    const QImage logo = RetornaLogotipoEmpresa();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(4, 3));
    EXPECT_EQ(logo.pixelColor(2, 1), QColor(200, 30, 40));

    semBanco();
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "a failure yields no logo";
}

TEST_F(RotinasAuxiliaresTest, retornaUsuarioBanco)
{
    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("ORBIS"));
    EXPECT_EQ(unicoEnviado().sql, QStringLiteral("select user \"USER\" from dual"));
    modulo->Database1.DetachHandle();
    modulo->Database1.setParams(TDataModule_Library::ConfiguredParams(configuracao()));
    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("ESTACAO1"));
}

TEST_F(RotinasAuxiliaresTest, clausulaInPorTipoDoValor)
{
    const TDateTime dia = encodeDateTime(QDate(2026, 3, 5), QTime(14, 30));
    const char* numero = "to_char(numero)";
    const char* data = "to_char(data, 'DD/MM/YYYY HH24:MI:SS')";
    const char* caracter = "caracter";
    struct Caso {
        const char* nome;
        TVariant valor;
        const char* coluna; // line 2
        QString texto;      // as bound
        const char* leitura;
        const char* lido; // as the database stored it
    };
    const Caso casos[] = {
        {"double", TVariant(1234.5), "NUMERO ) ", "1234,5", numero, "1234,5"},
        {"inteiro", TVariant(9), "NUMERO ) ", "9", numero, "9"},
        {"inteiro 16 bits", TVariant::smallint(-3), "NUMERO ) ", "-3", numero, "-3"},
        {"byte", TVariant::byte(200), "NUMERO ) ", "200", numero, "200"},
        {"single", TVariant::single(0.5f), "NUMERO ) ", "0,5", numero, ",5"},
        {"currency", TVariant::currency(10.25), "NUMERO ) ", "10,25", numero, "10,25"},
        {"data vai na data curta", TVariant::date(dia), "DATA )", "05/03/2026", data, "05/03/2026 00:00:00"},
        {"texto", TVariant(QStringLiteral("ação")), "CARACTER ) ", "ação", caracter, "ação"},
        {"texto 8 bits", TVariant::ansiString("ABC"), "CARACTER ) ", "ABC", caracter, "ABC"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LimpaClausulaIn(9);
        comandos.limpar();
        InsereClausulaIn(9, caso.valor);
        const TStatementLogEntry enviado = unicoEnviado();
        EXPECT_EQ(enviado.sql,
                  QStringLiteral("INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \n%1\nVALUES ( :CHAVE , :DADOS )")
                      .arg(QLatin1StringView(caso.coluna)));
        EXPECT_EQ(enviado.params, (TBoundParams{{QStringLiteral("CHAVE"), TVariant(9)},
                                                {QStringLiteral("DADOS"), TVariant(caso.texto)}}));
        const std::string leitura = std::string("select ") + caso.leitura + " from orbis.clausula_in where chave = 9";
        EXPECT_EQ(QString::fromStdString(sessaoHost->queryValue(leitura).asText()), QString::fromUtf8(caso.lido));
    }
}

TEST_F(RotinasAuxiliaresTest, clausulaInRecusaOutrosTiposSemEnviarNada)
{
    InsereClausulaIn(9, TVariant(1.0));
    const TVariant invalidos[] = {TVariant(true),
                                  TVariant(),
                                  TVariant::null(),
                                  TVariant(qint64(1)),
                                  TVariant::uint64(1),
                                  TVariant::shortInt(1),
                                  TVariant::word(1),
                                  TVariant::longWord(1),
                                  TVariant::oleStr(QStringLiteral("x")),
                                  TVariant::array({TVariant(1)}),
                                  TVariant::byRef(std::make_shared<TVariant>(1.0))};
    comandos.limpar();
    for (const TVariant& valor : invalidos) {
        SCOPED_TRACE(TVariant::typeName(valor.type()).toStdString());
        EXPECT_EQ(mensagemDe([&] { InsereClausulaIn(9, valor); }), QStringLiteral("Tipo de dado inválido!"));
    }
    EXPECT_TRUE(comandos.entradas().empty());
    EXPECT_EQ(sessaoHost->queryValue("select count(*) from orbis.clausula_in where chave = 9").asInteger(), 1);
}

TEST_F(RotinasAuxiliaresTest, limpaClausulaInSoDaChave)
{
    InsereClausulaIn(9, TVariant(1.0));
    InsereClausulaIn(9, TVariant(2.0));
    InsereClausulaIn(10, TVariant(3.0));
    comandos.limpar();
    LimpaClausulaIn(9);
    const TStatementLogEntry enviado = unicoEnviado();
    EXPECT_EQ(enviado.sql, QStringLiteral("DELETE ORBIS.CLAUSULA_IN WHERE CHAVE = :Chave"));
    EXPECT_EQ(enviado.params, (TBoundParams{{QStringLiteral("Chave"), TVariant(9)}}));
    EXPECT_EQ(sessaoHost->queryValue("select count(*) from orbis.clausula_in where chave = 9").asInteger(), 0);
    EXPECT_EQ(sessaoHost->queryValue("select count(*) from orbis.clausula_in where chave = 10").asInteger(), 1);
}

TEST_F(RotinasAuxiliaresTest, setarDataUtilizacaoLayoutNaConexaoIndicada)
{
    sessaoHost->execute("insert into orbis_ven.layout_exp (id_layout_exp, descricao) values (5, 'Caixa')");
    SetarDataUtilizacaoLayout(QStringLiteral("data_base"), 5);
    const TStatementLogEntry enviado = unicoEnviado();
    EXPECT_EQ(enviado.sql,
              QStringLiteral(" begin \n   orbis_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; "));
    EXPECT_EQ(enviado.params, (TBoundParams{{QStringLiteral("id_layout_exp"), TVariant(5.0)}}));
    EXPECT_FALSE(
        sessaoHost->queryValue("select data_utilizacao from orbis_ven.layout_exp where id_layout_exp = 5").isNull());

    EXPECT_EQ(mensagemDe([] { SetarDataUtilizacaoLayout(QStringLiteral("Outro"), 5); }),
              QStringLiteral("Banco de dados 'Outro' não encontrado"));
}

TEST(RetornaNomeEstacao, nomeDoClienteOuDoComputador)
{
    const QString computador = QSysInfo::machineHostName().left(15).toUpper();
    struct Caso {
        const char* nome;
        std::optional<QByteArray> clientName;
        QString esperado;
    };
    const Caso casos[] = {
        {"sem variavel", std::nullopt, computador},
        {"vazia", QByteArray(""), computador},
        {"so brancos", QByteArray("   "), computador},
        {"console", QByteArray("Console"), computador},
        {"fonte", QByteArray("MS Sans Serif"), computador},
        {"tres caracteres", QByteArray("abc"), computador},
        {"tres caracteres entre brancos", QByteArray("  abc  "), computador},
        {"interrogacao", QByteArray("pc?linha"), computador},
        {"y com trema", QByteArray("pc\xC3\xBFlinha"), computador},
        {"byte que nao decodifica", QByteArray("pc\xFFlinha"), computador},
        {"aceito", QByteArray("pc-linha1"), QStringLiteral("PC-LINHA1")},
        {"aceito como lido, sem aparar", QByteArray(" pc-linha2 "), QStringLiteral(" PC-LINHA2 ")},
        {"so a a z sobem", QByteArray("ção-01"), QStringLiteral("çãO-01")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.clientName)
            qputenv("ClientName", *caso.clientName);
        else
            qunsetenv("ClientName");
        EXPECT_EQ(RetornaNomeEstacao(), caso.esperado);
    }
    qunsetenv("ClientName");
}

TEST(DiretorioTemporario, pastaDoSistemaComSeparadorFinal)
{
    QTemporaryDir pasta;
    const QByteArray anterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", pasta.path().toUtf8());
    EXPECT_EQ(DiretorioTemporario(), QDir::toNativeSeparators(pasta.path() + u'/'));
    qputenv("TMPDIR", anterior);
}

TEST(HexParaTexto, paresDeDigitosEmUtf16)
{
    struct Caso {
        const char* hexa;
        QString esperado;
    };
    const Caso casos[] = {
        {"", QString()},
        {"480069", QStringLiteral("H")},
        {"4800690021", QStringLiteral("Hi")},
        {"48006", QStringLiteral("H")},
        {"41004G00", QStringLiteral("A")},
        {"e900", QStringLiteral("é")},
        {"3dd800de", QStringLiteral("\U0001F600")},
        {"zz00", QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.hexa);
        EXPECT_EQ(HexParaTexto(QByteArray(caso.hexa)), caso.esperado);
    }
}

} // namespace
