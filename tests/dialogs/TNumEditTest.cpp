// The numeric field with "," as the decimal separator, driven by real key and mouse events in a
// shown window: what typing, the sign key, the separators and a full decimal part leave in the
// text, TextoParaValor, the whole text selected on entry, the range check when the focus leaves,
// and the formatted text shown while the field has no focus.
#include "../peripherals/AplicacaoTeste.h"
#include "SeparadorDecimalTeste.h"
#include "SomErro.h"
#include "TNumEdit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A window with the field and a plain edit to take the focus away; the field has the focus and
// the beeps are counted.
class TNumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bipeAnterior_ = DefinirBipe([this] { ++bipes; });
        auto* layout = new QVBoxLayout(&janela);
        campo = new TNumEdit(&janela);
        outro = new QLineEdit(&janela);
        layout->addWidget(campo);
        layout->addWidget(outro);
        janela.resize(300, 100);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        campo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(campo->hasFocus());
    }
    void TearDown() override { DefinirBipe(bipeAnterior_); }

    // The text with the caret placed by keys: Home, then Right as often as asked.
    void cursorEm(int posicao)
    {
        QTest::keyClick(campo, Qt::Key_Home);
        for (int i = 0; i < posicao; ++i)
            QTest::keyClick(campo, Qt::Key_Right);
    }

    SeparadorDecimalTeste virgula{u','};
    // Before the window, which needs it.
    QApplication& aplicacao = AplicacaoTeste();
    QWidget janela;
    TNumEdit* campo = nullptr;
    QLineEdit* outro = nullptr;
    int bipes = 0;

private:
    std::function<void()> bipeAnterior_;
};

TEST_F(TNumEditTest, digitadoSobreOTextoSelecionado)
{
    struct Caso {
        const char* nome;
        int decimais;
        QString teclas;
        QString texto;
        double valor;
        int bipes;
    };
    const Caso casos[] = {
        {"inteiro", 2, QStringLiteral("123"), QStringLiteral("123"), 123, 0},
        {"virgula", 2, QStringLiteral("12,5"), QStringLiteral("12,5"), 12.5, 0},
        {"ponto vira virgula", 2, QStringLiteral("12.5"), QStringLiteral("12,5"), 12.5, 0},
        {"decimais cheias no fim", 2, QStringLiteral("1,234"), QStringLiteral("1,23"), 1.23, 1},
        {"letras e espaco recusados", 2, QStringLiteral("1a2 B3"), QStringLiteral("123"), 123, 3},
        {"segundo separador leva o cursor para depois do primeiro", 2, QStringLiteral("1,2.3"), QStringLiteral("1,32"), 1.32, 0},
        {"menos sobre tudo selecionado", 2, QStringLiteral("-5"), QStringLiteral("-5"), -5, 0},
        {"menos depois alterna o sinal", 2, QStringLiteral("5-"), QStringLiteral("-5"), -5, 0},
        {"menos duas vezes volta", 2, QStringLiteral("5--"), QStringLiteral("5"), 5, 0},
        {"separador primeiro", 2, QStringLiteral(",5"), QStringLiteral(",5"), 0.5, 0},
        {"zero decimais recusa virgula", 0, QStringLiteral("1,2"), QStringLiteral("12"), 12, 1},
        {"zero decimais recusa ponto", 0, QStringLiteral("3.4"), QStringLiteral("34"), 34, 1},
        {"tres decimais", 3, QStringLiteral("0,1234"), QStringLiteral("0,123"), 0.123, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        campo->SetDecimals(quint8(caso.decimais));
        campo->SetValue(0);
        bipes = 0;

        QTest::keyClicks(campo, caso.teclas);

        EXPECT_EQ(campo->text(), caso.texto);
        EXPECT_DOUBLE_EQ(campo->Value(), caso.valor);
        EXPECT_EQ(bipes, caso.bipes);
    }
}

TEST_F(TNumEditTest, menosAlternaOSinalComOCursorNoMesmoDigito)
{
    campo->SetValue(12.5);
    cursorEm(1);

    QTest::keyClick(campo, '-');
    EXPECT_EQ(campo->text(), QStringLiteral("-12,50"));
    EXPECT_EQ(campo->cursorPosition(), 2);

    QTest::keyClick(campo, '-');
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(campo->cursorPosition(), 1);

    campo->SetValue(0);
    cursorEm(2);
    QTest::keyClick(campo, '-');
    EXPECT_EQ(campo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(bipes, 0);
}

TEST_F(TNumEditTest, nadaSeDigitaAntesDoMenos)
{
    campo->SetValue(-12.5);
    cursorEm(0);

    QTest::keyClicks(campo, QStringLiteral("5,"));
    QTest::keyClick(campo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), QStringLiteral("-12,50"));
    EXPECT_EQ(bipes, 3);

    QTest::keyClick(campo, '-');
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(bipes, 3);
}

TEST_F(TNumEditTest, parteDecimalCheiaTrocaOUltimoDigito)
{
    campo->SetValue(12.5);

    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, '3');
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(bipes, 1);

    cursorEm(4);
    QTest::keyClick(campo, '7');
    EXPECT_EQ(campo->text(), QStringLiteral("12,57"));
    EXPECT_EQ(campo->cursorPosition(), 5);
    EXPECT_EQ(bipes, 1);
}

