/*
 * Runs the window that starts, watches and stops a thread reading boxes on a production line.
 * Showing the window for the first time loads the lines, the server's date and the station's
 * settings; the start button then creates a reading thread, locks the line and date and starts a
 * restart timer. Stopping, closing and destroying the window wait for the thread in a nested event
 * loop, so handlers can run in the middle of these calls and the restart flag is cleared before
 * each wait. Device events only store their latest text in vRetornos, one slot per source.
 */
#include "TF_ProducaoAutomatizada.h"

#include "ConsultasEstacao.h"
#include "ContadoresTurno.h"
#include "TFaixaDispositivos.h"
#include "DateFormat.h"
#include "DateTime.h"
#include "RotinasAuxiliares.h"
#include "TModeloMainTable.h"
#include "RelatorioTabelaErros.h"
#include "TratadorExcecoes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kVerde(0, 128, 0);
const QColor kVermelho(204, 0, 0);
const QColor kCinza(160, 160, 160);
// Both the idle text and the value that the status field's textChanged handler compares with to
// paint it red, so any idle status has to be set through this constant.
const QString kParado = QStringLiteral("Parado");

// A 16 by 16 colour square for the legend. A plain frame does not paint its palette's Window
// colour by itself, hence the auto-fill.
QFrame* amostraCor(const QColor& cor, QWidget* pai)
{
    auto* f = new QFrame(pai);
    f->setFixedSize(16, 16);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, cor);
    f->setPalette(p);
    return f;
}
} // namespace

// The window has to live on the heap, because closing it deletes it. The window hints are listed
// one by one so that definirFechavel can later take the close button and system menu away and give
// them back.
TF_ProducaoAutomatizada::TF_ProducaoAutomatizada(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_ProducaoAutomatizada"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Produção Automática - Conexão Balança/Leitor Serial"));
    // Where no window manager maximises (a bare X server, the offscreen platform) the window
    // still fills the screen; set before the state, which a new geometry would clear.
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    montarTela();
    // Only the query text is set here, and the logo is handed over as a callback, so building the
    // window reads neither the error rows nor the logo.
    Q_ListError = std::make_unique<TQuery>(QStringLiteral("Data_Base"));
    Q_ListError->SQL() = ConsultasEstacao::TabelaErros();
    ppRListError_ = std::make_unique<TRelatorioTabelaErros>([] { return RetornaLogotipoEmpresa(); });
    contagemTurno_ = std::make_unique<ContadoresTurno::TContagemTurno>();
}

// The restart flag goes down before the wait: the wait runs the event loop, where the thread's end
// could otherwise be handled as a restart and start a new thread on a window being destroyed.
// After a normal close thread_ is already cleared and nothing is left to wait for.
TF_ProducaoAutomatizada::~TF_ProducaoAutomatizada()
{
    reinicioPendente_ = false;
    if (thread_) {
        thread_->DesconectarThread();
        thread_->requestInterruption();
        aguardarThread();
    }
}

