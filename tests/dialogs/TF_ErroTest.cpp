// The error dialog: the user message looked up in the database for the raw text (bound, never
// pasted into the statement), the raw text shown when the lookup fails, the modal borderless
// window and its ways to close, and the technical information put on the clipboard.
#include "../database/BancoOrbisTeste.h"
#include "../peripherals/AplicacaoTeste.h"
#include "ObservadorJanela.h"
#include "TF_Erro.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

// What the dialog showed while it was open.
struct DialogoVisto {
    bool modal = false;
    QString texto;
};

class TF_ErroTest : public BancoOrbisTeste {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        BancoOrbisTeste::SetUp();
        comandos.limpar();
        erro = std::make_unique<TF_Erro>();
    }

    // Runs Translate with a raw message; the observer notes the open dialog and presses OK.
    DialogoVisto traduzir(const QString& bruta)
    {
        DialogoVisto visto;
        ObservadorJanela<TF_Erro> observador([&visto](TF_Erro& dialogo) {
            visto.modal = dialogo.isModal();
            visto.texto = dialogo.Memo1->toPlainText();
            dialogo.SpeedButton1->click();
        });
        erro->Translate(nullptr, std::runtime_error(bruta.toStdString()));
        EXPECT_TRUE(observador.apareceu());
        return visto;
    }

    std::unique_ptr<TF_Erro> erro;
};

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
        comandos.limpar();
        const DialogoVisto visto = traduzir(caso.bruta);

        EXPECT_TRUE(visto.modal);
        EXPECT_EQ(visto.texto, caso.exibida);
        EXPECT_EQ(erro->sMensagemTecnica, caso.bruta);
        EXPECT_EQ(erro->result(), QDialog::Accepted);
        const std::vector<TStatementLogEntry> enviados = comandos.entradas();
        ASSERT_EQ(enviados.size(), 1u);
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

    EXPECT_EQ(visto.texto, bruta);
    EXPECT_EQ(erro->sMensagemTecnica, bruta);
}

TEST_F(TF_ErroTest, copiaAsInformacoesTecnicasParaAAreaDeTransferencia)
{
    struct Caso {
        const char* nome;
        QString bruta;
        QString copiado;
    };
    const QString marcaExibida = QStringLiteral("****** Mensagem Exibida ******\r\n");
    const QString marcaTecnica = QStringLiteral("****** Mensagem Técnica ******\r\n");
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
    QStringList itens;
    for (QAction* item : erro->PopupMenu1->actions())
        itens << item->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Copiar informações técnicas"), QStringLiteral("Fechar")}));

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
        bool fechou = false;
        ObservadorJanela<TF_Erro> observador([&](TF_Erro& dialogo) {
            // A key reaches the shortcut of the window the operator is in: the active one, which a
            // loaded machine may make it only a moment after it is shown.
            dialogo.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
            dialogo.Memo1->setFocus();
            caso.fechar(dialogo);
            fechou = !dialogo.isVisible();
        });
        erro->Translate(nullptr, std::runtime_error("ORA-00054: resource busy"));
        EXPECT_TRUE(fechou);
        EXPECT_EQ(erro->result(), QDialog::Accepted);
    }
}

} // namespace
