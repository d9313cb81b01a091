#pragma once
// Separation lots and samples of a box, as plain computations over what the reading thread has
// read: which lot the box joins, whether the order may take it, and whether it is set aside as a
// sample. Weights in kilograms, compared as whole grams (RegrasPeso.h); times in days.
#include "DateTime.h"

#include <QString>
#include <QVector>

#include <optional>

// The slaughter destination of the box's order item (ConsultasLote::DestinoOP).
struct TDestinoLote {
    double id_destino_abate = 0;
    QString sigla;
    bool utiliza_separacao_lote = false;
    // Null when the destination has none.
    std::optional<double> qtde_maxima_kg_lote;
    double tempo_parada_lote = 0;
    bool controle_lote_por_op = false;
    bool utiliza_coleta_lote = false;
    int coleta_primeira_caixa_lote = 0;
    int coleta_ultima_caixa_lote = 0;
    bool coleta_aleatoria_caixa_lote = false;
    int qtde_caixa_coleta_lote = 0;
    // The item's quantity in kilograms; null when the item has none (no order quantity: nothing
    // is compared with it).
    std::optional<double> quantidade_produzir;
};

// The samples a new lot of the destination needs: none when the destination does not sample.
int TotalAmostrasLote(const TDestinoLote& destino);

// The weight limit of a new lot: the order's quantity for lots by order (the destination's
// maximum when the order has no quantity), otherwise the destination's maximum.
std::optional<double> LimiteNovoLote(const TDestinoLote& destino);

// Why the destination cannot group boxes into lots (a lot without a positive weight limit), as
// the box's error text; empty when it can.
QString ErroConfiguracaoLote(const TDestinoLote& destino);

// The newest box of the box's order in the newest lot it has on the production date (R), with the
// aggregates of that order's boxes in that lot.
struct TUltimaCaixaOrdem {
    double id_lote_separacao = 0;
    double total_peso_liquido = 0;
    int ultima_sequencia = 0;
    int total_amostra_automatica = 0;
    double media_peso_liquido = 0;
    std::optional<TDateTime> data_criacao;
};

// The lot a box read again was placed in, and the order it was placed with: the box stays there,
// under that order (one lot holds the boxes of one order).
struct TCaixaNoLote {
    double id_lote_separacao = 0;
    double id_tabela_pcp = 0;
};

// The current lot of the product and date (L).
struct TLoteAtual {
    double id_lote_separacao = 0;
    double peso_limite_lote = 0;
    double peso_produzido = 0;
    int total_amostras = 0;
    QString situacao;
    // Pre-labels of the lot marked as samples (S), and those of them the station chose.
    int qtd_amostras = 0;
    int qtd_amostras_automaticas = 0;
};

// One order of the line, date and destination that has not ended its lot (ConsultasLote::BuscaOPAtiva).
struct TOrdemAtiva {
    double id_tabela_pcp = 0;
    double peso_liquido = 0;
    double restante = 0;
};

// The lot-by-order checks: ERROR_0021 when the box would take its order past the order's
// quantity or the destination's weight for an order, ERROR_0022 when another order of the
// destination has started and is not within one average box of its weight (the last such order
// is named). Empty when the box may go on. `media` is the average box of the box's order.
QString VerificarLotePorOrdem(const TDestinoLote& destino, const std::optional<TLoteAtual>& lote,
                              const std::optional<TUltimaCaixaOrdem>& ultima, double peso, double ordem,
                              const QVector<TOrdemAtiva>& ativas);

// Where the box goes: into the current lot, or into a new one.
struct TEscolhaLote {
    bool novoLote = false;
    // Position of the box in its lot, from 1.
    int sequencia = 1;
    // Automatic samples of the box's order already in the lot.
    int amostrasAutomaticas = 0;
    // The lot's situation after the box joins it ("F" once the next average box would not fit).
    QString situacao = QStringLiteral("A");
};

// A box of net `peso` at server time `agora`. Without a current lot a new one is opened. A box
// joins the current lot only while its order's newest box is in that lot (a box of an order
// that has none there starts a lot of its own), the lot has room or still lacks samples, and the
// order's newest box is not older than the destination's idle time.
TEscolhaLote EscolherLote(const TDestinoLote& destino, const std::optional<TLoteAtual>& lote,
                          const std::optional<TUltimaCaixaOrdem>& ultima, double peso, TDateTime agora);

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
double ArredondarPar(double valor);

enum class TAmostragem {
    // Not a sample; the box goes on.
    Nenhuma,
    // Set aside as a sample: ERROR_0020.
    Amostra,
    // Sampling without random collection and the box neither first nor last: ERROR_0018.
    SemColeta,
};

// What a box of lot position `sequencia` is when the destination samples. `produzido` is the lot's
// produced weight before the box (for a new lot, the box's own), `media` the average box of its
// order, `limite` the lot's weight limit, `amostrasAutomaticas` the order's automatic samples in
// the lot. The last box is the one after which an average box reaches the lot's limit or the
// order's quantity. Random samples are spread evenly over the lot's weight; with one sample in
// all there are none to spread.
TAmostragem AvaliarAmostra(const TDestinoLote& destino, int sequencia, double produzido, double media, double limite,
                           int amostrasAutomaticas);

// Whether the box is its lot's last label: after it the lot has all its samples and an average
// box no longer fits, or an average box reaches the order's quantity.
bool UltimaEtiquetaLote(const TDestinoLote& destino, double produzidoAntes, double produzidoDepois, double media,
                        double limite, int amostrasDepois, int totalAmostras);
