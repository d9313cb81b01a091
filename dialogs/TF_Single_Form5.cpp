#include "TF_Single_Form5.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    B_Sair = BotaoBarra(QStringLiteral("&Sair"), true);
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = new QMenu(this);
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setShortcut(Qt::Key_Escape);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu3->popup(mapToGlobal(ponto)); });

    // Whatever the application has pending is handled before the window goes on.
    QCoreApplication::processEvents();
}

TF_Single_Form5::~TF_Single_Form5()
{
    qApp->removeEventFilter(this);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QWidget* foco, int tecla)
{
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    if (qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco))
        return false;
    if (auto* grade = qobject_cast<TGradeDados*>(foco)) {
        const int colunas = grade->model() ? grade->model()->columnCount() : 0;
        const QModelIndex atual = grade->currentIndex();
        if (colunas > 0 && atual.isValid())
            grade->setCurrentIndex(atual.sibling(atual.row(), (atual.column() + 1) % colunas));
        return true;
    }
    focusNextChild();
    return true;
}

bool TF_Single_Form5::eventFilter(QObject* objeto, QEvent* evento)
{
    // The window sees a key before the control that has the focus, as long as that control is
    // one of the window's.
    if (evento->type() == QEvent::KeyPress) {
        auto* controle = qobject_cast<QWidget*>(objeto);
        if (controle && controle == QApplication::focusWidget() && controle->window() == this
            && FormKeyPress(controle, static_cast<QKeyEvent*>(evento)->key()))
            return true;
    }
    return TF_Global_Form5::eventFilter(objeto, evento);
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    TF_Global_Form5::showEvent(event);
}

void TF_Single_Form5::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    TF_Global_Form5::hideEvent(event);
}
