// The base windows: the Enter key seen by the window before its controls (the next control as Tab
// would go, the columns of a plain data grid, a new line in a multi-line text), and "Sair" and
// Esc closing the window.
#include "../peripherals/AplicacaoTeste.h"
#include "TF_Single_Form5.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window of the kind the module derives: edits, a plain data grid, a multi-line text, a grid
// that is not a plain one, and a last edit.
class JanelaTeste : public TF_Single_Form5 {
public:
    JanelaTeste()
    {
        modelo.setRowCount(2);
        modelo.setColumnCount(3);
        primeiro = new QLineEdit(this);
        segundo = new QLineEdit(this);
        grade = new TGradeDados(this);
        grade->setModel(&modelo);
        texto = new QPlainTextEdit(this);
        outraGrade = new QTableView(this);
        outraGrade->setModel(&modelo);
        ultimo = new QLineEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(primeiro), static_cast<QWidget*>(segundo), static_cast<QWidget*>(grade),
                           static_cast<QWidget*>(texto), static_cast<QWidget*>(outraGrade), static_cast<QWidget*>(ultimo)})
            Conteudo()->addWidget(w);
    }

    QStandardItemModel modelo;
    // Created in tab order.
    QLineEdit* primeiro;
    QLineEdit* segundo;
    TGradeDados* grade;
    QPlainTextEdit* texto;
    QTableView* outraGrade;
    QLineEdit* ultimo;
};

class TF_Single_Form5Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AplicacaoTeste(); }

    void SetUp() override
    {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
    }

    void enter(QWidget* controle)
    {
        controle->setFocus();
        QTest::keyClick(controle, Qt::Key_Return);
    }

    JanelaTeste janela;
};

TEST_F(TF_Single_Form5Test, EnterVaiAoProximoControleComoTab)
{
    bool enterChegouAoControle = false;
    QObject::connect(janela.primeiro, &QLineEdit::returnPressed, [&] { enterChegouAoControle = true; });
    enter(janela.primeiro);
    EXPECT_EQ(QApplication::focusWidget(), janela.segundo);
    EXPECT_FALSE(enterChegouAoControle) << "the window swallows the key";

    // A grid that is not a plain data grid is passed by as an edit is.
    enter(janela.outraGrade);
    EXPECT_EQ(QApplication::focusWidget(), janela.ultimo);
}

TEST_F(TF_Single_Form5Test, EnterNaGradeDeDadosAndaPelasColunasEVoltaAPrimeira)
{
    janela.grade->setCurrentIndex(janela.modelo.index(1, 0));
    std::vector<int> colunas;
    for (int i = 0; i < 4; ++i) {
        enter(janela.grade);
        colunas.push_back(janela.grade->currentIndex().column());
    }
    EXPECT_EQ(colunas, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(janela.grade->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), janela.grade);
}

TEST_F(TF_Single_Form5Test, EnterNoTextoDeVariasLinhasEUmaNovaLinha)
{
    janela.texto->setFocus();
    QTest::keyClicks(janela.texto, QStringLiteral("a"));
    QTest::keyClick(janela.texto, Qt::Key_Return);
    QTest::keyClicks(janela.texto, QStringLiteral("b"));
    EXPECT_EQ(janela.texto->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), janela.texto);
}

TEST_F(TF_Single_Form5Test, SairEEscFecham)
{
    EXPECT_EQ(janela.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(janela.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    QTest::mouseClick(janela.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());

    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.activateWindow();
    janela.primeiro->setFocus();
    QTest::keyClick(janela.primeiro, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}

TEST(TF_Global_Form5Test, TituloAInserirEFaixaDeFerramentas)
{
    AplicacaoTeste();
    TF_Global_Form5 janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(janela.Panel_ToolBar->height(), 37);
    EXPECT_EQ(janela.Panel_ToolBar->palette().color(QPalette::Window), QColor(Qt::white));
}

} // namespace
