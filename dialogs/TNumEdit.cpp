#include "TNumEdit.h"

#include "FormatSettings.h"
#include "NumberFormat.h"
#include "SomErro.h"
#include "TratadorExcecoes.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this many pixels between its contents rectangle and the text on each side.
constexpr int kMargemTexto = 2;

bool ehCopiaCorteOuColagem(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Paste);
}

// Ctrl with a letter types a control character; Ctrl with Alt is AltGr on Windows keyboards.
bool ehCaractereDeControle(const QKeyEvent& event)
{
    const auto modificadores = event.modifiers();
    return (modificadores & Qt::ControlModifier) && !(modificadores & Qt::AltModifier) && event.key() >= Qt::Key_A
        && event.key() <= Qt::Key_Z;
}

// The decimals part of a formatFloat pattern.
QString padraoDecimais(quint8 decimais)
{
    return decimais == 0 ? QString() : u'.' + QString(decimais, u'0');
}

// Switching windows and context menus take the focus away and give it back without the control
// being left for another one.
bool focoFicaNoControle(const QFocusEvent& event)
{
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    SetValue(0);
}

Qt::Alignment TNumEdit::Alignment() const
{
    return alignment() & Qt::AlignHorizontal_Mask;
}

void TNumEdit::SetAlignment(Qt::Alignment alinhamento)
{
    setAlignment(alinhamento & Qt::AlignHorizontal_Mask);
    if (hasFocus())
        selectAll();
    update();
}

quint8 TNumEdit::Decimals() const
{
    return decimais_;
}

void TNumEdit::SetDecimals(quint8 decimais)
{
    const double valor = Value();
    decimais_ = decimais;
    SetValue(valor);
}

double TNumEdit::MaxValue() const
{
    return maximo_;
}

void TNumEdit::SetMaxValue(double valor)
{
    maximo_ = valor;
}

double TNumEdit::MinValue() const
{
    return minimo_;
}

void TNumEdit::SetMinValue(double valor)
{
    minimo_ = valor;
}

bool TNumEdit::ShowSeparator() const
{
    return mostrarSeparador_;
}

void TNumEdit::SetShowSeparator(bool mostrar)
{
    mostrarSeparador_ = mostrar;
    update();
}

double TNumEdit::Value() const
{
    return text() == objectName() ? 0 : TextoParaValor(text());
}

void TNumEdit::SetValue(double valor)
{
    setText(textoFixo(valor));
    if (hasFocus())
        selectAll();
    update();
}

double TNumEdit::TextoParaValor(const QString& texto)
{
    const QChar separador = formatSettings().decimalSeparator();
    QString numero = QStringLiteral("0");
    bool temSeparador = false;
    for (const QChar c : texto) {
        if (EhDigitoDecimal(c)) {
            numero += c;
        } else if (c == separador && !temSeparador) {
            numero += c;
            temSeparador = true;
        }
    }
    double valor = 0;
    tryStrToFloat(numero, valor);
    if (numero != u"0" && texto.startsWith(u'-'))
        valor = -valor;
    return valor;
}

QString TNumEdit::TextoExibido() const
{
    const QString inteiro = mostrarSeparador_ ? QStringLiteral("#,##0") : QStringLiteral("0");
    return formatFloat(inteiro + padraoDecimais(decimais_), Value());
}

QString TNumEdit::textoFixo(double valor) const
{
    return formatFloat(u'0' + padraoDecimais(decimais_), valor);
}

