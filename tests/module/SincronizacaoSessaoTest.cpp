// DBSync: the host's "*BDE*" rows become the connection's parameter list in n_value order, with
// every "*BDE*" taken out of the names, and are deleted; rows of other names stay; the language
// comes from "LANGUAGE" (1 when absent or not an integer); the module sends only the session
// query and the delete (no connect action); failures reach the host; after DBSync an exception
// of an event handler ends in the error dialog.
#include "EDatabaseError.h"
#include "ModuloTeste.h"
#include "SincronizacaoSessao.h"
#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "TratadorExcecoes.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace {

struct Linha {
    std::string nome;
    std::optional<std::string> valor;
    int ordem;
};

class SincronizacaoSessaoTest : public ModuloTeste {
protected:
    void gravarLinhas(const std::vector<Linha>& linhas)
    {
        sessaoHost->execute("delete orbis.orbis_session");
        for (const Linha& linha : linhas)
            sessaoHost->execute("insert into orbis.orbis_session (name, c_value, n_value) values (:n, :v, :o)",
                                {{"n", oracle::Value::text(linha.nome)},
                                 {"v", linha.valor ? oracle::Value::text(*linha.valor) : oracle::Value::null()},
                                 {"o", oracle::Value::integer(linha.ordem)}});
    }

    std::vector<std::string> nomesRestantes()
    {
        std::vector<std::string> nomes;
        oracle::Cursor cursor = sessaoHost->query("select name from orbis.orbis_session order by n_value");
        while (cursor.next())
            nomes.push_back(cursor.row()[0].asText());
        return nomes;
    }

    TDatabase& banco() { return DataModule_Library->Database1; }
    int idioma() { return DataModule_Library->siLangDispatcher_Main.ActiveLanguage(); }
};

TEST_F(SincronizacaoSessaoTest, linhasDaSessaoViramParametrosEApagadas)
{
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        QStringList parametros;
        int idioma;
        std::vector<std::string> restantes;
    };
    const Caso casos[] = {
        {"ordem de n_value",
         {{"*BDE*SQLQRYMODE", "SERVER", 2}, {"*BDE*LANGUAGE", "3", 1}},
         {QStringLiteral("LANGUAGE=3"), QStringLiteral("SQLQRYMODE=SERVER")},
         3,
         {}},
        {"*BDE* duas vezes no nome", {{"*BDE*LANG*BDE*UAGE", "2", 1}}, {QStringLiteral("LANGUAGE=2")}, 2, {}},
        {"sem linhas", {}, {}, 1, {}},
        {"idioma nao inteiro", {{"*BDE*LANGUAGE", "ingles", 1}}, {QStringLiteral("LANGUAGE=ingles")}, 1, {}},
        {"valor nulo e outros nomes ficam",
         {{"X*BDE*LANGUAGE", "2", 1}, {"*bde*LANGUAGE", "2", 2}, {"*BDE*SERVER NAME", std::nullopt, 3}},
         {QStringLiteral("SERVER NAME=")},
         1,
         {"X*BDE*LANGUAGE", "*bde*LANGUAGE"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        gravarLinhas(caso.linhas);
        std::vector<QString> enviados;
        banco().setStatementLog([&enviados](const TStatementLogEntry& e) { enviados.push_back(e.sql); });

        SincronizarSessao(handle());

        banco().setStatementLog({});
        EXPECT_EQ(banco().Params(), caso.parametros);
        EXPECT_EQ(idioma(), caso.idioma);
        EXPECT_EQ(nomesRestantes(), caso.restantes);
        EXPECT_EQ(banco().Handle(), handle());
        EXPECT_EQ(enviados,
                  (std::vector<QString>{
                      QStringLiteral("select * from orbis.orbis_session where name like '*BDE*%' order by n_value"),
                      QStringLiteral("delete orbis.orbis_session where name like '*BDE*%'")}));
    }
}

TEST_F(SincronizacaoSessaoTest, segundoDBSyncSemLinhasNovasDaListaVazia)
{
    gravarLinhas({{"*BDE*LANGUAGE", "3", 1}, {"*BDE*DEFAULT COMPANY", "2", 2}});
    SincronizarSessao(handle());
    ASSERT_EQ(idioma(), 3);

    SincronizarSessao(handle());

    EXPECT_EQ(banco().Params(), QStringList());
    EXPECT_EQ(idioma(), 1);
    EXPECT_EQ(banco().Handle(), handle());
}

TEST_F(SincronizacaoSessaoTest, falhasChegamAoHospedeiro)
{
    struct Caso {
        const char* nome;
        std::function<quintptr()> preparar;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sessao nula", [] { return quintptr(0); }, QStringLiteral("Sessão do banco de dados inválida")},
        {"tabela de sessao ausente",
         [this] {
             sessaoHost->execute("drop table orbis.orbis_session");
             return handle();
         },
         QStringLiteral("ORA-00942")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const quintptr sessao = caso.preparar();
        try {
            SincronizarSessao(sessao);
            ADD_FAILURE() << "DBSync did not fail";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(caso.mensagem)) << e.message().toStdString();
        }
    }
}

TEST_F(SincronizacaoSessaoTest, excecaoDeManipuladorChegaAoDialogoDeErro)
{
    gravarLinhas({});
    SincronizarSessao(handle());
    QPushButton botao;
    QObject::connect(&botao, &QPushButton::clicked, &botao, Protegido(&botao, [] {
                         throw EDatabaseError(QStringLiteral("ORA-02292: integrity constraint (X) violated"), 2292);
                     }));
    QString exibido;
    ObservadorJanela<TF_Erro> observador([&exibido](TF_Erro& dialogo) {
        exibido = dialogo.Memo1->toPlainText();
        dialogo.SpeedButton1->click();
    });

    botao.click();

    EXPECT_TRUE(observador.apareceu());
    EXPECT_EQ(exibido, QStringLiteral("Registro não pode ser excluído: existem registros que dependem dele."));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-02292: integrity constraint (X) violated"));
}

} // namespace
