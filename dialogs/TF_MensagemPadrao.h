#pragma once
// TF_MensagemPadrao: the large, always-on-top operator message: one text in big red letters, an
// "Ok" button and, when asked, the error sound. ExibeMensagemPadrao creates one per message.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QSoundEffect;

class TF_MensagemPadrao : public QDialog {
    Q_OBJECT

public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    // Plays the error sound file; created by TocaSomErro only when the file exists (until then
    // the player is off).
    QSoundEffect* PlayerErro = nullptr;
    QFrame* pnlMsg;
    QLabel* lblMsg;
    QPushButton* btnOk;
    QPushButton* btnSim;
    QPushButton* btnNao;
    // Sound when shown.
    bool DisparaSomErro = false;

    // Starts the error sound file (ArquivoSomErro) without waiting for its end; without the file,
    // the system beep. A file that cannot be opened or played gives neither: the player reports
    // the failure on its own and nothing else happens.
    void TocaSomErro();

protected:
    void showEvent(QShowEvent* event) override;
    // Only "Ok" closes the window: it has no close box, and Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow(QObject* Sender);
};

// Shows the message, trimmed, in a TF_MensagemPadrao with its font size in points (a size below
// 1 keeps the window's own), sounding the error sound when disparaSom is set; returns when the
// operator closes the window. From a thread other than the application's, the window is shown
// on the application's thread and the caller waits. Without a widget application the message
// goes to the log.
void ExibeMensagemPadrao(const QString& mensagem, qint32 tamanhoFonte, bool disparaSom);
