/*
 * Shows a report in a print preview window and prints it on request. Anexar sets up the window's
 * printer from the report and keeps a pointer to it; from then on the viewer's paintRequested
 * signal has the report draw itself into the preview. The buttons, menu items, page field and most
 * scroll keys end in irParaPagina or rolarVertical, and both finish in verificarPagina, which
 * brings the page field and status line up to date. The page field is also the keyboard centre: an
 * event filter on it handles the scroll keys, and its first entry after each showing generates the
 * report.
 */
#include "TF_Preview.h"

#include "TNumEdit.h"
#include "TRelatorio.h"
#include "TratadorExcecoes.h"
#include "ZoomVisualizacao.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

#include <algorithm>
#include <cmath>

namespace {

// Page Up and Page Down scroll this many steps within a page.
constexpr int kPassosPagina = 10;

QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    // Toolbar buttons never take the focus from the page field, as speed buttons do not.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

QToolButton* botaoIcone(QWidget* pai, QStyle::StandardPixmap icone, const QString& dica)
{
    QToolButton* b = botao(pai, QString(), dica);
    b->setIcon(pai->style()->standardIcon(icone));
    return b;
}

// The font comes in by value, so a widget turns bold only when the result is handed back to its
// setFont.
QFont negrito(QFont fonte)
{
    fonte.setBold(true);
    return fonte;
}

// Ctrl alone, without Shift or Alt.
bool soCtrl(const QKeyEvent& tecla)
{
    // The keypad flag is masked out first, so Ctrl+Home and Ctrl+End from the numeric keypad count
    // as Ctrl alone too.
    return (tecla.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));

    // The viewer keeps the address of impressora_, so the page setup Anexar later applies to that
    // printer is the one the preview draws with.
    ppViewer1 = new QPrintPreviewWidget(&impressora_, this);
    ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // QPrintPreviewWidget has no public scrolling calls, so its inner scroll area is looked up
    // among its children. Every scroll key, the page geometry and the opening focus depend on it,
    // hence the exception when there is none.
    vista_ = ppViewer1->findChild<QAbstractScrollArea*>();
    if (!vista_)
        throw std::runtime_error("o visualizador de impressão não tem área de rolagem");

    ToolBar1 = new QToolBar(this);
    ToolBar1->setFixedHeight(55);
    B_Sair = botao(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = botao(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));

    Panel2 = new QGroupBox(QStringLiteral("Paginação"), ToolBar1);
    SpeedButton3 = botaoIcone(Panel2, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"));
    SpeedButton4 = botaoIcone(Panel2, QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->setFont(negrito(NumEdit1->font()));
    NumEdit1->SetValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = botaoIcone(Panel2, QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"));
    SpeedButton6 = botaoIcone(Panel2, QStyle::SP_MediaSkipForward, QStringLiteral("Última página"));
    auto* paginacao = new QHBoxLayout(Panel2);
    paginacao->setContentsMargins(4, 0, 4, 2);
    // The casts give the braced list a single element type, which pointers to two different
    // classes would not. The list order is the order on screen, left to right.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        paginacao->addWidget(w);

    Panel3 = new QGroupBox(QStringLiteral("Zoom"), ToolBar1);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->addItems(ItensZoom());
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 2);
    zoom->addWidget(AdrockComboBox1);

    ToolBar1->addWidget(B_Sair);
    ToolBar1->addWidget(B_Imprime);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(Panel2);
    ToolBar1->addWidget(Panel3);

    auto* linhaStatus = new QWidget(this);
    linhaStatus->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), linhaStatus);
    L_Status->setFont(negrito(L_Status->font()));
    auto* status = new QHBoxLayout(linhaStatus);
    status->setContentsMargins(4, 0, 4, 0);
    status->addWidget(L_Status);

    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(ToolBar1);
    // The stretch of 1 gives the viewer all the height the fixed toolbar and status line leave
    // over.
    janela->addWidget(ppViewer1, 1);
    janela->addWidget(linhaStatus);

    PopupMenu1 = new QMenu(this);
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // On the window as well, so their shortcuts work while the menu is closed.
    addActions({Imprime1, Irparapgina1, Zoom1, Sair1});
    // With this policy Qt emits customContextMenuRequested with a point in window coordinates,
    // which mapToGlobal turns into the screen coordinates popup expects.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            Protegido(this, [this](const QPoint& ponto) { PopupMenu1->popup(mapToGlobal(ponto)); }));

