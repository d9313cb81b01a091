#pragma once
// TF_Single_Form5: a base window with a "Sair" button on its toolbar (and Esc) that closes it,
// resizable and minimisable, which sees the Enter key before its controls: Enter moves to the
// next control as Tab does, moves across the columns of a plain data grid (TGradeDados), and is
// left to a multi-line text.
#include "TF_Global_Form5.h"

#include <QTableView>

class QAction;
class QMenu;
class QToolButton;

// A plain data grid: in a TF_Single_Form5 window, Enter moves its selected column one to the
// right, from the last back to the first.
class TGradeDados : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;
};

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void B_SairClick();
    void Sair1Click();
    // Whether the window took the key (Enter, for a control that is no plain grid nor multi-line
    // text).
    bool FormKeyPress(QWidget* foco, int tecla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
