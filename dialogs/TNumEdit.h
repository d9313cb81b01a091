#pragma once
// TNumEdit: a one-line field for a number with a fixed count of decimals. Its key filter lets
// only a well-formed number be typed ("," and "." both give the process decimal separator), and a
// text pasted, dropped or committed by an input method goes in only as typing it would; while
// it has no focus it shows the value formatted, with thousands separators when asked; when the
// focus leaves it, the value can be checked against a range that keeps the focus until it holds.
#include "DigitacaoNumerica.h"

#include <QLineEdit>
#include <QString>

#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Left, right or centre; the same in editing and in display.
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alinhamento);
    // 0 means integers only.
    quint8 Decimals() const;
    void SetDecimals(quint8 decimais);
    // When both are 0 there is no range.
    double MaxValue() const;
    void SetMaxValue(double valor);
    double MinValue() const;
    void SetMinValue(double valor);
    bool ShowSeparator() const;
    void SetShowSeparator(bool mostrar);
    // TextoParaValor of the text; 0 when the text is the component's name, the placeholder that
    // stands for no number.
    double Value() const;
    // The text becomes the value in fixed notation with Decimals decimals.
    void SetValue(double valor);

    // Called instead of the system beep when the focus leaves with the value out of range.
    std::function<void(TNumEdit& Sender)> OnOutOfRange;

    // The number in a text: its digits and its first decimal separator, every other character
    // skipped; negative when the text starts with "-". Never fails: a text without digits is 0.
    static double TextoParaValor(const QString& texto);

    // What the field shows while it has no focus.
    QString TextoExibido() const;

signals:
    // The focus came in from another control of the window.
    void Entrada();
    // The focus left normally: the value was within the range.
    void Saida();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ValidaFaixa();
    QString textoFixo(double valor) const;
    void reformatar(double valor);
    DigitacaoNumerica regras() const;
    EstadoDigitacao estadoAtual() const;
    // Puts a typed result in the field as the operator's edit, unless the field is read-only, as
    // long as its text fits the field's width: the field does not scroll, so typing stops when it
    // is full.
    bool aplicar(const EstadoDigitacao& novo);
    // The text goes in as if its characters had been typed at the caret: all of it or, with a
    // beep, none of it.
    bool colar(const QString& texto);
    // Where the edit field writes its text, inside its frame and margins.
    QRect areaTexto() const;

    quint8 decimais_ = 2;
    double maximo_ = 0;
    double minimo_ = 0;
    bool mostrarSeparador_ = true;
    // The focus came from a mouse press, whose own caret placement must not undo the selection.
    bool focoPorClique_ = false;
    bool devolvendoFoco_ = false;
    // The focus went to another window or a menu, and comes back without a new entry.
    bool focoSuspenso_ = false;
};
