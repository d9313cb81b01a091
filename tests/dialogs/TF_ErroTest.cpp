// The error dialog: the user message looked up in the database for the raw text (bound, never
// pasted into the statement), the raw text shown when the lookup fails, the modal borderless
// window and its ways to close, and the technical information put on the clipboard. A failed
// accounting posting shows its inconsistencies instead, and they are cleared afterwards whatever
// happens to their window.
#include "../database/BancoOrbisTeste.h"
#include "../peripherals/AplicacaoTeste.h"
#include "ObservadorJanela.h"
#include "TF_Erro.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TModeloConsulta.h"
#include "TRodapeGrade.h"
#include "TratadorExcecoes.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

namespace {

// What the dialog showed while it was open.
struct DialogoVisto {
    // Starts false, so a dialog the observer never saw fails the caller's modal check instead of
    // passing by accident.
    bool modal = false;
    QString texto;
};

// One TF_Erro object serves a whole test, so what a Translate leaves in it (result, shown text,
// sMensagemTecnica) is still there when the next case of a loop begins. Cases that depend on such
// state have to set it or check it themselves.
class TF_ErroTest : public BancoOrbisTeste {
protected:
    void SetUp() override
    {
        // The application has to exist before any widget is built, so this comes first and the
        // dialog last. The statement log is emptied after the base set-up so that its statements
        // do not count as the dialog's.
        AplicacaoTeste();
        BancoOrbisTeste::SetUp();
        comandos.limpar();
        erro = std::make_unique<TF_Erro>();
    }

    // Runs Translate with a raw message; the observer notes the open dialog and presses OK.
    DialogoVisto traduzir(const QString& bruta)
    {
        DialogoVisto visto;
        // The observer has to be alive before Translate is called: Translate returns only after
        // its window closes, and it is the observer's timer, running inside the window's own loop,
        // that reads the window and closes it.
        ObservadorJanela<TF_Erro> observador([&visto](TF_Erro& dialogo) {
            visto.modal = dialogo.isModal();
            visto.texto = dialogo.Memo1->toPlainText();
            dialogo.SpeedButton1->click();
        });
        // The text goes in as UTF-8 bytes through what(), and the tests that compare
        // sMensagemTecnica with an accented message rely on it being read back the same way.
        erro->Translate(nullptr, std::runtime_error(bruta.toStdString()));
        EXPECT_TRUE(observador.apareceu());
        return visto;
    }

