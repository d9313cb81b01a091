#pragma once
// TF_ProducaoAutomatizada: the automated production station window, opened by
// Ex_F_ProducaoAutomatizada. The operator picks a line, starts and stops the station and watches
// its status line, the grid of the day's audit rows, the state of each device of the line and the
// current shift's counters. It owns the running reading thread and the latest text of each
// peripheral link. A top-level window with the system menu and maximise
// buttons, shown maximised; it frees itself when closed.
#include "TLinhaEstacao.h"
#include "TQuery.h"
#include "TRetornosPerifericos.h"
#include "TThreadLeitura.h"
#include "Variant.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTcpSocket;
class QTimer;
class QToolButton;
namespace ContadoresTurno {
class TContagemTurno;
}
class TFaixaDispositivos;
class TModeloMainTable;
class TRelatorioTabelaErros;

class TF_ProducaoAutomatizada : public QWidget {
    Q_OBJECT

public:
    explicit TF_ProducaoAutomatizada(QWidget* parent = nullptr);
    ~TF_ProducaoAutomatizada() override;

    // Restart interval of a running station; 25 minutes.
    static constexpr int kIntervaloTimerThread = 1500000;

    QComboBox* DBLookupComboBox1;
    QDateEdit* cxDateEdit1;
    QLineEdit* edtestacao;
    QFrame* pnInicio;
    QPushButton* btnInicio;
    QLineEdit* edtprogresso;
    QToolButton* btnatualizar;
    QToolButton* btnTabelaErros;
    QTableView* cxGrid1DBTableView1;
    QFrame* pnERROR_9999;
    QFrame* pnERROR_0005;
    // Each device of the running line and its state, under the grid.
    TFaixaDispositivos* pnDispositivos;
    // The current shift's counters, under the grid; refreshed with it.
    QLabel* lbContadoresTurno;
    QCheckBox* cbMonitorar;
    QPlainTextEdit* mmMonitorar;
    QTimer* TimerThread;
    TModeloMainTable* MainTable;

    TRetornosPerifericos vRetornos;
    std::atomic<bool> vErroThread{false};
    int codControleConexao = 0;

    // What the reading thread reads of the window.
    TLinhaEstacao LinhaAtual() const;
    QString NomeEstacao() const;
    int QtdLinhasAplipack() const { return qtdLinhasAplipack_; }
    QStringList LinhasMonitor() const;
    TThreadLeitura* ThreadLeitura() const { return thread_; }
    // The settings queries the reading thread reads, and for Q_Parametros reopens, while the
    // station runs; the window leaves them alone meanwhile (line and date are locked).
    TQuery& Parametros() { return *Q_Parametros; }
    TQuery& Processo() { return *Q_Processo; }
    // The workstation's peripheral parameters (its label printer's port among them).
    TQuery& ParametrosProducao() { return *Q_ParametrosProducao; }
    // PORTA_IMPRESSORA_1 of the workstation's peripheral parameters, trimmed; empty without a row.
    QString PortaImpressora();
    // The panel's colour: green, red (204,0,0) or medium grey.
    QColor CorPainelInicio() const;

    void FormShow();
    void Q_EmpresaAfterScroll();
    void AtualizarBotaoInicio();
    void btnInicioClick();
    void IniciarParar(bool iniciar);
    void ExecutarDepoisThread();
    void TimerThreadTimer();
    void cbMonitorarClick();
    void Monitoragem(const QString& mensagem);
    void btnatualizarClick();
    // Reads the counters of the selected line's current shift into lbContadoresTurno.
    void AtualizarContadoresTurno();
    void DefinirStatus(const QString& texto);
    void ExibirErroPesagem(const QString& mensagem);
    // Prints qtd error labels numbered NumeroCaixa (a rejected box's audit row id) in the language
    // idioma (0: the default, 14) and returns once the job has ended; false when it could not be
    // built or started. Called on the reading thread.
    bool ImpressaoErro(qint32 qtd, double idioma, const QString& NumeroCaixa);
    // Shows the printable table of error codes in the report preview.
    void btnTabelaErrosClick();
    // The error table report; it loads the company logo before its first print in the window's life.
    TRelatorioTabelaErros& ppRListError() { return *ppRListError_; }

    // Device events.
    void DataPacketLeitorPacket(const QString& pacote);
    void DataPacketBalancaPacket(const QString& pacote);
    void ssClientBalancaRead(QTcpSocket& socket);
    // The conveyor controllers' texts (Aplipack, Torfresma), decoded from the Windows code page.
    void ssClientAutomatizacaoRead(const QString& texto);
    void ssServerAutomatizacaoClientRead(const QString& texto);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarTela();
    void definirCorPainel(const QColor& cor);
    void definirFechavel(bool fechavel);
    // Waits for the current reading thread to end, running the steps it queues meanwhile.
    void aguardarThread();

    std::vector<TLinhaEstacao> linhas_;
    int qtdLinhasAplipack_ = 0;
    bool mostrada_ = false;
    QPointer<TThreadLeitura> thread_;
    // The timer asked the running thread to end after its box; its end starts a fresh one.
    bool reinicioPendente_ = false;
    std::unique_ptr<TQuery> Q_Parametros;
    std::unique_ptr<TQuery> Q_ParametrosProducao;
    std::unique_ptr<TQuery> Q_Processo;
    // The printed table of errors: its literal rows and the report, which keeps the logo once loaded.
    std::unique_ptr<TQuery> Q_ListError;
    std::unique_ptr<TRelatorioTabelaErros> ppRListError_;
    // The counters under the grid, kept between refreshes.
    std::unique_ptr<ContadoresTurno::TContagemTurno> contagemTurno_;
};