    // Runs whenever the viewer needs its pages drawn. Without a report attached, before Anexar or
    // after Execute has returned, nothing is drawn.
    connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, Protegido(ppViewer1, [this](QPrinter* impressora) {
                if (relatorio_)
                    relatorio_->Imprimir(*impressora);
            }));
    // The current page can change through a new preview or through scrolling, so both signals lead
    // to verificarPagina. It compares before acting, so repeated calls for the same page are
    // harmless.
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, Protegido(ppViewer1, [this] { verificarPagina(); }));
    connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            Protegido(ppViewer1, [this] { verificarPagina(); }));
    connect(B_Sair, &QToolButton::clicked, this, Protegido(B_Sair, [this] { B_SairClick(B_Sair); }));
    connect(B_Imprime, &QToolButton::clicked, this, Protegido(B_Imprime, [this] { B_ImprimeClick(B_Imprime); }));
    connect(SpeedButton3, &QToolButton::clicked, this,
            Protegido(SpeedButton3, [this] { SpeedButton3Click(SpeedButton3); }));
    connect(SpeedButton4, &QToolButton::clicked, this,
            Protegido(SpeedButton4, [this] { SpeedButton4Click(SpeedButton4); }));
    connect(SpeedButton5, &QToolButton::clicked, this,
            Protegido(SpeedButton5, [this] { SpeedButton5Click(SpeedButton5); }));
    connect(SpeedButton6, &QToolButton::clicked, this,
            Protegido(SpeedButton6, [this] { SpeedButton6Click(SpeedButton6); }));
    connect(NumEdit1, &TNumEdit::Entrada, this, Protegido(NumEdit1, [this] { NumEdit1Enter(NumEdit1); }));
    connect(NumEdit1, &TNumEdit::Saida, this, Protegido(NumEdit1, [this] { NumEdit1Exit(NumEdit1); }));
    // The filter sees the field's key presses before the field does; see eventFilter.
    NumEdit1->installEventFilter(this);
    // The activated signal comes only from the operator's choice, so the setCurrentIndex in
    // FormShow does not run the zoom handler.
    connect(AdrockComboBox1, &QComboBox::activated, this,
            Protegido(AdrockComboBox1, [this] { AdrockComboBox1Change(AdrockComboBox1); }));
    connect(Imprime1, &QAction::triggered, this, Protegido(Imprime1, [this] { Imprime1Click(Imprime1); }));
    connect(Irparapgina1, &QAction::triggered, this,
            Protegido(Irparapgina1, [this] { Irparapgina1Click(Irparapgina1); }));
    connect(Zoom1, &QAction::triggered, this, Protegido(Zoom1, [this] { Zoom1Click(Zoom1); }));
    connect(Sair1, &QAction::triggered, this, Protegido(Sair1, [this] { Sair1Click(Sair1); }));

    // The pages have the focus when the window opens: entering the page field generates the
    // whole report, which waits until the operator asks for it.
    vista_->setFocus();
}

TF_Preview::~TF_Preview()
{
    // The children are destroyed after this, the viewer before the toolbar; a toolbar going takes
    // the focus from the page field, whose exit would then reach a viewer that is gone. Neither
    // the field nor the viewer reaches this window's handlers any more.
    disconnect(NumEdit1, nullptr, this, nullptr);
    disconnect(ppViewer1, nullptr, this, nullptr);
    disconnect(vista_->verticalScrollBar(), nullptr, this, nullptr);
}

