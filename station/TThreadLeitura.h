#pragma once
// TThreadLeitura: the worker of a running station. Built on the window's thread (it opens the
// peripherals there, where their events run), then started; it loops reading one box per cycle,
// checks it against its order item, and records an accepted box as a production entry or a
// rejected one as an error row, until asked to end. Steps for the
// window are queued to the window's thread; the thread frees itself after the window's end
// notification has been queued.
#include "RegrasLote.h"
#include "RegrasPeso.h"
#include "TEtiqueta.h"
#include "TBalanca.h"
#include "TLinhaEstacao.h"
#include "TLinkLeitura.h"
#include "TParametrizacaoPeriferico.h"
#include "TQuery.h"
#include "Variant.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

class TF_ProducaoAutomatizada;
struct TConclusaoEtiqueta;
class TPortaSerial;
class TSeparadorPacotes;
class TClienteSocket;
class TTransacaoBanco;
class TReconexaoDispositivo;

// Raised by the constructor when the chosen line cannot start a thread (the window shows it).
class EThreadLeitura : public std::runtime_error {
public:
    explicit EThreadLeitura(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

class TThreadLeitura : public QThread {
    Q_OBJECT

public:
    // Runs the start-up on the caller's (the window's) thread. Abandoned() tells whether the
    // peripherals could not be set up; the window then discards the thread unstarted.
    TThreadLeitura(TF_ProducaoAutomatizada& janela, bool suspenso);
    ~TThreadLeitura() override;

    bool Abandonada() const { return abandonada_; }
    void ZeraVariaveisThread();
    void DesconectarThread();
    // The error label layout of the current line, read on the thread for the window's error
    // label (throws when no line has been read).
    double LayoutEtiquetaErro() const;
    // The station stops: a link with a handshake tells its peer (the Asuan PLC's ready tag goes
    // to "0"). Called on the window's thread.
    void SinalizarParada();
    // The station restarts: the thread ends once the box in hand is over, or at once while it
    // waits for one, so no box is cut short. Called on the window's thread.
    void EncerrarAposCaixa() { encerrarAposCaixa_ = true; }
    // Its run is over: what is left of its end needs nothing of the window's thread.
    bool TrabalhoEncerrado() const { return trabalhoEncerrado_; }

    TVariant utiliza_rendimento;

protected:
    void run() override;

private:
    // Start-up.
    void PrepararConsultas();
    void LiberarConsultas();
    // Acquisition from the station's own reader and scale.
    bool VerificarPerifericos();
    void CriaListaBalanca();
    void SetarConfiguracaoLeitor();
    void SetarConfiguracaoBalancaGenerica();
    void SetarConfiguracaoBalanca();
    // A serial device that goes away while the station runs is reopened by itself.
    void VigiarPorta(TPortaSerial* porta, const QString& dispositivo);
    // One line of a device lost or back: standard error and the station's monitor.
    void RelatarDispositivo(const QString& linha);
    // Puts the line's devices (scale, reader, conveyor or PLC, printer) on the window's strip.
    void VigiarDispositivos();
    // The next box's reading string, from the line's link (TThreadLeituraAquisicao.cpp).
    QString ObterLeitura();
    bool EsteiraAutomatizada() const;
    // The reader's code: checked, its pre-label looked up, and the scale's weight added.
    void InterpretarCodigoLeitor();
    // The conveyor controller links (TThreadLeituraEsteiras.cpp): Aplipack, to which the station
    // connects and whose message becomes the reading string, and Torfresma, which connects to the
    // station and hears what became of each box.
    void ConfigurarEsteira();
    void InterpretarMensagemAplipack();
    void LerPreEtiquetaAplipack(const QString& idAlfanumerico, qlonglong& idPreEtiqueta);
    void LerPreEtiquetaLida(const QString& id);
    QString LeituraGenerica(const QString& s);
    void LimparBuffersPortas();
    QString PesarCaixa();

    // The Asuan conveyor's PLC link, set up while the thread is built (TThreadLeituraAsuan.cpp).
    void ConfigurarPlc();
    bool LerNomesTagsPlc();
    void ErroInicioPlc(const QString& erro, std::optional<int> linhaAuditoria);

    // The cycle.
    void ProcessarCaixa();
    // Whether the pre-label already has a production entry (ERROR_0005).
    bool CaixaUtilizada(double idPreEtiqueta);
    void LerPreEtiqueta(qlonglong idPreEtiqueta);
    // The box's "already used" and "sample not collected" checks once more, under its transaction
    // with its pre-label locked; false with the box's error.
    bool CaixaAindaLivre();
    void LerPesoEPecas();
    void PrepararOperacao();
    void ValidarPecas();
    void ValidarPeso();
    void ValidarControlePecas();

    // Order resolution of a box (TThreadLeituraOrdem.cpp).
    void ValidarItemOrdem(const QString& codigoProduto);
    void ResolverOrdemProducao(const QString& codigoProduto);
    bool BuscarOrdemPrioritaria(const QString& codigoProduto);
    void CalcularDataProducao();
    // The server's clock as read with the company's parameters for this box (asked of the server
    // when the company has none), and the production day a moment of it falls in.
    TDateTime RelogioServidor();
    TDateTime DiaDeProducao(TDateTime agora);
    void CalcularValidade();
    void CalcularTara();
    void DefinirControlePecas();

    // Lot separation and sampling of an accepted box (TThreadLeituraLote.cpp).
    void SepararLote();
    // The lot the box was placed in at an earlier reading, while that lot is there.
    std::optional<TCaixaNoLote> CaixaNoLote();
    std::optional<TLoteAtual> AbrirLote(double idLote, double produto);
    std::optional<TUltimaCaixaOrdem> AbrirPreEtiquetasLote(double produto, double idPreEtiqueta, double ordem,
                                                          const TVariant& data);
    QVector<TOrdemAtiva> OrdensAtivas(const TDestinoLote& destino, double produto);
    // Adds the box's weight to the lot and sets its situation; false (with the box's error) when
    // the lot is gone.
    bool AtualizarLote(double idLote, double peso, const QString& situacao);
    TLoteAtual AbrirNovoLote(const TDestinoLote& destino, const std::optional<TLoteAtual>& atual, double produto);
    // The box's writes commit together: its lot and pre-label with its entry, or with its error
    // row when it is diverted. Starting them checks the box again; false (with the box's error,
    // and no transaction) when another station has recorded it or set it aside meanwhile.
    bool IniciarTransacaoCaixa();
    void ConfirmarTransacaoCaixa();

    // Production entry and success row of an accepted box (TThreadLeituraRegistro.cpp).
    void RegistrarProducaoCaixa();
    // What a box that could not be recorded leaves: nothing, and no entry id for its rows.
    void DesfazerRegistroCaixa();
    void DefinirAlmoxarifado();
    void InserirLoteEntrada();
    // The box's label (TThreadLeituraEtiqueta.cpp): a job of the label generator for the
    // recorded box, waited for so labels come out in box order; a failure is ERROR_9992.
    void MontarEtiquetaCaixa(int copias, const QString& numeroCaixa);
    TEtiqueta EtiquetaDaCaixa(int copias, const QString& numeroCaixa);
    void DefinirEspecieMovimento(TEtiqueta& etiqueta);
    double EscolherLayout();
    void AguardarEtiqueta(const TConclusaoEtiqueta& conclusao);
    void CaminhoErro();
    void ErroInesperado(const QString& erro);
    void FimTrabalho();
    // The audit row of the current box, on linha when given (else vLinhaProducao).
    void InserirAuditoria(double id, const QString& mensagem, bool comPreEtiqueta,
                          std::optional<int> linha = std::nullopt);
    void DefinirErro(const QString& erro);
    // A field of the reading string as a whole number; nullopt when it is none (a misprinted
    // or misread label, a device's noise).
    static std::optional<qlonglong> NumeroDoTexto(const QString& texto);

    // Steps run on the window's thread.
    void Aguardando();
    void Sincronizar();
    void ExecutaBotaoAtualizar();
    void Monitorar(const QString& mensagem);
    void FecharLinks();

    TF_ProducaoAutomatizada& janela_;
    // The window's line and workstation as the station was started (locked while it runs).
    TLinhaEstacao linhaJanela_;
    QString nomeEstacao_;
    bool abandonada_ = false;
    std::atomic<bool> encerrarAposCaixa_{false};
    std::atomic<bool> trabalhoEncerrado_{false};

public:
    // Per-box state, reset by ZeraVariaveisThread.
    QString FRetorno, vERRO, FCodigoProduto, FNumeroCaixa, FTemperatura, FTipoLinha, FPecas, FPeso, FPesoUN;
    QString FSequencialProduto, numero_op;
    // FPecas as a number, once the cycle has taken the pieces from the reading string.
    qlonglong vQuantidadePecas = 0;
    bool layout_padrao = true;
    TVariant data_producao, data_Validade, data_abate, data_impressa;
    double vIdLoteEntrada = 0, vPesoPadraoReal = 0, vIdProcesso = 0;
    // What the order resolution sets for the box; cleared for every box so that no box is ever
    // recorded with another box's order values.
    TVariant parametro_lote;
    QString operacao_lote, numero_lote, sexo;
    double peso_minimo = 0, peso_maximo = 0, peca_minima = 0, peca_maxima = 0;
    TVariant p_data;
    bool utilizaControlePC = false;
    TTara tara;
    // Kept from box to box until the next order is resolved.
    double generica = 0;
    double tipo_movimento = 0;
    // Kept from box to box.
    QString vEsteira, Operacao, v_origem, Origem;
    int vLinhaProducao = 0;
    int vImprimiEtiquetaErro = 0;
    double codigo_almoxarifado = 0;
    double codigo_empresa_linha = 0;
    bool producao = false, reprocessa = false, reimpressao = false, reclassifica = false;
    std::atomic<bool> pesagemAtiva{false};
    qint64 vLimite = 0;
    double Peso_Gravar = 0;
    int idioma_padrao = 0;
    // The box number of the box just recorded, and the movement species of its entry.
    QString vNumeroCaixaGerado;
    QString v_especieMovimento, v_especieReprocessamento, v_especieReclassificacao;
    // The label job of the last box; it outlives the job itself.
    std::shared_ptr<TConclusaoEtiqueta> v_gera_etiqueta;

private:
    std::unique_ptr<TQuery> Q_Balanca, Q_ListaBalanca, Q_LinhaProducao, Q_CaixaUtilizada, Q_PreEtiquetaLida,
        Q_InsereProducao_Automatica, Q_Aux, Q_OrdemProducaoDefault, Q_Prioridade_OP, Q_OrdemProducao, Q_DetalhesProduto,
        Q_SituacaoItem, Q_DestinoControlePeca, Q_Tara, Q_ValidarEtiqueta, Q_InsereLoteEntrada, Q_Layout_Ordem, Q_Layout,
        Q_DestinoOP, Q_LoteSeparacao, Q_PreEtiquetaQtdAmostra, Q_InsereLoteSeparacao, Q_PreEtiqueta, Q_AlteraPreEtiqueta,
        Q_BuscaOPAtiva, Q_PreEtiquetaAlfa, Q_PreEtiquetaBloqueada;
    std::unique_ptr<TTransacaoBanco> transacaoCaixa_;
    std::unique_ptr<TQuery> Q_ParametrosPLC;
    // The line's link the boxes come from: the reader, or the conveyor's controller or PLC.
    std::unique_ptr<TLinkLeitura> link_;
    // The tag names of the Asuan conveyor's PLC.
    QString TagServer, TagIdent, TagRead, TagWrite;
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    // Device objects live on the window's thread, where their events run.
    QPointer<TPortaSerial> ComPortLeitor, ComPortBalanca;
    QPointer<TSeparadorPacotes> DataPacketLeitor, DataPacketBalanca;
    QPointer<TClienteSocket> ssClientBalanca;
    QList<QPointer<QObject>> FListaDeBalanca;
    QList<QPointer<TReconexaoDispositivo>> reconexoes_;
    bool listaCriada_ = false;
};
