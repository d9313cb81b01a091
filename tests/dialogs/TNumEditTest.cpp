// The numeric field with "," as the decimal separator, driven by real key and mouse events in a
// shown window: what typing, the sign key, the separators and a full decimal part leave in the
// text, a pasted or dropped text going in as if typed, TextoParaValor, the whole text selected on
// entry, the range check when the focus leaves, and the formatted text shown while the field has
// no focus.
#include "../peripherals/AplicacaoTeste.h"
#include "ObservadorJanela.h"
#include "SeparadorDecimalTeste.h"
#include "SomErro.h"
#include "TNumEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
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

    // The caret placed by keys, then as many characters after it selected with Shift+Right.
    void selecionar(int inicio, int tamanho)
    {
        cursorEm(inicio);
        for (int i = 0; i < tamanho; ++i)
            QTest::keyClick(campo, Qt::Key_Right, Qt::ShiftModifier);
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
// character and copy or cut with nothing selected change nothing. At the end of it, as before the
// minus sign, copy and cut are refused with a beep (they had nothing to act on); Backspace deletes.
TEST_F(TNumEditTest, parteDecimalCheiaNaoAfetaBackspaceNemCopiaOuCorte)
{
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int cursor;
        QString texto;
        int bipes;
    };
    const Caso casos[] = {
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, 4, QStringLiteral("12,0"), 0},
        {"copia", Qt::Key_C, Qt::ControlModifier, 4, QStringLiteral("12,50"), 0},
        {"corte", Qt::Key_X, Qt::ControlModifier, 4, QStringLiteral("12,50"), 0},
        {"backspace no fim", Qt::Key_Backspace, Qt::NoModifier, 5, QStringLiteral("12,5"), 0},
        {"copia no fim", Qt::Key_C, Qt::ControlModifier, 5, QStringLiteral("12,50"), 1},
        {"corte no fim", Qt::Key_X, Qt::ControlModifier, 5, QStringLiteral("12,50"), 1},
        {"ctrl+insert no fim", Qt::Key_Insert, Qt::ControlModifier, 5, QStringLiteral("12,50"), 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        campo->SetValue(12.5);
        cursorEm(caso.cursor);
        bipes = 0;

        QTest::keyClick(campo, caso.tecla, caso.modificadores);

        EXPECT_EQ(campo->text(), caso.texto);
        EXPECT_EQ(bipes, caso.bipes);
    }
}

// A pasted text goes in as if its characters had been typed one by one at the caret, "," and "."
// both as the decimal separator; when typing it would have been refused anywhere, none of it goes
// in and the field beeps once.
TEST_F(TNumEditTest, textoColadoSegueAsRegrasDaDigitacao)
{
    struct Caso {
        const char* nome;
        int decimais;
        QString inicial;
        // The caret, then how many characters after it are selected.
        int cursor;
        int selecionados;
        QString colado;
        QString texto;
        double valor;
        int bipes;
    };
    const Caso casos[] = {
        {"decimais cheias no fim recusam um numero", 2, QStringLiteral("0,00"), 4, 0, QStringLiteral("1.234,5"),
         QStringLiteral("0,00"), 0, 1},
        {"decimais cheias no fim recusam um digito", 2, QStringLiteral("12,50"), 5, 0, QStringLiteral("7"),
         QStringLiteral("12,50"), 12.5, 1},
        {"decimais cheias no meio trocam o ultimo", 2, QStringLiteral("12,50"), 4, 0, QStringLiteral("7"),
         QStringLiteral("12,57"), 12.57, 0},
        {"sobre tudo selecionado", 2, QStringLiteral("0,00"), 0, 4, QStringLiteral("1234,5"),
         QStringLiteral("1234,5"), 1234.5, 0},
        {"ponto vira virgula", 2, QStringLiteral("0,00"), 0, 4, QStringLiteral("12.5"),
         QStringLiteral("12,5"), 12.5, 0},
        {"milhar com ponto passa das decimais", 2, QStringLiteral("0,00"), 0, 4, QStringLiteral("1.234,5"),
         QStringLiteral("0,00"), 0, 1},
        {"letras recusam tudo", 2, QStringLiteral("0,00"), 0, 4, QStringLiteral("R$ 1.234,5x,7"),
         QStringLiteral("0,00"), 0, 1},
        {"separador colado depois do inteiro", 2, QStringLiteral("12"), 2, 0, QStringLiteral(",5"),
         QStringLiteral("12,5"), 12.5, 0},
        {"no meio de uma selecao parcial", 2, QStringLiteral("123"), 1, 1, QStringLiteral("9"),
         QStringLiteral("193"), 193, 0},
        {"menos sobre tudo selecionado", 2, QStringLiteral("0,00"), 0, 4, QStringLiteral("-5"),
         QStringLiteral("-5"), -5, 0},
        {"menos no meio alterna o sinal", 2, QStringLiteral("12,50"), 1, 0, QStringLiteral("-"),
         QStringLiteral("-12,50"), -12.5, 0},
        {"antes do menos", 2, QStringLiteral("-12,50"), 0, 0, QStringLiteral("5"),
         QStringLiteral("-12,50"), -12.5, 1},
        {"zero decimais recusam o separador", 0, QStringLiteral("7"), 0, 1, QStringLiteral("1,5"),
         QStringLiteral("7"), 7, 1},
        {"nada colado", 2, QStringLiteral("12,50"), 5, 0, QString(),
         QStringLiteral("12,50"), 12.5, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        campo->SetDecimals(quint8(caso.decimais));
        campo->setText(caso.inicial);
        selecionar(caso.cursor, caso.selecionados);
        QGuiApplication::clipboard()->setText(caso.colado);
        bipes = 0;

        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(campo->text(), caso.texto);
        EXPECT_DOUBLE_EQ(campo->Value(), caso.valor);
        EXPECT_EQ(bipes, caso.bipes);
    }
}

TEST_F(TNumEditTest, campoSomenteLeituraNaoRecebeTextoDigitadoNemColado)
{
    campo->SetValue(12.5);
    campo->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));

    QTest::keyClick(campo, '7');
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(campo->text(), QStringLiteral("12,50"));
}

