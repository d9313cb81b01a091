#pragma once
// The warning of device set-up problems: a modal message box captioned ".:: Advertência ::."
// with the warning icon and an OK button. Every such warning goes through ExibirAdvertencia, so
// tests can take the texts instead of a modal box that would wait for an operator.
#include <QString>

#include <functional>

inline const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");

using TExibicaoAdvertencia = std::function<void(const QString& texto)>;

// Returns once the operator has closed the box. From a thread other than the application's,
// the box is shown on the application's thread and the caller waits for it. Without a widget
// application (a console program) the text goes to the log instead.
void ExibirAdvertencia(const QString& texto);

// Replaces how warnings are shown, for every thread; an empty function brings back the modal
// box. Returns the display that was installed before.
TExibicaoAdvertencia DefinirExibicaoAdvertencia(TExibicaoAdvertencia exibicao);
