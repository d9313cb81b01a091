// The lot rules of a box: which lot it joins, the order checks of lots by order, the samples and
// the lot's last label, with the settings of the plant's destinations.
#include "RegrasLote.h"
#include "SeparadorDecimalTeste.h"
#include "TextosErro.h"

#include <gtest/gtest.h>

namespace {

// Lots of 100 kg sampling the first and last box and one spread over the lot.
TDestinoLote destinoAmostrado()
{
    TDestinoLote d;
    d.sigla = QStringLiteral("UE");
    d.utiliza_separacao_lote = true;
    d.qtde_maxima_kg_lote = 100;
    d.tempo_parada_lote = 1.0 / 24;
    d.utiliza_coleta_lote = true;
    d.coleta_primeira_caixa_lote = 1;
    d.coleta_ultima_caixa_lote = 1;
    d.coleta_aleatoria_caixa_lote = true;
    d.qtde_caixa_coleta_lote = 1;
    d.quantidade_produzir = 400;
    return d;
}

// Lots by order of 60 kg, 30 kg an order, no samples.
TDestinoLote destinoPorOrdem()
{
    TDestinoLote d;
    d.sigla = QStringLiteral("CN");
    d.utiliza_separacao_lote = true;
    d.qtde_maxima_kg_lote = 30;
    d.tempo_parada_lote = 1;
    d.controle_lote_por_op = true;
    d.quantidade_produzir = 60;
    return d;
}

constexpr TDateTime kAgora = 46000.5;
constexpr TDateTime kMinuto = 1.0 / (24 * 60);

TLoteAtual lote(double id, double limite, double produzido, int total, int amostras)
{
    TLoteAtual l;
    l.id_lote_separacao = id;
    l.peso_limite_lote = limite;
    l.peso_produzido = produzido;
    l.total_amostras = total;
    l.qtd_amostras = amostras;
    return l;
}

TUltimaCaixaOrdem ultima(double lote, double total, int sequencia, double media, TDateTime criacao, int automaticas = 0)
{
    TUltimaCaixaOrdem r;
    r.id_lote_separacao = lote;
    r.total_peso_liquido = total;
    r.ultima_sequencia = sequencia;
    r.media_peso_liquido = media;
    r.data_criacao = criacao;
    r.total_amostra_automatica = automaticas;
    return r;
}

struct CasoEscolha {
    const char* nome;
    std::optional<TLoteAtual> lote;
    std::optional<TUltimaCaixaOrdem> ultima;
    double peso;
    bool novo;
    int sequencia;
    QString situacao;
};

std::vector<CasoEscolha> casosEscolha()
{
    const TDateTime recente = kAgora - 5 * kMinuto;
    return {
        {"primeira_caixa_do_dia", std::nullopt, std::nullopt, 12, true, 1, "A"},
        // No lot for the date and product: a new one, even for a box of nothing after a recent box.
        {"sem_lote_com_caixa_recente_de_peso_zero", std::nullopt, ultima(0, 0, 0, 0, recente), 0, true, 1, "A"},
        {"junta_ao_lote_com_espaco", lote(7, 100, 48, 3, 1), ultima(7, 48, 4, 12, recente), 12, false, 5, "A"},
        // 95 kg with every sample taken: a 6 kg box opens a new lot ...
        {"lote_cheio_com_amostras", lote(7, 100, 95, 3, 3), ultima(7, 95, 8, 11.875, recente), 6, true, 1, "A"},
        // ... while a sample is still missing it joins the full lot, which it closes.
        {"lote_cheio_falta_amostra", lote(7, 100, 95, 3, 2), ultima(7, 95, 8, 11.875, recente), 6, false, 9, "F"},
        // The next average box would not fit: the lot closes with this box.
        {"fecha_quando_a_proxima_nao_cabe", lote(7, 100, 80, 3, 1), ultima(7, 80, 7, 11.43, recente), 9, false, 8, "F"},
        {"exatamente_no_limite_junta", lote(7, 100, 88, 3, 3), ultima(7, 88, 8, 11, recente), 12, false, 9, "F"},
        {"tempo_de_parada_vencido", lote(7, 100, 12, 3, 1), ultima(7, 12, 1, 12, kAgora - 61 * kMinuto), 12, true, 1, "A"},
        {"dentro_do_tempo_de_parada", lote(7, 100, 12, 3, 1), ultima(7, 12, 1, 12, kAgora - 59 * kMinuto), 12, false, 2, "A"},
        // The order has no box in the current lot (another order's): it starts its own, and
        // never takes a sequence from its older lot into someone else's.
        {"ordem_sem_caixa_no_lote_atual", lote(8, 100, 12, 3, 1), std::nullopt, 12, true, 1, "A"},
        {"ordem_com_caixa_em_lote_anterior", lote(8, 100, 12, 3, 1), ultima(7, 40, 4, 10, recente), 12, true, 1, "A"},
    };
}

class EscolhaLoteTest : public ::testing::TestWithParam<CasoEscolha> {};

TEST_P(EscolhaLoteTest, EscolheOLoteDaCaixa)
{
    const CasoEscolha& c = GetParam();
    const TEscolhaLote escolha = EscolherLote(destinoAmostrado(), c.lote, c.ultima, c.peso, kAgora);
    EXPECT_EQ(escolha.novoLote, c.novo);
    if (!c.novo) {
        EXPECT_EQ(escolha.sequencia, c.sequencia);
        EXPECT_EQ(escolha.situacao, c.situacao);
    }
}

INSTANTIATE_TEST_SUITE_P(Lotes, EscolhaLoteTest, ::testing::ValuesIn(casosEscolha()),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// A newest box without a weighing time cannot tell how long the lot has been idle.
TEST(RegrasLote, CaixaSemDataDeCriacaoAbreLoteNovo)
{
    const TDateTime recente = kAgora - 5 * kMinuto;
    TUltimaCaixaOrdem r = ultima(7, 12, 1, 12, recente);
    r.data_criacao.reset();
    EXPECT_TRUE(EscolherLote(destinoAmostrado(), lote(7, 100, 12, 3, 1), r, 12, kAgora).novoLote);
}

TEST(RegrasLote, ArredondaMetadesParaOPar)
{
    const std::vector<std::pair<double, double>> casos{{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {99.5, 100},
                                                       {100.5, 100}, {33.333, 33}, {49.999, 50}, {-2.5, -2},
                                                       {-3.5, -4}, {-0.4, 0}, {20.1 + 30.4, 50}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(ArredondarPar(valor), esperado) << valor;
}

struct CasoAmostra {
    const char* nome;
    TDestinoLote destino;
    int sequencia;
    double produzido;
    double media;
    double limite;
    int automaticas;
    TAmostragem esperada;
};

TDestinoLote semAleatoria()
{
    TDestinoLote d = destinoAmostrado();
    d.coleta_aleatoria_caixa_lote = false;
    return d;
}

// First 1, last 1, random on with count 2: n = 3, interval 100 over a 300 kg lot.
TDestinoLote aleatoriaDeDuas()
{
    TDestinoLote d = destinoAmostrado();
    d.qtde_caixa_coleta_lote = 2;
    d.quantidade_produzir = 1000;
    return d;
}

// Only the first box is sampled, random collection on: n = 0, nothing to spread.
TDestinoLote umaAmostraSo()
{
    TDestinoLote d = destinoAmostrado();
    d.coleta_ultima_caixa_lote = 0;
    d.qtde_caixa_coleta_lote = 0;
    return d;
}

TDestinoLote semQuantidade()
{
    TDestinoLote d = semAleatoria();
    d.quantidade_produzir.reset();
    return d;
}

std::vector<CasoAmostra> casosAmostra()
{
    return {
        {"primeira_caixa", destinoAmostrado(), 1, 12, 0, 100, 0, TAmostragem::Amostra},
        // 96 kg in the lot and an average box of 12 reach the limit: the last box.
        {"ultima_pelo_limite", semAleatoria(), 9, 96, 12, 100, 1, TAmostragem::Amostra},
        {"ultima_exatamente_no_limite", semAleatoria(), 8, 88, 12, 100, 1, TAmostragem::Amostra},
        {"longe_da_quantidade_da_ordem", semAleatoria(), 3, 30, 12, 100, 1, TAmostragem::SemColeta},
        {"ultima_pela_quantidade_da_ordem_alcancada",
         [] { auto d = semAleatoria(); d.quantidade_produzir = 40; return d; }(), 3, 30, 12, 100, 1, TAmostragem::Amostra},
        {"meio_do_lote_sem_aleatoria", semAleatoria(), 4, 36, 12, 100, 1, TAmostragem::SemColeta},
        {"sem_quantidade_da_ordem_nada_compara", semQuantidade(), 4, 36, 12, 100, 1, TAmostragem::SemColeta},
        {"aleatoria_antes_do_intervalo", aleatoriaDeDuas(), 8, 99.4, 12, 300, 1, TAmostragem::Nenhuma},
        {"aleatoria_no_primeiro_intervalo", aleatoriaDeDuas(), 9, 99.5, 12, 300, 1, TAmostragem::Amostra},
        {"aleatoria_segunda_antes_de_200", aleatoriaDeDuas(), 17, 199, 12, 300, 2, TAmostragem::Nenhuma},
        {"aleatoria_segunda_em_200", aleatoriaDeDuas(), 18, 200, 12, 300, 2, TAmostragem::Amostra},
        // n = 2, interval 50: 49.5 kg rounds to the even 50 and reaches it.
        {"aleatoria_metade_arredonda_para_o_par", destinoAmostrado(), 5, 49.5, 12, 100, 1, TAmostragem::Amostra},
        {"aleatoria_abaixo_da_metade", destinoAmostrado(), 5, 48.4, 12, 100, 1, TAmostragem::Nenhuma},
        {"uma_amostra_so_nao_espalha", umaAmostraSo(), 5, 60, 12, 100, 1, TAmostragem::Nenhuma},
    };
}

class AmostraTest : public ::testing::TestWithParam<CasoAmostra> {};

TEST_P(AmostraTest, EscolheAsAmostras)
{
    const CasoAmostra& c = GetParam();
    EXPECT_EQ(AvaliarAmostra(c.destino, c.sequencia, c.produzido, c.media, c.limite, c.automaticas), c.esperada);
}

INSTANTIATE_TEST_SUITE_P(Amostras, AmostraTest, ::testing::ValuesIn(casosAmostra()),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(RegrasLote, AmostrasSoContamComColetaLigada)
{
    TDestinoLote d = destinoAmostrado();
    EXPECT_EQ(TotalAmostrasLote(d), 3);
    d.utiliza_coleta_lote = false;
    EXPECT_EQ(TotalAmostrasLote(d), 0);
}

TEST(RegrasLote, LimiteDoLoteNovoEConfiguracao)
{
    EXPECT_EQ(LimiteNovoLote(destinoAmostrado()), 100);
    EXPECT_EQ(LimiteNovoLote(destinoPorOrdem()), 60);
    TDestinoLote porOrdemSemQuantidade = destinoPorOrdem();
    porOrdemSemQuantidade.quantidade_produzir.reset();
    EXPECT_EQ(LimiteNovoLote(porOrdemSemQuantidade), 30);
    EXPECT_TRUE(ErroConfiguracaoLote(porOrdemSemQuantidade).isEmpty());

    for (const std::optional<double> maximo : {std::optional<double>{}, std::optional<double>{0}, std::optional<double>{-5}}) {
        TDestinoLote d = destinoAmostrado();
        d.qtde_maxima_kg_lote = maximo;
        EXPECT_EQ(ErroConfiguracaoLote(d),
                  QStringLiteral("ERROR_9999: Erro geral: o destino de abate UE separa lotes sem peso máximo de lote."));
    }
}

TEST(RegrasLote, UltimaEtiquetaQuandoOLoteSeCompleta)
{
    const TDestinoLote d = destinoAmostrado();
    // The first box of a new lot is never its last, whatever the previous lot's samples were.
    EXPECT_FALSE(UltimaEtiquetaLote(d, 12, 12, 12, 100, 1, 3));
    // Full, every sample taken (this one included).
    EXPECT_TRUE(UltimaEtiquetaLote(d, 84, 96, 12, 100, 3, 3));
    EXPECT_FALSE(UltimaEtiquetaLote(d, 84, 96, 12, 100, 2, 3));
    // Without sampling a lot needs no samples: it ends by weight only, not with every box.
    TDestinoLote porOrdem = destinoPorOrdem();
    EXPECT_FALSE(UltimaEtiquetaLote(porOrdem, 12, 24, 12, 60, 0, 0));
    EXPECT_TRUE(UltimaEtiquetaLote(porOrdem, 36, 50, 12, 60, 0, 0));
    EXPECT_TRUE(UltimaEtiquetaLote(porOrdem, 48, 49, 12, 100, 0, 0));
    porOrdem.quantidade_produzir.reset();
    EXPECT_FALSE(UltimaEtiquetaLote(porOrdem, 48, 49, 12, 100, 0, 0));
}

TEST(RegrasLote, LotesPorOrdem)
{
    SeparadorDecimalTeste portugues(u',');
    const TDestinoLote d = destinoPorOrdem();
    const TLoteAtual atual = lote(1, 60, 12, 0, 0);
    const QString erro0022 =
        QStringLiteral("ERROR_0022: Operação não permitida! A O.P ( 1006 ), falta pesar 40,50 Kg, é necessário concluir a mesma!");
    struct Caso {
        const char* nome;
        std::optional<TLoteAtual> lote;
        std::optional<TUltimaCaixaOrdem> ultima;
        double peso;
        QVector<TOrdemAtiva> ativas;
        QString erro;
    };
    const std::vector<Caso> casos{
        {"cabe", atual, ultima(1, 24, 2, 12, kAgora), 5, {{1005, 24, 6}}, {}},
        {"passa_da_quantidade_da_ordem", atual, ultima(1, 50, 4, 12.5, kAgora), 12, {}, TextosErro::ERROR_0021},
        // Without a lot the order's quantity is not checked: the active orders still are.
        {"sem_lote", std::nullopt, ultima(1, 50, 4, 12.5, kAgora), 12, {}, {}},
        {"passa_do_restante", atual, std::nullopt, 31, {{1005, 0, 30}}, TextosErro::ERROR_0021},
        {"restante_exato", atual, std::nullopt, 30, {{1005, 0, 30}}, {}},
        {"outra_ordem_iniciada", atual, std::nullopt, 12, {{1005, 0, 30}, {1006, 19.5, 40.5}}, erro0022},
        // Within one average box of its weight, the other order no longer blocks.
        {"outra_ordem_quase_pronta", atual, ultima(1, 24, 2, 12, kAgora), 5, {{1005, 24, 6}, {1007, 29, 1}}, {}},
        {"outra_ordem_nao_iniciada", atual, std::nullopt, 12, {{1005, 0, 30}, {1007, 0, 30}}, {}},
        // The last blocking order is named.
        {"duas_bloqueiam", atual, std::nullopt, 12, {{1007, 5, 25}, {1006, 19.5, 40.5}, {1005, 0, 30}}, erro0022},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VerificarLotePorOrdem(d, c.lote, c.ultima, c.peso, 1005, c.ativas), c.erro) << c.nome;

    TDestinoLote semControle = d;
    semControle.controle_lote_por_op = false;
    EXPECT_TRUE(VerificarLotePorOrdem(semControle, atual, ultima(1, 50, 4, 12.5, kAgora), 12, 1005, {}).isEmpty());
    TDestinoLote semQuantidade = d;
    semQuantidade.quantidade_produzir.reset();
    EXPECT_TRUE(VerificarLotePorOrdem(semQuantidade, atual, ultima(1, 50, 4, 12.5, kAgora), 12, 1005, {}).isEmpty());
}

} // namespace