void TF_ProducaoAutomatizada::montarTela()
{
    DBLookupComboBox1 = new QComboBox(this);
    cxDateEdit1 = new QDateEdit(this);
    cxDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDateEdit1->setCalendarPopup(true);
    edtestacao = new QLineEdit(this);
    edtestacao->setEnabled(false);
    pnInicio = new QFrame(this);
    pnInicio->setAutoFillBackground(true);
    btnInicio = new QPushButton(QStringLiteral("Iniciar"), pnInicio);
    btnInicio->setFlat(true);
    (new QHBoxLayout(pnInicio))->addWidget(btnInicio);
    edtprogresso = new QLineEdit(kParado, this);
    edtprogresso->setReadOnly(true);
    QFont fonte = edtprogresso->font();
    fonte.setPixelSize(32);
    edtprogresso->setFont(fonte);
    btnatualizar = new QToolButton(this);
    btnatualizar->setText(QStringLiteral("Atualizar"));
    btnatualizar->setToolTip(QStringLiteral("Atualiza Informações"));
    btnTabelaErros = new QToolButton(this);
    btnTabelaErros->setText(QStringLiteral("Tabela de Erros"));
    btnTabelaErros->setToolTip(QStringLiteral("Tabela de Erros PLC/ERP"));

    MainTable = new TModeloMainTable(this);
    cxGrid1DBTableView1 = new QTableView(this);
    cxGrid1DBTableView1->setModel(MainTable);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::NoSelection);
    cxGrid1DBTableView1->setFocusPolicy(Qt::NoFocus);
    // No scroll bars: the columns fit their contents as shown and only "Mensagem" widens with the
    // window, its text wrapping onto taller rows where it is long, so every rejection reads whole.
    cxGrid1DBTableView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxGrid1DBTableView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxGrid1DBTableView1->setWordWrap(true);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* colunas = cxGrid1DBTableView1->horizontalHeader();
    colunas->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With precision 0 the column widths are measured from the visible rows only, so the cost of a
    // refresh does not grow with the number of rows of the day.
    colunas->setResizeContentsPrecision(0);
    colunas->setStretchLastSection(true);

    auto* pnLegenda = new QWidget(this);
    auto* legenda = new QHBoxLayout(pnLegenda);
    legenda->addWidget(new QLabel(QStringLiteral("Legendas:"), pnLegenda));
    pnERROR_9999 = amostraCor(kCorERROR_9999, pnLegenda);
    legenda->addWidget(pnERROR_9999);
    legenda->addWidget(new QLabel(QStringLiteral("Erros gerais"), pnLegenda));
    pnERROR_0005 = amostraCor(kCorERROR_0005, pnLegenda);
    legenda->addWidget(pnERROR_0005);
    legenda->addWidget(new QLabel(QStringLiteral("Caixa já utilizada"), pnLegenda));
    legenda->addWidget(new QLabel(QStringLiteral("F10"), pnLegenda));
    legenda->addWidget(new QLabel(QStringLiteral("- Parar Automação Asuan"), pnLegenda));
    legenda->addStretch();
    pnDispositivos = new TFaixaDispositivos(this);
    lbContadoresTurno = new QLabel(this);
    cbMonitorar = new QCheckBox(QStringLiteral("Monitorar"), this);
    mmMonitorar = new QPlainTextEdit(this);
    mmMonitorar->setReadOnly(true);
    mmMonitorar->hide();
    TimerThread = new QTimer(this);
    // Named, so that a host can find it (one that runs the station unattended may shorten it).
    TimerThread->setObjectName(QStringLiteral("TimerThread"));
    TimerThread->setInterval(kIntervaloTimerThread);

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Linha de Produção"), this), 0, 0);
    topo->addWidget(new QLabel(QStringLiteral("Data de Produção"), this), 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Estação de Trabalho"), this), 0, 2);
    topo->addWidget(DBLookupComboBox1, 1, 0);
    topo->addWidget(cxDateEdit1, 1, 1);
    topo->addWidget(edtestacao, 1, 2);
    topo->addWidget(pnInicio, 1, 3);
    topo->addWidget(btnatualizar, 1, 4);
    topo->addWidget(btnTabelaErros, 1, 5);
    topo->setColumnStretch(0, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(edtprogresso);
    // Grid and monitor share the spare height 3 to 2; while the monitor is hidden it takes no room
    // and the grid gets its part.
    principal->addWidget(cxGrid1DBTableView1, 3);
    principal->addWidget(pnDispositivos);
    principal->addWidget(lbContadoresTurno);
    principal->addWidget(mmMonitorar, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(pnLegenda, 1);
    rodape->addWidget(cbMonitorar);
    principal->addLayout(rodape);

    // Handlers that reach the database or the thread are wrapped in Protegido; those connected
    // bare touch widgets only. A new handler that can throw belongs in the first group.
    connect(btnInicio, &QPushButton::clicked, this, Protegido(this, [this] { btnInicioClick(); }));
    connect(btnatualizar, &QToolButton::clicked, this, Protegido(this, [this] { btnatualizarClick(); }));
    connect(btnTabelaErros, &QToolButton::clicked, this, Protegido(this, [this] { btnTabelaErrosClick(); }));
    connect(cbMonitorar, &QCheckBox::clicked, this, [this] { cbMonitorarClick(); });
    connect(TimerThread, &QTimer::timeout, this, Protegido(this, [this] { TimerThreadTimer(); }));
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this,
            Protegido(this, [this] { Q_EmpresaAfterScroll(); }));
    connect(cxDateEdit1, &QDateEdit::dateChanged, this, [this] { AtualizarBotaoInicio(); });
    connect(edtprogresso, &QLineEdit::textChanged, this, [this](const QString& texto) {
        QPalette p = edtprogresso->palette();
        p.setColor(QPalette::Text, texto == kParado ? Qt::red : Qt::black);
        edtprogresso->setPalette(p);
    });
    definirCorPainel(kCinza);
    // The field was created with the idle text before textChanged was connected, so its first red
    // has to be set by hand.
    QPalette p = edtprogresso->palette();
    p.setColor(QPalette::Text, Qt::red);
    edtprogresso->setPalette(p);
}

// The flag is set before FormShow because changing window flags hides the window and
// definirFechavel shows it again, which raises this event once more; the data must not be loaded a
// second time then.
void TF_ProducaoAutomatizada::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mostrada_)
        return;
    mostrada_ = true;
    ExecutarProtegido(this, [this] { FormShow(); });
}

