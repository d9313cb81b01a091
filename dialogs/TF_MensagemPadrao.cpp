/*
 * Puts one message in front of the operator and holds the caller until it is dismissed.
 * ExibeMensagemPadrao picks the route: the log without a QApplication, a direct call on its
 * thread, a blocking queued call from another. A new window is built for each message; its text
 * and sound flag are set before exec, because the show event starts the sound.
 */
#include "TF_MensagemPadrao.h"

#include "SomErro.h"
#include "TratadorExcecoes.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>
#include <QtDebug>

namespace {

// Only x varies: "Ok" at 287 sits in the middle of the 710-pixel window, and "Sim" (ending at 281)
// and "Não" (starting at 430) leave 6 pixels on either side of it.
QPushButton* botao(QWidget* pai, const QString& texto, int x, int resultado, QDialog* janela)
{
    auto* b = new QPushButton(texto, pai);
    b->setGeometry(x, 256, 137, 28);
    QObject::connect(b, &QPushButton::clicked, janela, Protegido(b, [janela, resultado] { janela->done(resultado); }));
    return b;
}

void exibirNestaThread(const QString& mensagem, qint32 tamanhoFonte, bool disparaSom)
{
    TF_MensagemPadrao janela;
    // The copied font keeps the bold Verdana; the point size replaces the constructor's 19 pixels.
    if (tamanhoFonte > 0) {
        QFont fonte = janela.lblMsg->font();
        fonte.setPointSize(tamanhoFonte);
        janela.lblMsg->setFont(fonte);
    }
    janela.lblMsg->setText(mensagem.trimmed());
    janela.DisparaSomErro = disparaSom;
    janela.btnSim->hide();
    janela.btnNao->hide();
    janela.btnOk->show();
    janela.exec();
}

} // namespace

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(710, 295);

    pnlMsg = new QFrame(this);
    pnlMsg->setGeometry(rect());
    pnlMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMsg->setLineWidth(3);

    lblMsg = new QLabel(pnlMsg);
    lblMsg->setGeometry(12, 12, 682, 242);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setBold(true);
    verdana.setPixelSize(19);
    lblMsg->setFont(verdana);
    QPalette vermelho = lblMsg->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(vermelho);

    btnOk = botao(pnlMsg, QStringLiteral("Ok"), 287, QDialog::Accepted, this);
    btnOk->setDefault(true);
    btnSim = botao(pnlMsg, QStringLiteral("&Sim"), 144, QMessageBox::Yes, this);
    btnNao = botao(pnlMsg, QStringLiteral("&Não"), 430, QMessageBox::No, this);
}

void TF_MensagemPadrao::TocaSomErro()
{
    const QString arquivo = ArquivoSomErro();
    if (!QFileInfo(arquivo).isFile()) {
        BipeSistema();
        return;
    }
    if (!PlayerErro)
        PlayerErro = new QSoundEffect(this);
    PlayerErro->setSource(QUrl::fromLocalFile(arquivo));
    PlayerErro->play();
}

void TF_MensagemPadrao::showEvent(QShowEvent* event)
{
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored, and must not sound again.
    if (!event->spontaneous())
        ExecutarProtegido(this, [this] { FormShow(this); });
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Escape, so the key stops here; Enter still reaches
    // QDialog and presses the default button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_MensagemPadrao::FormShow(QObject* Sender)
{
    Q_UNUSED(Sender);
    if (DisparaSomErro)
        TocaSomErro();
}

void ExibeMensagemPadrao(const QString& mensagem, qint32 tamanhoFonte, bool disparaSom)
{
    auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!aplicacao) {
        qWarning().noquote() << mensagem.trimmed();
        return;
    }
    // A blocking queued call to the current thread would deadlock, hence the direct call. From
    // another thread, capturing by reference works because the caller stays blocked until the
    // lambda has run.
    if (QThread::currentThread() == aplicacao->thread())
        exibirNestaThread(mensagem, tamanhoFonte, disparaSom);
    else
        QMetaObject::invokeMethod(
            aplicacao, [&] { ExecutarProtegido(aplicacao, [&] { exibirNestaThread(mensagem, tamanhoFonte, disparaSom); }); },
            Qt::BlockingQueuedConnection);
}
