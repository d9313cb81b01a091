// The data module: connect actions when the module logs in by itself (role, national-language
// parameters, company from "DEFAULT COMPANY") and none on a host session, the current company
// as session state, and the component translation file.
#include "BancoOrbisTeste.h"
#include "DatabaseParams.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"

#include <QFile>

namespace {

class TDataModule_LibraryTest : public BancoOrbisTeste {
protected:
    // Lets go of the host session and leaves the module to log in by itself with `params`.
    void conexaoPropria(const QStringList& params)
    {
        modulo->Database1.DetachHandle();
        modulo->Database1.setParams(params);
        comandos.limpar();
    }

    static QStringList comEmpresaPadrao(const QStringList& params, const QString* linha)
    {
        QStringList resultado;
        for (const QString& param : params)
            if (!param.startsWith(QStringLiteral("DEFAULT COMPANY=")))
                resultado << param;
        if (linha)
            resultado << *linha;
        return resultado;
    }
};

TEST_F(TDataModule_LibraryTest, conexaoPropriaExecutaAsAcoesNaOrdem)
{
    struct Caso {
        const char* nome;
        std::optional<QString> linha; // the DEFAULT COMPANY line; none when absent
        int empresa;
    };
    const Caso casos[] = {
        {"empresa 3", QStringLiteral("DEFAULT COMPANY=3"), 3},
        {"sem o parametro", std::nullopt, 1},
        {"valor vazio", QStringLiteral("DEFAULT COMPANY="), 1},
        {"valor nao numerico", QStringLiteral("DEFAULT COMPANY=abc"), 1},
        {"nome em outra caixa", QStringLiteral("default company=4"), 4},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList params = comEmpresaPadrao(TDataModule_Library::ConfiguredParams(configuracao()),
                                                    caso.linha ? &*caso.linha : nullptr);
        modulo->Database1.Close();
        conexaoPropria(params);

        EXPECT_EQ(RetornaEmpresaAtual(), TVariant(caso.empresa));
        const std::vector<TStatementLogEntry> enviados = comandos.entradas();
        ASSERT_EQ(enviados.size(), 4u);
        EXPECT_EQ(enviados[0].sql, QStringLiteral("SET ROLE ORBIS_USER IDENTIFIED BY ***"));
        EXPECT_EQ(enviados[1].sql, QStringLiteral("BEGIN ORBIS.SET_NLS_PARAMETERS; END;"));
        EXPECT_EQ(enviados[2].sql, QStringLiteral("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;"));
        EXPECT_EQ(enviados[2].params, (TBoundParams{{QStringLiteral("empresa"), TVariant(double(caso.empresa))}}));
        EXPECT_EQ(enviados[3].sql, QStringLiteral("select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual"));
    }
}

TEST_F(TDataModule_LibraryTest, conexaoPropriaAplicaOsParametrosNacionaisDoBanco)
{
    // The database reads "1234,5" as a number only once the module's own session took its
    // national-language settings.
    conexaoPropria(TDataModule_Library::ConfiguredParams(configuracao()));
    InsereClausulaIn(9, TVariant(1234.5));
    // The module's rows of the session-private list are seen through its own session.
    TQuery query(QStringLiteral("DATA_BASE"));
    query.SQL() << QStringLiteral("select numero from orbis.clausula_in where chave = 9");
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("NUMERO")).AsFloat(), 1234.5);
    EXPECT_EQ(sessaoHost->queryValue("select count(*) from orbis.clausula_in").asInteger(), 0)
        << "the host session is another session";
}

TEST_F(TDataModule_LibraryTest, falhaNumaAcaoPulaAsDemaisEDeixaAConexaoAberta)
{
    TConnectionSettings errada = configuracao();
    errada.rolePassword = QStringLiteral("errada");
    conexaoPropria(TDataModule_Library::ConfiguredParams(errada));

    EXPECT_TRUE(mensagemDe([] { RetornaEmpresaAtual(); }).startsWith(QStringLiteral("ORA-01979")));
    EXPECT_TRUE(modulo->Database1.Connected());
    EXPECT_EQ(comandos.textos(), std::vector<QString>{QStringLiteral("SET ROLE ORBIS_USER IDENTIFIED BY ***")});
    EXPECT_EQ(RetornaEmpresaAtual(), TVariant(0)) << "no company was set";
}