    // Held by pointer because a direct member would be constructed before SetUp has made the
    // application. It is destroyed after TearDown, but before the base fixture's own members.
    std::unique_ptr<TF_Erro> erro;
};

// The database function decides the shown text, and each case takes another of its answers: a
// message for a code with its object, one for the code alone, the raw text given back when it has
// no code, and null. Three blanks go in, null comes back and the memo is empty, yet
// sMensagemTecnica still holds the three blanks.
TEST_F(TF_ErroTest, mostraAMensagemDoBancoParaOTextoBruto)
{
    struct Caso {
        const char* nome;
        QString bruta;
        QString exibida;
    };
    const Caso casos[] = {
        {"restricao com objeto proprio",
         QStringLiteral("ORA-00001: unique constraint (ORBIS_PCP.LOTE_ENTRADA.ID_LOTE_ENTRADA) violated"),
         QStringLiteral("Lote de entrada já gravado para esta caixa.")},
        {"codigo sem objeto", QStringLiteral("ORA-00942: table or view does not exist"),
         QStringLiteral("Tabela ou visão não encontrada no banco de dados.")},
        {"texto sem codigo, com aspas", QStringLiteral("Caixa 'X' recusada; DELETE"),
         QStringLiteral("Caixa 'X' recusada; DELETE")},
        {"funcao devolve nulo", QStringLiteral("   "), QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Without this the second case would find two statements in the log and the count of one
        // below would fail.
        comandos.limpar();
        const DialogoVisto visto = traduzir(caso.bruta);

        EXPECT_TRUE(visto.modal);
        EXPECT_EQ(visto.texto, caso.exibida);
        EXPECT_EQ(erro->sMensagemTecnica, caso.bruta);
        EXPECT_EQ(erro->result(), QDialog::Accepted);
        const std::vector<TStatementLogEntry> enviados = comandos.entradas();
        ASSERT_EQ(enviados.size(), 1u);
        // The statement is the same for every case, even the one with quotes and a semicolon,
        // because the raw text travels only as the value of bind 1.
        EXPECT_EQ(enviados[0].sql, QStringLiteral("select orbis.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        EXPECT_EQ(enviados[0].params, (TBoundParams{{QStringLiteral("1"), TVariant(caso.bruta)}}));
    }
}

TEST_F(TF_ErroTest, semConsultaPossivelMostraOTextoBruto)
{
    // Without the connection "Data_Base" the lookup fails; the operator still sees the error.
    modulo.reset();
    const QString bruta = QStringLiteral("ORA-03113: end-of-file on communication channel");

    const DialogoVisto visto = traduzir(bruta);

    // With no translation to show, the memo and the technical message hold the same raw text.
    EXPECT_EQ(visto.texto, bruta);
    EXPECT_EQ(erro->sMensagemTecnica, bruta);
}

// The menu action is triggered after the window has closed, so the copy has to come from what the
// dialog object still holds.
TEST_F(TF_ErroTest, copiaAsInformacoesTecnicasParaAAreaDeTransferencia)
{
    struct Caso {
        const char* nome;
        QString bruta;
        QString copiado;
    };
    const QString marcaExibida = QStringLiteral("****** Mensagem Exibida ******\r\n");
    const QString marcaTecnica = QStringLiteral("****** Mensagem Técnica ******\r\n");
    // Line breaks are treated differently in the two halves. "Primeira\nSegunda" is copied with
    // \r\n between its lines under the first heading, but with its bare \n under the second, since
    // the technical text is copied as it came. An empty message has no line of its own, so two
    // breaks follow the first heading instead of three.
    const Caso casos[] = {
        // The shown text keeps its own line break, then the line's and the empty line's.
        {"mensagem traduzida", QStringLiteral("ORA-01400: cannot insert NULL"),
         marcaExibida + QStringLiteral("Campo obrigatório não informado.\r\n\r\n\r\n") + marcaTecnica
             + QStringLiteral("ORA-01400: cannot insert NULL\r\n")},
        {"duas linhas", QStringLiteral("Primeira\nSegunda"),
         marcaExibida + QStringLiteral("Primeira\r\nSegunda\r\n\r\n\r\n") + marcaTecnica
             + QStringLiteral("Primeira\nSegunda\r\n")},
        {"mensagem vazia", QStringLiteral(" "), marcaExibida + QStringLiteral("\r\n\r\n") + marcaTecnica + QStringLiteral(" \r\n")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Emptied so that an action that copies nothing cannot pass on text left by the previous
        // case.
        QGuiApplication::clipboard()->clear();
        traduzir(caso.bruta);

        erro->Copiarinformaestcnicas1->trigger();

        EXPECT_EQ(QGuiApplication::clipboard()->text(), caso.copiado);
    }
}

TEST_F(TF_ErroTest, janelaSemBordaQueFechaComOkEnterOuFechar)
{
    EXPECT_TRUE(erro->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(erro->windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_EQ(erro->size(), QSize(479, 208));
    EXPECT_EQ(erro->Image2->geometry(), QRect(164, 14, 53, 57));
    EXPECT_TRUE(erro->Memo1->isReadOnly());
    EXPECT_EQ(erro->SpeedButton1->text(), QStringLiteral("&OK"));
    // Comparing the whole list fixes the order of the menu items as well as their texts.
    QStringList itens;
    for (QAction* item : erro->PopupMenu1->actions())
        itens << item->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Copiar informações técnicas"), QStringLiteral("Fechar")}));

    // Each case supplies only the closing gesture; the loop below opens the window, gives it focus
    // and checks the outcome.
    struct Caso {
        const char* nome;
        std::function<void(TF_Erro&)> fechar;
    };
    const Caso casos[] = {
        {"Enter na mensagem", [](TF_Erro& d) { QTest::keyClick(d.Memo1, Qt::Key_Return); }},
        {"item Fechar", [](TF_Erro& d) { d.Fechar1->trigger(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Set inside the observer right after the gesture, which proves that the gesture itself
        // closed the window and not the observer's time limit. It also stays false when no window
        // appears.
        bool fechou = false;
        ObservadorJanela<TF_Erro> observador([&](TF_Erro& dialogo) {
            // A key reaches the shortcut of the window the operator is in: the active one, which a
            // loaded machine may make it only a moment after it is shown.
            dialogo.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
            // Enter is sent to the memo, the read-only field that has the focus, and must close
            // the window from there.
            dialogo.Memo1->setFocus();
            caso.fechar(dialogo);
            fechou = !dialogo.isVisible();
        });
        erro->Translate(nullptr, std::runtime_error("ORA-00054: resource busy"));
        EXPECT_TRUE(fechou);
        EXPECT_EQ(erro->result(), QDialog::Accepted);
    }
}

// This and the next text are compared whole with the logged statements, so even their double
// blanks are part of the value. The first gathers the logged inconsistencies for the window; the
// second empties them once the window is done.
const QString kGrava = QStringLiteral("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
const QString kZera = QStringLiteral(
    "BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");

// What the inconsistency window showed while it was open.
struct InconsistenciasVistas {
    bool modal = false;
    int linhas = 0;
    QString primeiraDescricao;
    QString total;
};

// Adds the accounting path to the dialog's fixture. Rows are put in the log table, Translate
// gathers them, shows them in their own window and clears them, and the helpers here fill the log,
// count what is left and look for a window that was not released.
class TF_ErroContabilTest : public TF_ErroTest {
protected:
    // What a failed posting logs under the session's user before it raises its error.
    void registrarInconsistencias(int quantas)
    {
        // Keys run from 1, so the first row's description is "Conta sem contrapartida 1", the text
        // the test looks for; with zero the loop inserts nothing.
        for (int chave = 1; chave <= quantas; ++chave)
            sessaoHost->execute("INSERT INTO ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL (CODIGO_EMPRESA, DATA, CHAVE, "
                                "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TRUNC(SYSDATE), :chave, 'NF', "
                                "'Doc ' || :chave, 'Conta sem contrapartida ' || :chave)",
                                {{"chave", oracle::Value::integer(chave)}});
    }

    std::int64_t contar(const char* tabela)
    {
        // A table name cannot be a bind value, so it is joined to the statement; callers pass
        // fixed names.
        return sessaoHost->queryValue(std::string("SELECT COUNT(*) FROM ") + tabela).asInteger();
    }

    static bool janelaDeInconsistenciasExiste()
    {
        // Top-level widgets include hidden ones, so a window that was closed but never deleted is
        // still found.
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(janela))
                return true;
        return false;
    }

    // Runs Translate; the observer notes the inconsistency window and closes it with "Sair".
    InconsistenciasVistas traduzirContabil(const QString& bruta, bool* apareceu)
    {
        // Unlike traduzir, a window that does not appear is no failure here; the caller learns of
        // it through `apareceu`. When Translate throws, that flag is never written, so callers
        // must initialise it.
        InconsistenciasVistas vistas;
        ObservadorJanela<TF_ProcessarContabilizacaoInconsistencia> observador(
            [&vistas](TF_ProcessarContabilizacaoInconsistencia& janela) {
                // Everything is copied before "Sair" is pressed, because the window is expected to
                // be gone once Translate returns.
                vistas.modal = janela.isModal();
                vistas.linhas = janela.DS_Inconsistencia->rowCount();
                vistas.primeiraDescricao =
                    janela.DS_Inconsistencia->data(janela.DS_Inconsistencia->index(0, 5), Qt::DisplayRole).toString();
                vistas.total = janela.cxGrid1Rodape->Texto();
                janela.B_Sair->click();
            });
        erro->Translate(nullptr, std::runtime_error(bruta.toStdString()));
        *apareceu = observador.apareceu();
        return vistas;
    }
};

TEST_F(TF_ErroContabilTest, marcaDeContabilizacaoMostraAsInconsistenciasEmVezDoDialogo)
{
    struct Caso {
        const char* nome;
        QString bruta;
        int registradas;
        bool contabil;
    };
    // The mark counts wherever it stands in the text, but only in capitals. With the mark and no
    // logged rows neither window opens, though the gathering and the clearing still run; in lower
    // case the message is an ordinary error and gets the usual dialog.
    const Caso casos[] = {
        {"marca depois do prefixo do servidor", QStringLiteral("ORA-20001: CTB_ONLINE - lançamento não contabilizado"), 2,
         true},
        {"marca sem inconsistencias registradas", QStringLiteral("CTB_ONLINE"), 0, true},
        {"marca so em minusculas e erro comum", QStringLiteral("ORA-20001: ctb_online - lançamento não contabilizado"), 2,
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // An ordinary error leaves its log rows behind, so every case starts from empty tables and
        // its counts depend only on `registradas`.
        sessaoHost->execute("DELETE ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL");
        sessaoHost->execute("DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO");
        registrarInconsistencias(caso.registradas);
        // A marker value: the accounting path must leave it untouched, while the ordinary path
        // must replace it with the new raw text.
        erro->sMensagemTecnica = QStringLiteral("erro anterior");
        comandos.limpar();
        bool dialogo = false;
        // Both kinds of window are watched at once, so whichever one Translate opens is noted and
        // closed. The fixture's own dialog is a top-level widget too, but it counts only while
        // visible.
        ObservadorJanela<TF_Erro> observadorDialogo([&dialogo](TF_Erro& d) {
            dialogo = true;
            d.SpeedButton1->click();
        });

        bool janela = false;
        const InconsistenciasVistas vistas = traduzirContabil(caso.bruta, &janela);

        EXPECT_EQ(dialogo, !caso.contabil);
        // With the mark and two rows the window is expected; with the mark and zero rows it is
        // not.
        EXPECT_EQ(janela, caso.contabil && caso.registradas > 0);
        EXPECT_FALSE(janelaDeInconsistenciasExiste()) << "the window is released";
        const std::vector<QString> enviados = comandos.textos();
        if (!caso.contabil) {
            EXPECT_EQ(erro->sMensagemTecnica, caso.bruta);
            EXPECT_EQ(contar("ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL"), caso.registradas);
            EXPECT_EQ(std::ranges::count(enviados, kGrava), 0);
            // The remaining checks belong to the accounting path; here the log still holds its two
            // rows and nothing was gathered.
            continue;
        }
        EXPECT_EQ(erro->sMensagemTecnica, QStringLiteral("erro anterior"));
        if (janela) {
            EXPECT_TRUE(vistas.modal);
            EXPECT_EQ(vistas.linhas, caso.registradas);
            EXPECT_EQ(vistas.primeiraDescricao, QStringLiteral("Conta sem contrapartida 1"));
            EXPECT_EQ(vistas.total, QStringLiteral("Total:%1").arg(caso.registradas));
        }
        // Stops the test here when nothing was sent, since front() and back() on an empty vector
        // are undefined.
        ASSERT_FALSE(enviados.empty());
        // Only the first and last statements are fixed; whatever the window queries in between is
        // left open.
        EXPECT_EQ(enviados.front(), kGrava);
        EXPECT_EQ(enviados.back(), kZera);
        EXPECT_EQ(contar("ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL"), 0);
        EXPECT_EQ(contar("ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    }
}

// The window cannot be made (the company it names is unreadable): the inconsistencies are still
// cleared, and the window's failure then reaches the caller.
TEST_F(TF_ErroContabilTest, falhaDaJanelaAindaLimpaAsInconsistencias)
{
    registrarInconsistencias(2);
    // With a company chosen the window has one to look up, and dropping the table makes that
    // lookup fail, while the gathering, which does not depend on it, still succeeds.
    modulo->SetEmpresa(1);
    sessaoHost->execute("DROP TABLE ORBIS_FIS.EMPRESA");
    comandos.limpar();

    bool janela = false;
    QString falha;
    // Caught by hand rather than with EXPECT_THROW because the message is checked afterwards: it
    // must be the window's own failure, not one raised by the clearing.
    try {
        traduzirContabil(QStringLiteral("ORA-20001: CTB_ONLINE"), &janela);
    } catch (const std::exception& e) {
        falha = MensagemExcecao(e);
    }

    EXPECT_TRUE(falha.startsWith(QStringLiteral("ORA-00942"))) << falha.toStdString();
    EXPECT_FALSE(janela);
    EXPECT_FALSE(janelaDeInconsistenciasExiste());
    const std::vector<QString> enviados = comandos.textos();
    ASSERT_FALSE(enviados.empty());
    EXPECT_EQ(enviados.front(), kGrava);
    EXPECT_EQ(enviados.back(), kZera);
    EXPECT_EQ(contar("ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL"), 0);
    EXPECT_EQ(contar("ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

// Nothing was gathered: no window is made and nothing is cleared.
TEST_F(TF_ErroContabilTest, falhaAoGravarAsInconsistenciasSaiAntesDaJanela)
{
    // This older row is the probe: had the clearing run, it would be gone, so the final count of 1
    // shows that it did not.
    sessaoHost->execute("INSERT INTO ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO (CHAVE, DESCRICAO_ERRO) VALUES (9, 'Anterior')");
    sessaoHost->execute("DROP TABLE ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL");
    comandos.limpar();

    bool janela = false;
    EXPECT_ANY_THROW(traduzirContabil(QStringLiteral("ORA-20001: CTB_ONLINE"), &janela));

    EXPECT_FALSE(janela);
    // The gathering that failed is still in the log, and nothing was sent after it.
    EXPECT_EQ(comandos.textos(), std::vector<QString>{kGrava});
    EXPECT_EQ(contar("ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO"), 1);
}

} // namespace
