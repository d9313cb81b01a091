// The connection: registry by name, attaching and detaching a host session, its parameter list,
// logging in by itself, the role statement kept out of the log, closing open queries, three
// threads sharing it, and a thread's transaction over several statements.
#include "ConexaoTeste.h"
#include "DatabaseRegistry.h"
#include "TQuery.h"
#include "TTransacaoBanco.h"
#include "../ThreadAdormecida.h"

#include <QFileInfo>

#include <atomic>
#include <thread>

namespace {

class TDatabaseTest : public ConexaoTeste {
protected:
    // A second connection that logs in by itself on the test's database file.
    std::unique_ptr<TDatabase> conexaoPropria(const QString& nome, const QStringList& parametros)
    {
        auto conexao = std::make_unique<TDatabase>(nome, std::make_shared<TEmbeddedDriver>(nullptr));
        conexao->setParams(parametros);
        return conexao;
    }
};

TEST_F(TDatabaseTest, registroPorNomeSemDistinguirMaiusculas)
{
    EXPECT_EQ(findDatabase(QStringLiteral("DATA_BASE")), banco.get());
    EXPECT_EQ(findDatabase(QStringLiteral("data_base")), banco.get());
    EXPECT_EQ(
        mensagemDe([] { TDatabase outro(QStringLiteral("data_BASE"), std::make_shared<TEmbeddedDriver>(nullptr)); }),
        QStringLiteral("Já existe um banco de dados com o nome 'data_BASE'"));
    {
        TDatabase outro(QStringLiteral("Outro"), std::make_shared<TEmbeddedDriver>(nullptr));
        EXPECT_EQ(findDatabase(QStringLiteral("OUTRO")), &outro);
    }
    EXPECT_EQ(findDatabase(QStringLiteral("Outro")), nullptr);
}

TEST_F(TDatabaseTest, anexarNaoEnviaNadaESoltarFechaConsultasEPreservaASessao)
{
    EXPECT_TRUE(banco->Connected());
    EXPECT_EQ(banco->Handle(), embeddedHandle(*sessaoHost));
    EXPECT_TRUE(comandos.entradas().empty()) << "attaching sends nothing";

    TQuery aberta(kDataBase);
    aberta.SQL() << QStringLiteral("select 1 UM from dual");
    aberta.Open();
    banco->DetachHandle();
    EXPECT_FALSE(aberta.Active());
    EXPECT_FALSE(banco->Connected());
    EXPECT_EQ(banco->Handle(), 0u);
    EXPECT_EQ(sessaoHost->queryValue("select 2 from dual").asInteger(), 2) << "the host's session stays open";

    banco->AttachHandle(embeddedHandle(*sessaoHost));
    aberta.Open();
    EXPECT_EQ(aberta.FieldByName(QStringLiteral("UM")).AsInteger(), 1);
    banco->CloseDataSets();
    EXPECT_FALSE(aberta.Active());
    EXPECT_TRUE(banco->Connected());
}

TEST_F(TDatabaseTest, parametrosSoSaoTrocadosComAConexaoSolta)
{
    const QStringList doHost = {QStringLiteral("LANGUAGE=3"), QStringLiteral("SQLQRYMODE=SERVER")};
    EXPECT_EQ(
        mensagemDe([&] { banco->setParams(doHost); }),
        QStringLiteral("Não é possível alterar os parâmetros do banco de dados 'Data_Base' com a conexão aberta"));
    banco->DetachHandle();
    banco->setParams(doHost);
    banco->AttachHandle(embeddedHandle(*sessaoHost));
    EXPECT_EQ(banco->Params(), doHost);
    EXPECT_EQ(banco->ParamValue(QStringLiteral("language")), QStringLiteral("3"));
    EXPECT_EQ(banco->ParamValue(QStringLiteral("DEFAULT COMPANY")), QString());
}

TEST_F(TDatabaseTest, conexaoPropriaEntraComOsParametros)
{
    auto conexao =
        conexaoPropria(QStringLiteral("Propria"), {QStringLiteral("SERVER NAME=") + caminho(),
                                                   QStringLiteral("USER NAME=estacao"), QStringLiteral("PASSWORD=x")});
    int conexoes = 0;
    conexao->setAfterConnect([&](TDatabase&) { ++conexoes; });
    EXPECT_FALSE(conexao->Connected());
    TQuery query(QStringLiteral("propria"));
    query.SQL() << QStringLiteral("select user U from dual");
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("U")).AsString(), QStringLiteral("ESTACAO"));
    EXPECT_TRUE(conexao->Connected());
    EXPECT_EQ(conexao->Handle(), 0u);
    query.Close();
    query.Open();
    EXPECT_EQ(conexoes, 1) << "connect actions run once per login";
    conexao->Close();
    query.Open();
    EXPECT_EQ(conexoes, 2);
}