TEST_F(TDataModule_LibraryTest, sessaoDoHostNaoRecebeAcoesDeConexao)
{
    sessaoHost->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(5); END;");
    EXPECT_EQ(RetornaEmpresaAtual(), TVariant(5)) << "the host's company stays";
    EXPECT_EQ(comandos.textos(),
              std::vector<QString>{QStringLiteral("select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual")});
}

TEST_F(TDataModule_LibraryTest, setEmpresaEVistaPorQuemFiltraPelaEmpresaAtual)
{
    sessaoHost->execute("insert into orbis_fis.empresa (codigo_empresa, razao_social) values (1, 'Matriz')");
    sessaoHost->execute("insert into orbis_fis.empresa (codigo_empresa, razao_social) values (7, 'Filial Sete')");
    modulo->SetEmpresa(7);
    TQuery query(QStringLiteral("DATA_BASE"));
    query.SQL() << QStringLiteral("select RAZAO_SOCIAL from ORBIS_FIS.EMPRESA")
                << QStringLiteral(" where CODIGO_EMPRESA = ORBIS.PKG_ORBIS.GET_EMPRESA");
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("Filial Sete"));
    EXPECT_EQ(sessaoHost->queryValue("select orbis.pkg_orbis.get_empresa from dual").asInteger(), 7)
        << "the company is state of the one session";
}

TEST_F(TDataModule_LibraryTest, setEmpresaRepassaAFalha)
{
    conexaoPropria({QStringLiteral("SERVER NAME=") + pasta.filePath(QStringLiteral("outro.db"))});
    EXPECT_TRUE(mensagemDe([&] { modulo->SetEmpresa(2); }).startsWith(QStringLiteral("ORA-12154")));
}

TEST_F(TDataModule_LibraryTest, parametrosConfiguradosSemSenhaNoCodigo)
{
    const QStringList params = TDataModule_Library::ConfiguredParams({});
    EXPECT_EQ(paramValue(params, QStringLiteral("ROLE PASSWORD")), QString());
    EXPECT_EQ(paramValue(params, QStringLiteral("PASSWORD")), QString());
    EXPECT_EQ(paramValue(params, QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    EXPECT_EQ(paramValue(params, QStringLiteral("SQLPASSTHRU MODE")), QStringLiteral("SHARED AUTOCOMMIT"));
    EXPECT_EQ(modulo->siLangDispatcher_Main.ActiveLanguage(), 1);
}

struct CasoTraducao {
    const char* nome;
    std::optional<QByteArray> arquivo; // none: no file beside the host
    bool ativo;
    const char* texto; // the text of GridNoDataInfoText
};

void PrintTo(const CasoTraducao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class ArquivoDeTraducao : public testing::TestWithParam<CasoTraducao> {};

TEST_P(ArquivoDeTraducao, segundoIdiomaDoArquivo)
{
    const CasoTraducao& caso = GetParam();
    QTemporaryDir pastaHost;
    if (caso.arquivo) {
        QFile arquivo(pastaHost.filePath(QStringLiteral("traducaodevexpress.ini")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(*caso.arquivo);
    }
    TDataModule_Library modulo(std::make_shared<TEmbeddedDriver>(nullptr), {}, pastaHost.path());
    EXPECT_EQ(modulo.cxLocalizer.Active(), caso.ativo);
    EXPECT_EQ(
        modulo.cxLocalizer.Translate(QStringLiteral("GridNoDataInfoText"), QStringLiteral("<No data to display>")),
        QString::fromUtf8(caso.texto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoDeTraducao,
    testing::Values(
        CasoTraducao{"SemArquivo", std::nullopt, false, "<No data to display>"},
        CasoTraducao{
            "TresIdiomas",
            QByteArray("; textos dos componentes\n[Português]\nGridNoDataInfoText=<Sem dados>\n"
                       "[Español]\nGridNoDataInfoText = <Sin datos, nada> \n[English]\nGridNoDataInfoText=<None>\n"),
            true, "<Sin datos, nada>"},
        CasoTraducao{"UmIdiomaSoUsaOUltimo", QByteArray("[Português]\nGridNoDataInfoText=<Sem dados>\n"), true,
                     "<Sem dados>"},
        CasoTraducao{"TextoAusenteFicaOOriginal", QByteArray("[A]\n[B]\nOutro=x\n"), true, "<No data to display>"},
        CasoTraducao{"ArquivoSemIdiomas", QByteArray("GridNoDataInfoText=solto\n"), false, "<No data to display>"}),
    [](const testing::TestParamInfo<CasoTraducao>& caso) { return caso.param.nome; });

} // namespace