// The order matters: the lines come first, since the company code of the selected one is bound to
// both settings queries, and the workstation name must be in its field before it is bound to the
// second.
void TF_ProducaoAutomatizada::FormShow()
{
    definirFechavel(true);
    TQuery q_empresa(QStringLiteral("Data_Base"));
    q_empresa.SQL() = ConsultasEstacao::Empresa();
    q_empresa.Open();
    linhas_.clear();
    for (; !q_empresa.Eof(); q_empresa.Next()) {
        TLinhaEstacao l;
        l.id = q_empresa.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger();
        l.codigoEmpresa = q_empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
        l.descricao = q_empresa.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        l.fornecedor = q_empresa.FieldByName(QStringLiteral("FORNECEDOR_ESTEIRA_AUTOMAT")).AsString();
        l.imprimeEtiquetaErro = q_empresa.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_ERRO")).AsVariant();
        linhas_.push_back(l);
    }
    TQuery q_aplipack(QStringLiteral("Data_Base"));
    q_aplipack.SQL() = ConsultasEstacao::ValidaTodasLinhasAplipack();
    q_aplipack.Open();
    qtdLinhasAplipack_ = q_aplipack.RecordCount();
    {
        // Clearing and filling the list would fire currentIndexChanged and reopen the process
        // query along the way. The signals stay blocked for this scope, and Q_EmpresaAfterScroll
        // is called once by hand afterwards.
        const QSignalBlocker bloqueio(DBLookupComboBox1);
        DBLookupComboBox1->clear();
        for (const TLinhaEstacao& l : linhas_)
            DBLookupComboBox1->addItem(l.descricao, l.id);
        DBLookupComboBox1->setCurrentIndex(linhas_.empty() ? -1 : 0);
    }
    setWindowTitle(!linhas_.empty() && linhas_.front().fornecedor == QStringLiteral("Asuan")
                       ? QStringLiteral("Produção Automática - Asuan")
                       : QStringLiteral("Produção Automática - Conexão Balança/Leitor Serial"));
    Q_EmpresaAfterScroll();
    // The production date starts from the server's clock, so a workstation with a wrong clock
    // still opens on the right day.
    cxDateEdit1->setDate(toQDateTime(DataServidor()).date());
    edtestacao->setText(RetornaNomeEstacao());
    const TLinhaEstacao linha = LinhaAtual();
    Q_Parametros = std::make_unique<TQuery>(QStringLiteral("Data_Base"));
    Q_Parametros->SQL() = ConsultasEstacao::Parametros();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(linha.codigoEmpresa);
    Q_Parametros->Open();
    Q_ParametrosProducao = std::make_unique<TQuery>(QStringLiteral("Data_Base"));
    Q_ParametrosProducao->SQL() = ConsultasEstacao::ParametrosProducao();
    Q_ParametrosProducao->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(linha.codigoEmpresa);
    Q_ParametrosProducao->ParamByName(QStringLiteral("NOME_ESTACAO")).setAsString(edtestacao->text());
    Q_ParametrosProducao->Open();
    DefinirStatus(QStringLiteral("Aguardando iniciar o processo..."));
    TimerThread->stop();
    codControleConexao = 10;
    // The earlier calls ran while the station name was still empty and left the panel grey, and
    // filling that field triggers no update. This call is the one that can turn the button green.
    AtualizarBotaoInicio();
}