// Every other way a text comes in follows the same rule as Ctrl+V: the paste keys, the context
// menu, a drop and an input method's committed text.
TEST_F(TNumEditTest, outrasEntradasDeTextoSeguemAsRegrasDaDigitacao)
{
    const auto clicarNoMenu = [this] {
        ObservadorJanela<QMenu> observador([](QMenu& menu) {
            const auto acoes = menu.actions();
            const auto colar = std::find_if(acoes.begin(), acoes.end(), [](const QAction* acao) {
                return acao->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
            });
            ASSERT_NE(colar, acoes.end());
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(*colar).center());
        });
        const QPoint ponto(5, campo->height() / 2);
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, ponto, campo->mapToGlobal(ponto));
        QCoreApplication::sendEvent(campo, &pedido);
        EXPECT_TRUE(QTest::qWaitFor([&observador] { return observador.apareceu(); }));
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    };
    // Dropped where the caret stands.
    const auto soltar = [this] {
        QMimeData dados;
        dados.setText(QGuiApplication::clipboard()->text());
        const QPoint ponto = campo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        ASSERT_EQ(campo->cursorPositionAt(ponto), campo->cursorPosition());
        QDragEnterEvent entrada(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &entrada);
        QDragMoveEvent movimento(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &movimento);
        QDropEvent soltura(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &soltura);
    };
    const auto confirmarMetodoDeEntrada = [this] {
        QInputMethodEvent evento;
        evento.setCommitString(QGuiApplication::clipboard()->text());
        QCoreApplication::sendEvent(campo, &evento);
    };
    struct Via {
        const char* nome;
        std::function<void()> colar;
    };
    const Via vias[] = {
        {"shift+insert", [this] { QTest::keyClick(campo, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu de contexto", clicarNoMenu},
        {"soltar", soltar},
        {"metodo de entrada", confirmarMetodoDeEntrada},
    };
    struct Caso {
        QString inicial;
        QString colado;
        QString texto;
        int bipes;
    };
    const Caso casos[] = {
        {QStringLiteral("12,50"), QStringLiteral("7"), QStringLiteral("12,50"), 1},
        {QStringLiteral("12"), QStringLiteral(",5"), QStringLiteral("12,5"), 0},
    };
    for (const Via& via : vias) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(via.nome) + " " + caso.inicial.toStdString());
            campo->setText(caso.inicial);
            QTest::keyClick(campo, Qt::Key_End);
            QGuiApplication::clipboard()->setText(caso.colado);
            bipes = 0;

            via.colar();

            EXPECT_EQ(campo->text(), caso.texto);
            EXPECT_EQ(bipes, caso.bipes);
            EXPECT_TRUE(campo->hasFocus());
        }
    }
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

// The program's own text is not filtered.
TEST_F(TNumEditTest, textoPostoPeloProgramaEntraComoEstaEOValorLeSoOsNumeros)
{
    campo->setText(QStringLiteral("R$ 1.234,5x,7"));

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

    // A paste that does not fit goes in not at all, rather than cut short.
    campo->setText(QStringLiteral("1"));
    QTest::keyClick(campo, Qt::Key_End);
    QGuiApplication::clipboard()->setText(digitos);
    bipes = 0;
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(campo->text(), QStringLiteral("1"));
    EXPECT_EQ(bipes, 1);
}

} // namespace
