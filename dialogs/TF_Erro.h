#pragma once
// TF_Erro: the error dialog every unhandled exception of the module ends in. Translate shows the
// user message the database derives from the raw text (orbis.pkg_erro.mensagem_erro) instead of
// the raw text, which the operator can still copy from the message's context menu. When that
// lookup fails itself (the database unreachable, say), the raw text is shown, so an error is
// never lost behind another. A failed accounting posting (its text carries "CTB_ONLINE") shows
// the inconsistencies it left instead of the dialog. A borderless, white, centred window shown
// modally; one object lives from the module's load to LibExit and is reused for every error.
#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT

public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    // The raw message of the last error shown.
    QString sMensagemTecnica;

    // The handler of unhandled exceptions: fills the message and shows the dialog modally; returns
    // when the operator closes it. For a failed accounting posting, MostrarInconsistenciasContabeis
    // instead, leaving the dialog and sMensagemTecnica as they were. Main thread only.
    void Translate(QObject* Sender, const std::exception& E);
    // Has the database gather the failed posting's inconsistencies, shows them modally when there
    // are any, and clears them. Once they were gathered, they are cleared whatever happens to the
    // window; a failure to gather them, or of the window, propagates.
    void MostrarInconsistenciasContabeis();
    // OK and "Fechar": closes the dialog with the result OK.
    void SpeedButton1Click(QObject* Sender);
    // "Copiar informações técnicas": the shown and the raw message on the clipboard
    // (TextoInformacoesTecnicas).
    void Copiarinformaestcnicas1Click(QObject* Sender);
    // The marker lines, the shown text, an empty line and the raw message, each line ended by
    // CR LF.
    QString TextoInformacoesTecnicas() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString mensagemParaUsuario(const QString& mensagem) const;
};
