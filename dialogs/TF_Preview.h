#pragma once
// TF_Preview: the maximised window that shows a report page by page before it is printed, with
// page navigation, a field to go to a page, a zoom list and a print button. The pages are drawn
// by Qt's print preview widget; this window only drives it. The viewer lays the pages one below
// the other in one scroll area, so the keys of the page field scroll within the current page and
// cross to the next or previous one only at its top or bottom.
#include <QDialog>
#include <QPrinter>
#include <QString>

class QAbstractScrollArea;
class QAction;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPrintPreviewWidget;
class QToolBar;
class QToolButton;
class TNumEdit;
class TRelatorio;

class TF_Preview : public QDialog {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    QPrintPreviewWidget* ppViewer1;
    QToolBar* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QGroupBox* Panel2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QGroupBox* Panel3;
    QComboBox* AdrockComboBox1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;
    // The report has been generated completely since the window was shown.
    bool Executed = false;

    // Shows the report (owned by the caller) in the maximised window, modally; returns when the
    // window is closed.
    void Execute(TRelatorio& Report);
    // Attaches the report and sets up the viewer's page for it; before the window is shown.
    void Anexar(TRelatorio& relatorio);
    // Prints the attached report on the printer, with the report's page layout.
    void Imprimir(QPrinter& impressora);

    // "Página N de M" for the page the viewer shows most of; empty before the report has pages.
    QString StatusVisualizador() const;

    void FormShow(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    // Goes to the page typed in the field; a number beyond the last page goes to the last page,
    // one below 1 to the first.
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, const QKeyEvent& Key);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void AdrockComboBox1Change(QObject* Sender);
    // Asks for the printer and prints the report on it.
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void irParaPagina(int pagina);
    // Runs the page and status notifications when the viewer's page or page count changed.
    void verificarPagina();
    // Vertical scroll positions of the current page's top and bottom in the viewer.
    int topoPagina() const;
    int fundoPagina() const;
    double alturaPagina() const;
    void rolarVertical(int posicao);
    void rolarHorizontal(int passos);

    QPrinter impressora_;
    TRelatorio* relatorio_ = nullptr;
    // The viewer's scroll area, whose scroll bars the page field's keys move.
    QAbstractScrollArea* vista_;
    int paginaAtual_ = 0;
};