// The list position is used as an index into linhas_, so both must be filled in the same order.
// With no selection (index -1) the result is a default line instead of an out-of-range read. It is
// a copy, so later changes of the selection do not reach the caller.
TLinhaEstacao TF_ProducaoAutomatizada::LinhaAtual() const
{
    const int i = DBLookupComboBox1->currentIndex();
    return i >= 0 && i < static_cast<int>(linhas_.size()) ? linhas_[static_cast<size_t>(i)] : TLinhaEstacao{};
}

QString TF_ProducaoAutomatizada::NomeEstacao() const
{
    return edtestacao->text();
}

// Reopens the process query for the selected line. The query is created on the first call and
// reused after that, closed before its parameter changes.
void TF_ProducaoAutomatizada::Q_EmpresaAfterScroll()
{
    AtualizarBotaoInicio();
    if (!Q_Processo) {
        Q_Processo = std::make_unique<TQuery>(QStringLiteral("Data_Base"));
        Q_Processo->SQL() = ConsultasEstacao::Processo();
    }
    Q_Processo->Close();
    Q_Processo->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(LinhaAtual().id);
    Q_Processo->Open();
}

QColor TF_ProducaoAutomatizada::CorPainelInicio() const
{
    return pnInicio->palette().color(QPalette::Window);
}

void TF_ProducaoAutomatizada::definirCorPainel(const QColor& cor)
{
    QPalette p = pnInicio->palette();
    p.setColor(QPalette::Window, cor);
    pnInicio->setPalette(p);
}

// Qt hides a visible window when its flags change, so it is shown again, but only if it was
// visible before the first change; a window not yet shown stays hidden.
void TF_ProducaoAutomatizada::definirFechavel(bool fechavel)
{
    const bool visivel = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, fechavel);
    setWindowFlag(Qt::WindowSystemMenuHint, fechavel);
    if (visivel && !isVisible())
        show();
}

// Starting needs a station name, a line and a valid date. Disabling the panel also disables the
// button inside it, and the F10 key checks the same panel, so mouse and keyboard obey one rule.
// The button's caption tells whether the station is running: red for "Parar", green otherwise.
void TF_ProducaoAutomatizada::AtualizarBotaoInicio()
{
    if (!edtestacao->text().isEmpty() && !DBLookupComboBox1->currentText().isEmpty() && cxDateEdit1->date().isValid()) {
        definirCorPainel(btnInicio->text() == QStringLiteral("Parar") ? kVermelho : kVerde);
        pnInicio->setEnabled(true);
    } else {
        definirCorPainel(kCinza);
        pnInicio->setEnabled(false);
    }
}

// The caption decides the direction: anything but "Iniciar" means stop. For a start, vErroThread
// is cleared first because building the thread object may set it; a thread that gave up or failed
// while being built is deleted without ever being started or stored in thread_.
void TF_ProducaoAutomatizada::btnInicioClick()
{
    if (btnInicio->text() != QStringLiteral("Iniciar")) {
        IniciarParar(false);
        return;
    }
    vErroThread = false;
    auto* thread = new TThreadLeitura(*this, true);
    if (thread->Abandonada() || vErroThread) {
        delete thread;
        DefinirStatus(kParado);
        return;
    }
    thread_ = thread;
    // Connected before the thread starts, so that even a very short run is noticed. The handler
    // deletes the captured thread and not thread_, because ExecutarDepoisThread may already have
    // put a fresh thread there on a restart. thread_ is a QPointer and turns null by itself when
    // its thread is deleted.
    connect(thread, &QThread::finished, this, [this, thread] {
        ExecutarProtegido(this, [this] { ExecutarDepoisThread(); });
        thread->deleteLater();
    });
    IniciarParar(true);
}