// Blocks until the window closes, so the caller's report has to live until this returns. The
// pointer is cleared afterwards, and a later paint request finds no report instead of one that may
// be gone.
void TF_Preview::Execute(TRelatorio& Report)
{
    Anexar(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    relatorio_ = nullptr;
}

// Stores the address only and does not redraw: the pages are made when the preview is next
// generated.
void TF_Preview::Anexar(TRelatorio& relatorio)
{
    relatorio.ConfigurarPagina(impressora_);
    relatorio_ = &relatorio;
}

// Runs the report again on the given printer instead of reusing the preview's pages. That printer
// is not impressora_, so it needs its own page setup before printing. Does nothing when no report
// is attached.
void TF_Preview::Imprimir(QPrinter& impressora)
{
    if (!relatorio_)
        return;
    relatorio_->ConfigurarPagina(impressora);
    relatorio_->Imprimir(impressora);
}

// Empty while the viewer has no pages; verificarPagina relies on that to leave the label alone.
QString TF_Preview::StatusVisualizador() const
{
    if (ppViewer1->pageCount() == 0)
        return QString();
    return QStringLiteral("Página %1 de %2").arg(ppViewer1->currentPage()).arg(ppViewer1->pageCount());
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Skipping them keeps Executed set, so a restore does not make the next entry into the
    // page field generate the report again.
    if (!event->spontaneous())
        ExecutarProtegido(this, [this] { FormShow(this); });
}

bool TF_Preview::eventFilter(QObject* objeto, QEvent* event)
{
    // The type check also makes the cast below valid: only key events may be read as QKeyEvent.
    if (objeto != NumEdit1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    const auto& tecla = static_cast<const QKeyEvent&>(*event);
    ExecutarProtegido(NumEdit1, [&] { NumEdit1KeyDown(NumEdit1, tecla); });
    // Enter is the field's go-to; every other key still reaches the field afterwards.
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

void TF_Preview::FormShow(QObject* Sender)
{
    Q_UNUSED(Sender);
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::SpeedButton3Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    irParaPagina(1);
}

void TF_Preview::SpeedButton4Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    // On page 1 this asks for page 0; the viewer ignores numbers outside its pages, so the page
    // stays. The same holds for the next-page button on the last page.
    irParaPagina(ppViewer1->currentPage() - 1);
}

void TF_Preview::SpeedButton5Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    irParaPagina(ppViewer1->currentPage() + 1);
}

void TF_Preview::SpeedButton6Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    irParaPagina(ppViewer1->pageCount());
}

// Generates the report on the first entry after each showing, so the page count is known before a
// typed number is used. Executed, cleared by FormShow, makes later entries return at once instead
// of running the report again.
void TF_Preview::NumEdit1Enter(QObject* Sender)
{
    Q_UNUSED(Sender);
    if (Executed)
        return;
    ppViewer1->updatePreview();
    Executed = true;
}