bool TNumEdit::event(QEvent* event)
{
    // The window's menu shortcuts (Ctrl+Z among them) come before the control characters this
    // field refuses anyway, instead of the edit field's own undo or select-all.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& tecla = static_cast<const QKeyEvent&>(*event);
        if (ehCaractereDeControle(tecla) && !ehCopiaCorteOuColagem(tecla)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        colar(QGuiApplication::clipboard()->text());
        return;
    }
    const bool backspace = event->key() == Qt::Key_Backspace;
    if (backspace || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        if (regras().TeclaDeEdicaoRecusada(estadoAtual(), backspace))
            BipeSistema();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (ehCaractereDeControle(*event)) {
        BipeSistema();
        return;
    }
    const QString texto = event->text();
    // Keys that type no character (caret moves, Delete, Enter, Tab) are the edit field's own.
    if (texto.isEmpty() || !texto.front().isPrint() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (const auto novo = regras().Digitar(estadoAtual(), texto.front()))
        aplicar(*novo);
    else
        BipeSistema();
}

// The text being composed stays the input method's; what it commits is typed.
void TNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent composicao(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composicao);
    colar(event->commitString());
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is found by its connection to the edit field's own paste, which puts the
    // text in unfiltered (Qt connects it by name in some versions, by member in others).
    for (QAction* acao : menu->actions()) {
        const bool colagem = disconnect(acao, &QAction::triggered, this, &QLineEdit::paste)
            || disconnect(acao, SIGNAL(triggered()), this, SLOT(paste()));
        if (colagem)
            connect(acao, &QAction::triggered, this, [this] { colar(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

// A drop is a paste where the text lands; as a copy, so that a text dragged out of this field
// never leaves it.
void TNumEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (colar(event->mimeData()->text())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

DigitacaoNumerica TNumEdit::regras() const
{
    return DigitacaoNumerica(decimais_, formatSettings().decimalSeparator());
}

EstadoDigitacao TNumEdit::estadoAtual() const
{
    const int cursor = cursorPosition();
    return {text(), cursor, hasSelectedText() ? selectionStart() : cursor, int(selectedText().size())};
}

bool TNumEdit::aplicar(const EstadoDigitacao& novo)
{
    if (isReadOnly())
        return false;
    if (novo.texto != text()) {
        // One pixel more for the caret after the last character.
        if (fontMetrics().horizontalAdvance(novo.texto) + 1 > areaTexto().width())
            return false;
        // Replacing the whole text through insert keeps it the operator's edit, one undo step.
        selectAll();
        insert(novo.texto);
    }
    if (novo.tamanhoSelecao == 0)
        setCursorPosition(novo.cursor);
    return true;
}

bool TNumEdit::colar(const QString& texto)
{
    const auto novo = regras().DigitarTexto(estadoAtual(), texto);
    if (novo && aplicar(*novo))
        return true;
    BipeSistema();
    return false;
}

QRect TNumEdit::areaTexto() const
{
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QRect conteudo = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
    return conteudo.marginsRemoved(textMargins()).adjusted(kMargemTexto, 0, -kMargemTexto, 0);
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const bool retorno = focoSuspenso_ && focoFicaNoControle(*event);
    focoSuspenso_ = false;
    if (retorno)
        return;
    setText(textoFixo(Value()));
    selectAll();
    focoPorClique_ = event->reason() == Qt::MouseFocusReason;
    if (!devolvendoFoco_)
        emit Entrada();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (focoPorClique_) {
        focoPorClique_ = false;
        selectAll();
    }
}

// Where the system has a selection clipboard (X11), the middle button pastes it at the caret the
// press placed.
void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        colar(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focoPorClique_ = false;
    focoSuspenso_ = focoFicaNoControle(*event);
    if (!focoSuspenso_)
        ValidaFaixa();
}

void TNumEdit::ValidaFaixa()
{
    const double valor = Value();
    if ((minimo_ == 0 && maximo_ == 0) || (minimo_ <= valor && valor <= maximo_)) {
        update();
        emit Saida();
        return;
    }
    if (OnOutOfRange)
        ExecutarProtegido(this, [this] { OnOutOfRange(*this); });
    else
        BipeSistema();
    selectAll();
    // The focus never really left: taking it back is not a new entry into the field.
    devolvendoFoco_ = true;
    setFocus(Qt::OtherFocusReason);
    devolvendoFoco_ = false;
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::Base));
    if (hasFrame()) {
        pintor.setPen(palette().color(QPalette::Dark));
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const int margem = areaTexto().left();
    QRect area(margem, 0, width() - 2 * margem - 1, height());
    if (Alignment() & Qt::AlignHCenter)
        area = rect();
    pintor.setFont(font());
    pintor.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    pintor.drawText(area, int(Alignment() | Qt::AlignVCenter), TextoExibido());
}
