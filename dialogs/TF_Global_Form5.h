#pragma once
// TF_Global_Form5: the module's base window: a white toolbar strip across the top (a thin white
// band, the toolbar with its 70 x 26 buttons, a separator and a line under the strip), a fixed
// border, centred on the screen. Each derived window sets its own title and fills the area under
// the strip (Conteudo).
#include <QDialog>

class QAction;
class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class TF_Global_Form5 : public QDialog {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Panel_Separator_1;
    QFrame* Bevel_Panel;

protected:
    // The area under the strip, where a derived window lays out its controls.
    QVBoxLayout* Conteudo() const { return conteudo_; }
    // A flat button added to the toolbar, in navy bold when `destaque`. A toolbar shows and hides
    // its buttons through their actions: `acao` receives this one's.
    QToolButton* BotaoBarra(const QString& texto, bool destaque, QAction** acao = nullptr);
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* conteudo_;
};