// Only a digit or the separator makes room in a full decimal part: Backspace deletes one
// character and copy or cut with nothing selected change nothing.
TEST_F(TNumEditTest, parteDecimalCheiaNaoAfetaBackspaceNemCopiaOuCorte)
{
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString texto;
    };
    const Caso casos[] = {
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("12,0")},
        {"copia", Qt::Key_C, Qt::ControlModifier, QStringLiteral("12,50")},
        {"corte", Qt::Key_X, Qt::ControlModifier, QStringLiteral("12,50")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        campo->SetValue(12.5);
        cursorEm(4);
        bipes = 0;

        QTest::keyClick(campo, caso.tecla, caso.modificadores);

        EXPECT_EQ(campo->text(), caso.texto);
        EXPECT_EQ(bipes, 0);
    }
    // Backspace at the end of a full decimal part deletes, never beeps.
    campo->SetValue(12.5);
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), QStringLiteral("12,5"));
    EXPECT_EQ(bipes, 0);
}

TEST_F(TNumEditTest, separadorNoMeioDeixaNoMaximoAsDecimais)
{
    QTest::keyClicks(campo, QStringLiteral("12345"));
    cursorEm(1);
    QTest::keyClick(campo, ',');
    EXPECT_EQ(campo->text(), QStringLiteral("1,23"));
    EXPECT_EQ(campo->cursorPosition(), 2);

    // With a separator already there, the caret jumps behind it and the next digit takes the
    // place of the last decimal.
    campo->SetValue(12.5);
    cursorEm(0);
    QTest::keyClick(campo, '.');
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(campo->cursorPosition(), 3);
    QTest::keyClick(campo, '9');
    EXPECT_EQ(campo->text(), QStringLiteral("12,95"));
    EXPECT_EQ(bipes, 0);
}

TEST_F(TNumEditTest, outrasTeclasDeControleBipamETeclasDeMovimentoNao)
{
    campo->SetValue(12.5);
    QTest::keyClick(campo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
    EXPECT_EQ(bipes, 2);

    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, Qt::Key_Left);
    QTest::keyClick(campo, Qt::Key_Delete);
    EXPECT_EQ(campo->text(), QStringLiteral("12,5"));
    EXPECT_EQ(bipes, 2);
}

TEST_F(TNumEditTest, textoColadoEntraComoEstaEOValorLeSoOsNumeros)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("R$ 1.234,5x,7"));
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(campo->text(), QStringLiteral("R$ 1.234,5x,7"));
    EXPECT_DOUBLE_EQ(campo->Value(), 1234.57);
    EXPECT_EQ(bipes, 0);

    QTest::keyClick(campo, Qt::Key_Tab);
    EXPECT_EQ(campo->TextoExibido(), QStringLiteral("1.234,57"));
    campo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->text(), QStringLiteral("1234,57"));
}

TEST_F(TNumEditTest, textoParaValor)
{
    struct Caso {
        QString texto;
        double valor;
    };
    const Caso casos[] = {
        {QStringLiteral("-1.234,5"), -1234.5},
        {QStringLiteral("12-3"), 123},
        {QString(), 0},
        {QStringLiteral("-"), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("1,2,3"), 1.23},
        {QStringLiteral(",5"), 0.5},
        {QStringLiteral("12,"), 12},
        {QStringLiteral("-0,5"), -0.5},
        // Only a leading minus makes the number negative.
        {QStringLiteral("x-5"), 5},
        // Digits of other scripts are no decimal digits.
        {QStringLiteral("\u0663\u0664"), 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        EXPECT_DOUBLE_EQ(TNumEdit::TextoParaValor(caso.texto), caso.valor);
    }
}

// The component's name is the placeholder text: it stands for no number, whatever digits it holds.
TEST_F(TNumEditTest, textoIgualAoNomeDoComponenteValeZero)
{
    struct Caso {
        QString texto;
        double valor;
        QString exibido;
    };
    const Caso casos[] = {
        {QStringLiteral("NumEdit1"), 0, QStringLiteral("0,00")},
        {QStringLiteral("NumEdit12"), 12, QStringLiteral("12,00")},
    };
    campo->setObjectName(QStringLiteral("NumEdit1"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        campo->setText(caso.texto);

        EXPECT_DOUBLE_EQ(campo->Value(), caso.valor);
        EXPECT_EQ(campo->TextoExibido(), caso.exibido);
    }
}

TEST_F(TNumEditTest, entrarSelecionaTudoEmNotacaoFixa)
{
    campo->SetValue(1234567.8);
    outro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(campo->TextoExibido(), QStringLiteral("1.234.567,80"));

    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(5, campo->height() / 2));
    ASSERT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->text(), QStringLiteral("1234567,80"));
    EXPECT_EQ(campo->selectedText(), campo->text());

    // A click inside the field that already has the focus places the caret as usual.
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(5, campo->height() / 2));
    EXPECT_FALSE(campo->hasSelectedText());

    QTest::keyClick(campo, Qt::Key_Tab);
    QTest::keyClick(outro, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), QStringLiteral("1234567,80"));
}

