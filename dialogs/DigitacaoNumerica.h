#pragma once
// The key rules of the numeric field, apart from the widget: what typing one character does to its
// text, caret and selection, so that a pasted or dropped text can be typed through them in full
// before any of it reaches the field.
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// Only 0 to 9: the digits of other scripts are no digits of a number here.
inline bool EhDigitoDecimal(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct EstadoDigitacao {
    QString texto;
    int cursor = 0;
    // tamanhoSelecao characters from inicioSelecao are selected; none when 0.
    int inicioSelecao = 0;
    int tamanhoSelecao = 0;
};

class DigitacaoNumerica {
public:
    DigitacaoNumerica(quint8 decimais, QChar separador);

    // The state after typing the character ("," and "." both stand for the decimal separator);
    // none when the character is refused.
    std::optional<EstadoDigitacao> Digitar(const EstadoDigitacao& estado, QChar caractere) const;
    // Every character of the text typed in turn; none when any of them is refused.
    std::optional<EstadoDigitacao> DigitarTexto(EstadoDigitacao estado, QStringView texto) const;
    // Backspace, copy and cut are refused before the minus sign, where nothing may go; copy and cut
    // also at the end of a full decimal part, where typing is refused and they had nothing to act on.
    bool TeclaDeEdicaoRecusada(const EstadoDigitacao& estado, bool backspace) const;

private:
    bool antesDoSinal(const EstadoDigitacao& estado) const;
    bool decimaisCheiasAtras(const EstadoDigitacao& estado) const;

    quint8 decimais_;
    QChar separador_;
};