TEST_F(TDatabaseTest, falhaDeEntradaChegaAQuemConsultaEDeixaFechada)
{
    const QString inexistente = pasta.filePath(QStringLiteral("nao_existe.db"));
    struct Caso {
        const char* nome;
        QStringList parametros;
        const char* erro;
    };
    const Caso casos[] = {
        {"arquivo inexistente",
         {QStringLiteral("SERVER NAME=") + inexistente, QStringLiteral("USER NAME=orbis")},
         "ORA-12154: TNS:could not resolve the connect identifier specified"},
        {"sem servidor",
         {QStringLiteral("USER NAME=orbis")},
         "ORA-12154: TNS:could not resolve the connect identifier specified"},
        {"sem usuario",
         {QStringLiteral("SERVER NAME=") + caminho()},
         "ORA-01017: invalid username/password; logon denied"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto conexao = conexaoPropria(QStringLiteral("Propria"), caso.parametros);
        TQuery query(QStringLiteral("Propria"));
        query.SQL() << QStringLiteral("select 1 from dual");
        EXPECT_EQ(mensagemDe([&] { query.Open(); }), QString::fromLatin1(caso.erro));
        EXPECT_FALSE(conexao->Connected());
    }
    EXPECT_FALSE(QFileInfo::exists(inexistente)) << "a wrong path creates no database";
}

TEST_F(TDatabaseTest, senhaDoPapelNuncaChegaAoLog)
{
    const QString erro =
        mensagemDe([&] { banco->EnableRole(QStringLiteral("ORBIS_USER"), QStringLiteral("segredo")); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("ORA-01919")))
        << erro.toStdString() << ": the statement reached the server";
    EXPECT_EQ(comandos.textos(), std::vector<QString>{QStringLiteral("SET ROLE ORBIS_USER IDENTIFIED BY ***")});

    EXPECT_EQ(mensagemDe([&] { banco->EnableRole(QStringLiteral("ORBIS_USER"), QStringLiteral("a\" or \"b")); }),
              QStringLiteral("A senha do papel ORBIS_USER não pode conter aspas duplas"));
    EXPECT_EQ(comandos.entradas().size(), 1u) << "refused before anything is sent";
}

TEST_F(TDatabaseTest, tresThreadsNaMesmaConexao)
{
    sessaoHost->execute("create table orbis_pcp.leitura (thread number, seq number, primary key (thread, seq))");
    auto conexao = conexaoPropria(QStringLiteral("Compartilhada"),
                                  {QStringLiteral("SERVER NAME=") + caminho(), QStringLiteral("USER NAME=orbis")});
    std::atomic<int> conexoes = 0;
    conexao->setAfterConnect([&](TDatabase&) { ++conexoes; });

    constexpr int kPorThread = 40;
    std::atomic<int> falhas = 0;
    auto trabalho = [&](int thread) {
        try {
            TQuery insercao(QStringLiteral("compartilhada"));
            insercao.SQL() << QStringLiteral("insert into orbis_pcp.leitura (thread, seq) values (:thread, :seq)");
            TQuery leitura(QStringLiteral("COMPARTILHADA"));
            leitura.SQL() << QStringLiteral("select seq from orbis_pcp.leitura where thread = :thread order by seq");
            for (int seq = 0; seq < kPorThread; ++seq) {
                insercao.ParamByName(QStringLiteral("thread")).setAsFloat(thread);
                insercao.ParamByName(QStringLiteral("seq")).setAsFloat(seq);
                insercao.ExecSQL();
                leitura.ParamByName(QStringLiteral("thread")).setAsFloat(thread);
                leitura.Open();
                int esperado = 0;
                for (; !leitura.Eof(); leitura.Next())
                    if (leitura.FieldByName(QStringLiteral("SEQ")).AsInteger() != esperado++)
                        ++falhas;
                if (esperado != seq + 1)
                    ++falhas;
                leitura.Close();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "thread " << thread << ": " << e.what();
        }
    };
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 3; ++thread)
        threads.emplace_back(trabalho, thread);
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(conexoes, 1) << "the threads that found the connection closed logged in once";
    EXPECT_EQ(sessaoHost->queryValue("select count(*) from orbis_pcp.leitura").asInteger(), 3 * kPorThread);
}

class TransacaoTest : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        sessaoHost->execute("create table orbis_pcp.caixa (id number primary key)");
        observadora = oracle::Session::open(caminho().toStdString(), {"ORBIS", nullptr});
    }

    void TearDown() override
    {
        observadora.reset();
        TDatabaseTest::TearDown();
    }

    void inserir(int id)
    {
        TQuery q(kDataBase);
        q.SQL() << QStringLiteral("insert into orbis_pcp.caixa (id) values (:id)");
        q.ParamByName(QStringLiteral("id")).setAsFloat(id);
        q.ExecSQL();
    }

    // Read by another session on the file, which sees only what was committed.
    std::int64_t caixas() { return observadora->queryValue("select count(*) from orbis_pcp.caixa").asInteger(); }

    std::unique_ptr<oracle::Session> observadora;
};