TEST_F(TNumEditTest, exibidoSemFocoComSeparadorDeMilhares)
{
    struct Caso {
        const char* nome;
        int decimais;
        bool separador;
        double valor;
        QString exibido;
        QString fixo;
    };
    const Caso casos[] = {
        {"milhares e duas decimais", 2, true, 1234567.8, QStringLiteral("1.234.567,80"), QStringLiteral("1234567,80")},
        {"sem separador", 2, false, 1234567.8, QStringLiteral("1234567,80"), QStringLiteral("1234567,80")},
        {"inteiro arredonda", 0, true, 1234567.8, QStringLiteral("1.234.568"), QStringLiteral("1234568")},
        {"negativo", 1, true, -9876.54, QStringLiteral("-9.876,5"), QStringLiteral("-9876,5")},
        {"pequeno", 2, true, 0.5, QStringLiteral("0,50"), QStringLiteral("0,50")},
    };
    outro->setFocus(Qt::TabFocusReason);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        campo->SetDecimals(quint8(caso.decimais));
        campo->SetShowSeparator(caso.separador);
        campo->SetValue(caso.valor);

        EXPECT_EQ(campo->TextoExibido(), caso.exibido);
        EXPECT_EQ(campo->text(), caso.fixo);
    }
}

TEST_F(TNumEditTest, trocarDecimaisReformataOValor)
{
    campo->SetValue(2.675);
    EXPECT_EQ(campo->text(), QStringLiteral("2,68"));
    EXPECT_EQ(campo->selectedText(), campo->text());

    campo->SetDecimals(3);
    EXPECT_EQ(campo->text(), QStringLiteral("2,680"));
    campo->SetDecimals(0);
    EXPECT_EQ(campo->text(), QStringLiteral("3"));
    EXPECT_EQ(campo->selectedText(), QStringLiteral("3"));
}

TEST_F(TNumEditTest, foraDaFaixaOFocoVoltaEASaidaNaoRoda)
{
    struct Caso {
        const char* nome;
        double minimo;
        double maximo;
        QString digitado;
        bool comAviso;
        bool sai;
    };
    const Caso casos[] = {
        {"acima com aviso", 1, 10, QStringLiteral("11"), true, false},
        {"abaixo com bipe", 1, 10, QStringLiteral("0,5"), false, false},
        {"no limite", 1, 10, QStringLiteral("10"), true, true},
        {"sem faixa", 0, 0, QStringLiteral("-99"), false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        campo->SetMinValue(caso.minimo);
        campo->SetMaxValue(caso.maximo);
        int avisos = 0;
        campo->OnOutOfRange = nullptr;
        if (caso.comAviso)
            campo->OnOutOfRange = [&avisos, this](TNumEdit& Sender) {
                EXPECT_EQ(&Sender, campo);
                ++avisos;
            };
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, caso.digitado);
        int saidas = 0;
        int entradas = 0;
        const auto conexaoSaida = QObject::connect(campo, &TNumEdit::Saida, [&saidas] { ++saidas; });
        const auto conexaoEntrada = QObject::connect(campo, &TNumEdit::Entrada, [&entradas] { ++entradas; });
        bipes = 0;

        QTest::keyClick(campo, Qt::Key_Tab);

        EXPECT_EQ(outro->hasFocus(), caso.sai);
        EXPECT_EQ(campo->hasFocus(), !caso.sai);
        EXPECT_EQ(saidas, caso.sai ? 1 : 0);
        EXPECT_EQ(entradas, 0);
        EXPECT_EQ(avisos, !caso.sai && caso.comAviso ? 1 : 0);
        EXPECT_EQ(bipes, !caso.sai && !caso.comAviso ? 1 : 0);
        if (!caso.sai) {
            EXPECT_EQ(campo->selectedText(), campo->text());
        }
        QObject::disconnect(conexaoSaida);
        QObject::disconnect(conexaoEntrada);
        campo->SetMinValue(0);
        campo->SetMaxValue(0);
        outro->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(TNumEditTest, campoCheioNaoAceitaMaisDigitos)
{
    campo->setFixedWidth(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo->width() == 50; }));
    const QString digitos = QStringLiteral("12345678901234567890");

    QTest::keyClicks(campo, digitos);

    EXPECT_FALSE(campo->text().isEmpty());
    EXPECT_LT(campo->text().size(), digitos.size());
    EXPECT_TRUE(digitos.startsWith(campo->text()));
    EXPECT_LE(campo->fontMetrics().horizontalAdvance(campo->text()), campo->contentsRect().width());
}

} // namespace
