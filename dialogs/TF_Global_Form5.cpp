/*
 * Builds the frame that derived windows fill: a white strip of fixed height holding a text-only
 * toolbar, a sunken line, and an empty layout that takes the remaining height. The constructor
 * finishes all of this before a derived constructor's body runs, so BotaoBarra and Conteudo can be
 * used there at once. Whenever the window is shown it is centred again, at the size it has by
 * then.
 */
#include "TF_Global_Form5.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The strip's height includes the band: 37 - 5 leaves 32 pixels for the row with the toolbar,
// whose buttons are fixed at 26.
constexpr int kAlturaFaixa = 37;
constexpr int kAlturaBandaSuperior = 5;

QFrame* faixaBranca(QWidget* pai, int altura)
{
    auto* faixa = new QFrame(pai);
    faixa->setAutoFillBackground(true);
    QPalette branco = faixa->palette();
    branco.setColor(QPalette::Window, Qt::white);
    faixa->setPalette(branco);
    faixa->setFixedHeight(altura);
    return faixa;
}

} // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));

    Panel_ToolBar = faixaBranca(this, kAlturaFaixa);
    Panel_TopToolBar = faixaBranca(Panel_ToolBar, kAlturaBandaSuperior);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setIconSize(QSize(0, 0));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"
                                           "QToolButton { min-width: 70px; max-width: 70px; min-height: 26px; max-height: 26px; }"));
    Panel_Separator_1 = new QFrame(Panel_ToolBar);
    Panel_Separator_1->setFrameShape(QFrame::VLine);
    Panel_Separator_1->setFixedWidth(1);
    auto* linhaFaixa = new QHBoxLayout;
    linhaFaixa->setContentsMargins(0, 0, 0, 0);
    linhaFaixa->addWidget(ToolBar1);
    linhaFaixa->addWidget(Panel_Separator_1);
    linhaFaixa->addStretch();
    auto* faixa = new QVBoxLayout(Panel_ToolBar);
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->setSpacing(0);
    faixa->addWidget(Panel_TopToolBar);
    faixa->addLayout(linhaFaixa);

    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(Panel_ToolBar);
    principal->addWidget(Bevel_Panel);
    conteudo_ = new QVBoxLayout;
    conteudo_->setContentsMargins(4, 4, 4, 4);
    principal->addLayout(conteudo_, 1);
}

// The button comes back unconnected; the caller connects its clicked signal.
QToolButton* TF_Global_Form5::BotaoBarra(const QString& texto, bool destaque, QAction** acao)
{
    auto* botao = new QToolButton(ToolBar1);
    botao->setText(texto);
    botao->setAutoRaise(true);
    if (destaque)
        botao->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    QAction* naBarra = ToolBar1->addWidget(botao);
    if (acao)
        *acao = naBarra;
    return botao;
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    // Centre minus half the window: in a 1920 x 1040 area at (0, 0) a 640 x 420 window goes to
    // (959 - 319, 519 - 209) = (640, 310). Without a screen the position is left alone.
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