TEST_F(TransacaoTest, gravacoesDaTransacaoVaoJuntasOuNenhuma)
{
    banco->StartTransaction();
    EXPECT_TRUE(banco->InTransaction());
    inserir(1);
    inserir(2);
    EXPECT_EQ(caixas(), 0) << "nothing is committed before Commit";
    TQuery leitura(kDataBase);
    leitura.SQL() << QStringLiteral("select count(*) N from orbis_pcp.caixa");
    leitura.Open();
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("N")).AsInteger(), 2) << "the transaction reads its own rows";
    leitura.Close();
    banco->Commit();
    EXPECT_FALSE(banco->InTransaction());
    EXPECT_EQ(caixas(), 2);

    banco->StartTransaction();
    inserir(3);
    banco->Rollback();
    EXPECT_EQ(caixas(), 2);
    inserir(3);
    EXPECT_EQ(caixas(), 3) << "after the transaction each statement commits by itself again";
}

// TTransacaoBanco: a unit left by an exception before its Commit leaves nothing; a failing
// statement inside does not commit what came before it.
TEST_F(TransacaoTest, unidadeInterrompidaNaoDeixaNada)
{
    EXPECT_THROW(
        {
            TTransacaoBanco unidade;
            inserir(10);
            inserir(10);
            unidade.Commit();
        },
        EDatabaseError);
    EXPECT_FALSE(banco->InTransaction());
    EXPECT_EQ(caixas(), 0);
    {
        TTransacaoBanco unidade;
        inserir(10);
        inserir(11);
        unidade.Commit();
    }
    EXPECT_EQ(caixas(), 2);
}

TEST_F(TransacaoTest, usoForaDeOrdemEhRecusadoComMensagem)
{
    EXPECT_EQ(mensagemDe([&] { banco->Commit(); }),
              QStringLiteral("Nenhuma transação em andamento no banco de dados 'Data_Base'"));
    EXPECT_EQ(mensagemDe([&] { banco->Rollback(); }),
              QStringLiteral("Nenhuma transação em andamento no banco de dados 'Data_Base'"));
    banco->StartTransaction();
    EXPECT_EQ(mensagemDe([&] { banco->StartTransaction(); }),
              QStringLiteral("Já existe uma transação em andamento no banco de dados 'Data_Base'"));
    inserir(1);
    EXPECT_EQ(mensagemDe([] { TTransacaoBanco(QStringLiteral("Nenhum")); }),
              QStringLiteral("Banco de dados 'Nenhum' não encontrado"));
    banco->Commit();
    EXPECT_EQ(caixas(), 1) << "the refused calls left the transaction as it was";
}

TEST_F(TransacaoTest, fecharDentroDaTransacaoDesfazEla)
{
    banco->StartTransaction();
    inserir(1);
    banco->DetachHandle();
    EXPECT_FALSE(banco->InTransaction());
    EXPECT_EQ(caixas(), 0);
    banco->AttachHandle(embeddedHandle(*sessaoHost));
    inserir(2);
    EXPECT_EQ(caixas(), 1) << "the connection works again";
}

// Another thread's statement on the connection waits for the transaction to end instead of
// slipping into it: it is not rolled back with it, and the transaction never sees it.
TEST_F(TransacaoTest, outraThreadEsperaATransacaoAcabar)
{
    banco->StartTransaction();
    inserir(1);
    std::atomic<bool> gravou = false;
    std::atomic<pid_t> escritora = 0;
    std::thread outra([&] {
        escritora = gettid();
        try {
            inserir(2);
            gravou = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    });
    EXPECT_TRUE(aguardarThreadAdormecida(escritora, [&] { return gravou.load(); }));
    EXPECT_FALSE(gravou);
    TQuery leitura(kDataBase);
    leitura.SQL() << QStringLiteral("select count(*) N from orbis_pcp.caixa where id = 2");
    leitura.Open();
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("N")).AsInteger(), 0);
    leitura.Close();
    banco->Rollback();
    outra.join();
    EXPECT_TRUE(gravou);
    EXPECT_EQ(observadora->queryValue("select id from orbis_pcp.caixa").asInteger(), 2);
}

} // namespace