// Goes to the typed page, both when the focus leaves the field and when Enter is pressed in it.
void TF_Preview::NumEdit1Exit(QObject* Sender)
{
    Q_UNUSED(Sender);
    const double pedida = NumEdit1->Value();
    const int ultima = ppViewer1->pageCount();
    // The upper limit is tested on the double, before the conversion to int, so a huge number
    // never reaches the cast. With 10 pages, 25 gives 10, 0 gives 1 and 7 stays 7.
    irParaPagina(pedida > ultima ? ultima : std::max(1, int(pedida)));
    // A clamped or unchanged page brings no page change: the field still has to show the page.
    if (pedida != ppViewer1->currentPage())
        ppViewer1PageChange(ppViewer1);
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, const QKeyEvent& Key)
{
    Q_UNUSED(Sender);
    QScrollBar* barra = vista_->verticalScrollBar();
    const int passo = barra->singleStep();
    switch (Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(NumEdit1);
        break;
    case Qt::Key_PageUp:
        // While part of the page is still hidden above, scrolls up ten steps, which rolarVertical
        // stops at the page's top. Once at the top, turns to the previous page and lands on its
        // bottom, so reading continues upwards.
        if (barra->value() > topoPagina()) {
            rolarVertical(barra->value() - kPassosPagina * passo);
        } else {
            // The page must change first: fundoPagina is worked out from the viewer's current
            // page.
            irParaPagina(ppViewer1->currentPage() - 1);
            rolarVertical(fundoPagina());
        }
        break;
    case Qt::Key_PageDown:
        // With a step of 20 and a page bottom at 1700, a press at 1600 asks for 1800 and stops at
        // 1700; the next press finds the bottom reached and turns the page.
        if (barra->value() >= fundoPagina()) {
            irParaPagina(ppViewer1->currentPage() + 1);
            rolarVertical(topoPagina());
        } else {
            rolarVertical(barra->value() + kPassosPagina * passo);
        }
        break;
    case Qt::Key_End:
        if (soCtrl(Key))
            irParaPagina(ppViewer1->pageCount());
        else
            rolarVertical(fundoPagina());
        break;
    case Qt::Key_Home:
        if (soCtrl(Key))
            irParaPagina(1);
        else
            rolarVertical(topoPagina());
        break;
    case Qt::Key_Left:
        rolarHorizontal(-1);
        break;
    case Qt::Key_Right:
        rolarHorizontal(1);
        break;
    case Qt::Key_Up:
        rolarVertical(barra->value() - passo);
        break;
    case Qt::Key_Down:
        rolarVertical(barra->value() + passo);
        break;
    default:
        break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject* Sender)
{
    Q_UNUSED(Sender);
    NumEdit1->SetValue(ppViewer1->currentPage());
}

void TF_Preview::ppViewer1StatusChange(QObject* Sender)
{
    Q_UNUSED(Sender);
    L_Status->setText(StatusVisualizador());
}

void TF_Preview::AdrockComboBox1Change(QObject* Sender)
{
    Q_UNUSED(Sender);
    // The factor counts only for a custom zoom; the other modes let the viewer work out its own
    // scale.
    const ZoomVisualizacao zoom = ZoomDoItem(AdrockComboBox1->currentText());
    if (zoom.modo == QPrintPreviewWidget::CustomZoom)
        ppViewer1->setZoomFactor(zoom.fator);
    else
        ppViewer1->setZoomMode(zoom.modo);
    // The scroll keys are handled only while the page field has the focus. If this is its first
    // entry since the window was shown, it also generates the report.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject* Sender)
{
    Q_UNUSED(Sender);
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() == QDialog::Accepted)
        Imprimir(impressora);
}

void TF_Preview::B_SairClick(QObject* Sender)
{
    Q_UNUSED(Sender);
    close();
}

void TF_Preview::Imprime1Click(QObject* Sender)
{
    B_ImprimeClick(Sender);
}

// Only moves the focus; the number typed next takes effect on Enter or on leaving the field.
void TF_Preview::Irparapgina1Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click(QObject* Sender)
{
    Q_UNUSED(Sender);
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Sair1Click(QObject* Sender)
{
    B_SairClick(Sender);
}

// The viewer may refuse the number, so verificarPagina reads back the page it is really on instead
// of trusting `pagina`.
void TF_Preview::irParaPagina(int pagina)
{
    ppViewer1->setCurrentPage(pagina);
    verificarPagina();
}

void TF_Preview::verificarPagina()
{
    if (ppViewer1->currentPage() != paginaAtual_) {
        // Stored before the field is updated, so a nested call would already see the page as
        // handled.
        paginaAtual_ = ppViewer1->currentPage();
        ppViewer1PageChange(ppViewer1);
    }
    // With no pages the status is empty and the label keeps its last text.
    const QString status = StatusVisualizador();
    if (!status.isEmpty() && status != L_Status->text())
        ppViewer1StatusChange(ppViewer1);
}

// A scroll bar's range plus one visible height (pageStep) is the full length of the content,
// shared here equally among the pages. A range of 0 to 2700 with 300 visible and 3 pages gives
// 3000 / 3 = 1000. Counting at least one page avoids a division by zero.
double TF_Preview::alturaPagina() const
{
    const QScrollBar* barra = vista_->verticalScrollBar();
    const int paginas = std::max(1, ppViewer1->pageCount());
    return double(barra->maximum() - barra->minimum() + barra->pageStep()) / paginas;
}

// Scroll position showing the current page's top: with pages 1000 high, page 2 starts at 1000. The
// result stays in the bar's range, which fundoPagina needs for its own limits.
int TF_Preview::topoPagina() const
{
    const QScrollBar* barra = vista_->verticalScrollBar();
    const int topo = barra->minimum() + int(std::lround((ppViewer1->currentPage() - 1) * alturaPagina()));
    return std::clamp(topo, barra->minimum(), barra->maximum());
}

// Scroll position where the page's lower edge meets the bottom of the view: page 2, 1000 high with
// 300 visible, gives 2000 - 300 = 1700. When the view is taller than the page, say 1200, the 800
// obtained lies above the top and is raised to 1000. The bottom is thus never less than the top,
// as the clamp in rolarVertical requires.
int TF_Preview::fundoPagina() const
{
    const QScrollBar* barra = vista_->verticalScrollBar();
    const int fundo = barra->minimum() + int(std::lround(ppViewer1->currentPage() * alturaPagina())) - barra->pageStep();
    return std::clamp(fundo, topoPagina(), barra->maximum());
}

void TF_Preview::rolarVertical(int posicao)
{
    // Within the current page, as if the viewer showed one page at a time.
    vista_->verticalScrollBar()->setValue(std::clamp(posicao, topoPagina(), fundoPagina()));
    verificarPagina();
}

// `passos` is a signed count of single steps, negative to the left; the scroll bar itself holds
// the value within its range.
void TF_Preview::rolarHorizontal(int passos)
{
    QScrollBar* barra = vista_->horizontalScrollBar();
    barra->setValue(barra->value() + passos * barra->singleStep());
}