// Moves the window, timer and thread together between running and stopped. The running side hides
// the close button and locks line and date; the stopped side undoes this, and returns only once
// the thread has ended.
void TF_ProducaoAutomatizada::IniciarParar(bool iniciar)
{
    if (iniciar) {
        definirFechavel(false);
        vErroThread = false;
        DefinirStatus(QStringLiteral("Aguardando a pesagem..."));
        btnInicio->setText(QStringLiteral("Parar"));
        definirCorPainel(kVermelho);
        TimerThread->start();
        if (thread_) {
            thread_->ZeraVariaveisThread();
            const TVariant valor = RetornaConfiguracao(QStringLiteral("utiliza_rendimento"));
            // A setting that is missing comes back as null and counts as 0. It is filled in before
            // start(), so the thread finds it set from its first box.
            thread_->utiliza_rendimento = valor.isNull() ? TVariant(0) : valor;
            // A thread object is started once: one already running is left alone, and a finished
            // one is not run again, since each start from the button builds a new object.
            if (!thread_->isRunning() && !thread_->isFinished())
                thread_->start();
        }
        DBLookupComboBox1->setEnabled(false);
        cxDateEdit1->setEnabled(false);
        return;
    }
    // Cleared before the wait below, which can deliver the thread's end; a stop by the operator
    // must not turn into a restart.
    reinicioPendente_ = false;
    definirFechavel(true);
    DefinirStatus(kParado);
    btnInicio->setText(QStringLiteral("Iniciar"));
    definirCorPainel(kVerde);
    TimerThread->stop();
    // The window's own: the thread may be gone, or finishing on its own thread, by then.
    pnDispositivos->Limpar();
    if (thread_) {
        thread_->SinalizarParada();
        // Links are dropped and the interruption requested once; a second stop while the first is
        // still under way goes straight to the wait.
        if (!thread_->isInterruptionRequested()) {
            thread_->DesconectarThread();
            thread_->requestInterruption();
        }
        aguardarThread();
    }
    // Unlocked only after the wait, because the running thread reads the selected line through
    // LinhaAtual.
    DBLookupComboBox1->setEnabled(true);
    cxDateEdit1->setEnabled(true);
}

void TF_ProducaoAutomatizada::aguardarThread()
{
    // A local guarded pointer, since the loop below may run the end handler, which schedules this
    // thread's deletion and may change thread_.
    QPointer<TThreadLeitura> thread = thread_;
    if (!thread || !thread->isRunning())
        return;
    // A plain wait() would block the window's event loop, and a thread waiting for a step queued
    // to the window would then never finish. The wait() at the end covers the short time between
    // the finished signal and the real end of the thread.
    QEventLoop espera;
    connect(thread, &QThread::finished, &espera, &QEventLoop::quit);
    // A run that is over may have sent its end before the connection, while the thread still
    // counts as running.
    if (!thread->TrabalhoEncerrado())
        espera.exec();
    if (thread)
        thread->wait();
}

// Runs in the window's thread after each reading thread ends. An error wins over a pending
// restart, as IniciarParar(false) also drops the restart flag. After an ordinary stop only the
// status is set.
void TF_ProducaoAutomatizada::ExecutarDepoisThread()
{
    DefinirStatus(kParado);
    if (vErroThread) {
        IniciarParar(false);
    } else if (reinicioPendente_) {
        // The restart the timer asked for: stop, then start with a fresh thread.
        btnInicioClick();
        // Works as a start because the first click changed the caption from "Parar" to "Iniciar"
        // and cleared the restart flag, so the end of the fresh thread does not restart it again.
        btnInicioClick();
    }
}

// Does nothing once an interruption has been requested, so a stop in progress is not turned into a
// restart.
void TF_ProducaoAutomatizada::TimerThreadTimer()
{
    // The restart does not wait for the thread here: the timer may fire inside the message of a
    // label job that the thread's box waits for, and a wait nested in that message would never
    // end. The thread ends once its box is over (at once while it waits for one); its end
    // notification starts the fresh one, so two never run together.
    if (!thread_ || thread_->isInterruptionRequested())
        return;
    reinicioPendente_ = true;
    thread_->EncerrarAposCaixa();
}

