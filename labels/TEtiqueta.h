#pragma once
// TEtiqueta: everything a label job needs, handed by value to the label generator. The job works
// on its own copy: texts and optional values are copied, while controls, queries and the
// slaughter-lot list are references to what the caller owns (the list passes to the job). Every
// field starts at its zero: false, 0, empty text, an absent optional value, a null reference.
//
// Weights and the line id are doubles: they come from the scale and the database as doubles and
// are compared and printed as stored.
#include "DateTime.h"
#include "Variant.h"

#include <QString>

#include <memory>
#include <vector>

class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;
class TQuery;

// One slaughter lot of a box and how many of the box's pieces came from it.
struct TLoteAbate {
    TVariant idLoteAbate;
    TVariant quantidadePeca;
};

// The box's slaughter lots in order, each under a text entry; the job reads the objects only.
struct TItemLoteAbate {
    QString texto;
    std::unique_ptr<TLoteAbate> lote;
};
using TListaLoteAbate = std::vector<TItemLoteAbate>;

struct TEtiqueta {
    QProgressBar* BarraProgressao = nullptr;
    QStatusBar* BarraStatus = nullptr;
    TQuery* Q_Rastreabilidade = nullptr;
    TQuery* Q_Resumo = nullptr;
    TQuery* Q_BuscaPallet = nullptr;
    TQuery* Q_SaldoProducao = nullptr;
    qint32 iteracaoEtiquetas = 0;
    bool geraLoteEntrada = false;
    bool geraProducaoAutomatica = false;
    bool validaTesteira = false;
    bool seta2ViaImpressa = false;
    TVariant idMotivoSegundaVia;
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;
    bool usaSpoolImpressora = false;
    bool imprimeTesteira = false;
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false;
    // 0 or less means one label.
    qint32 qtdEtiquetas = 0;
    bool validaQtdMinima = false;
    qint32 qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    qint32 qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false;
    double PreEtiquetaID = 0;
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;
    TVariant idLoteEntradaGerado;
    QString origemProcessoLinha;
    QString operacaoProcessoTela;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto;
    QString tipoPrateleira;
    // A port or device name, a tcp:// address, or the selectors GENERIC and TSPRN.
    QString portaImpressora;
    qint32 qtdPC = 0;
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    TDateTime dataProducao = 0;
    TDateTime dataImpressa = 0;
    bool validarDataValidade = false;
    TDateTime dataValidade = 0;
    TVariant dataAbate;
    TVariant dataCongelamento;
    TVariant sexo;
    qint32 producao = 0;
    qint32 reimpressao = 0;
    qint32 reprocessamento = 0;
    qint32 reclassificacao = 0;
    double tipoMovimento = 0;
    QString especieMovimento;
    // Empty: the job numbers the box (unless caixaNumerada); "ISENTO" in any letter case: never numbered.
    QString numeroCaixa;
    // The caller numbered the box and recorded it under numeroCaixa: the first copy prints that
    // number even when it is empty, so a box and its label never carry different numbers.
    bool caixaNumerada = false;
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    TVariant idLocalProducao;
    TVariant tipoEmbalagem;
    TVariant idOrdemVenda;
    TVariant idTabelaPcp;
    TVariant idItemTabelaPcp;
    TVariant idLoteAnteriorRep;
    QString cracha;
    TVariant idCarcacaPesagem;
    TVariant idLoteEntrada;
    qint32 banda = 0;
    // 0: no production line.
    double idLinhaProducao = 0;
    TVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    TVariant idIdioma;
    double idLayoutImpressao = 0;
    // Whole part 0 or less: no secondary layout.
    double idLayoutImpressaoSecundaria = 0;
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;
    // Replaces the layout's own label query when not blank.
    QString sqlFixaImpressao;
    TVariant codigoCliente;
    TVariant codigoProdutoSimilar;
    TVariant sequencialProdutoSimilar;
    TVariant idPallet;
    TVariant idGancheira;
    qint16 atualizaLoteAbate = 0;
    QString nomeTerminal;
    std::shared_ptr<TListaLoteAbate> listaLoteAbate;
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    QString agruparProcesso;
    QWidget* pnlConfirmaPesagem = nullptr;
    QTimer* TimerConfirmaPesagem = nullptr;
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0;
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    // Internal labels to tie to the new entry (column ID).
    TQuery* Q_EtiquetaInterna = nullptr;
    QString rastreabilidade;
    // Additional label parameters (columns parametro and valor).
    TQuery* Q_ParametrosAdicionais = nullptr;
    bool etiquetaInterna = false;
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    // Blank: the connection Data_Base.
    QString dataBaseName;
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    TVariant idRecepcaoOrigem;
    TVariant idRastreioOrigem;
};