// F10 does what the button does. The key is consumed even while the panel is disabled; other keys
// take the normal path.
void TF_ProducaoAutomatizada::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10) {
        if (pnInicio->isEnabled())
            ExecutarProtegido(this, [this] { btnInicioClick(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

// The thread works on this window, and accepting the close deletes it, so the thread must have
// ended before the base class handles the event. thread_ is cleared so that the destructor does
// not stop it a second time.
void TF_ProducaoAutomatizada::closeEvent(QCloseEvent* event)
{
    reinicioPendente_ = false;
    if (thread_) {
        if (!thread_->isInterruptionRequested()) {
            thread_->DesconectarThread();
            thread_->requestInterruption();
        }
        aguardarThread();
        thread_.clear();
    }
    QWidget::closeEvent(event);
}

// Ticking the box starts from an empty monitor; unticking only hides it, so the collected lines
// can still be read through LinhasMonitor.
void TF_ProducaoAutomatizada::cbMonitorarClick()
{
    if (cbMonitorar->isChecked()) {
        mmMonitorar->clear();
        mmMonitorar->show();
    } else {
        mmMonitorar->hide();
    }
}

// Messages that arrive while the box is unticked are dropped, not kept for later. In the format,
// nn is the minutes because mm is the month.
void TF_ProducaoAutomatizada::Monitoragem(const QString& mensagem)
{
    if (cbMonitorar->isChecked())
        mmMonitorar->appendPlainText(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), currentDateTime())
                                     + QStringLiteral(": ") + mensagem);
}

// Empty parts are skipped, so an empty monitor gives an empty list and not one blank line. A
// message with line breaks counts as several lines, and only its first one carries the time.
QStringList TF_ProducaoAutomatizada::LinhasMonitor() const
{
    return mmMonitorar->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

void TF_ProducaoAutomatizada::btnatualizarClick()
{
    MainTable->Abrir(cxDateEdit1->date(), LinhaAtual().id);
    AtualizarContadoresTurno();
}

void TF_ProducaoAutomatizada::AtualizarContadoresTurno()
{
    const TLinhaEstacao linha = LinhaAtual();
    lbContadoresTurno->setText(contagemTurno_->Ler(linha.codigoEmpresa, linha.id).Texto());
}

void TF_ProducaoAutomatizada::DefinirStatus(const QString& texto)
{
    edtprogresso->setText(texto);
}

// Modal: the caller goes on only after the operator confirms, while the window's events keep being
// handled.
void TF_ProducaoAutomatizada::ExibirErroPesagem(const QString& mensagem)
{
    QMessageBox::critical(this, windowTitle(), mensagem, QMessageBox::Ok);
}

// The reader's text is stored without surrounding blanks and line ends, so the terminator sent by
// the device does not become part of the code.
void TF_ProducaoAutomatizada::DataPacketLeitorPacket(const QString& pacote)
{
    vRetornos.Gravar(TFontePeriferico::ComPortLeitor, pacote.trimmed());
}

void TF_ProducaoAutomatizada::DataPacketBalancaPacket(const QString& pacote)
{
    vRetornos.Gravar(TFontePeriferico::ComPortBalanca, pacote.trimmed());
}

void TF_ProducaoAutomatizada::ssClientAutomatizacaoRead(const QString& texto)
{
    vRetornos.Gravar(TFontePeriferico::ssClientAutomatizacao, texto.trimmed());
}

// Unlike the client link's text, this one is stored as received, with any surrounding blanks or
// line ends still in it.
void TF_ProducaoAutomatizada::ssServerAutomatizacaoClientRead(const QString& texto)
{
    vRetornos.Gravar(TFontePeriferico::ssServerAutomatizacao, texto);
}

// Takes all the bytes that have arrived so far and empties the socket's buffer. They are decoded
// with the system's locale encoding and stored untrimmed, so whoever reads this slot must expect
// terminators.
void TF_ProducaoAutomatizada::ssClientBalancaRead(QTcpSocket& socket)
{
    vRetornos.Gravar(TFontePeriferico::ssClientBalanca, QString::fromLocal8Bit(socket.readAll()));
}
