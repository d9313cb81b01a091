#include "RegrasLote.h"

#include "NumberFormat.h"
#include "RegrasPeso.h"
#include "TextosErro.h"

int TotalAmostrasLote(const TDestinoLote& destino)
{
    // A destination that does not sample never gets samples: requiring them would keep its lots
    // from ever closing by weight.
    if (!destino.utiliza_coleta_lote)
        return 0;
    return destino.coleta_primeira_caixa_lote + destino.coleta_ultima_caixa_lote + destino.qtde_caixa_coleta_lote;
}

std::optional<double> LimiteNovoLote(const TDestinoLote& destino)
{
    if (destino.controle_lote_por_op && destino.quantidade_produzir)
        return destino.quantidade_produzir;
    return destino.qtde_maxima_kg_lote;
}

QString ErroConfiguracaoLote(const TDestinoLote& destino)
{
    const std::optional<double> limite = LimiteNovoLote(destino);
    if (limite && gramas(*limite) > 0)
        return {};
    return TextosErro::ErroGeral(
        QStringLiteral("o destino de abate %1 separa lotes sem peso máximo de lote.").arg(destino.sigla.trimmed()));
}

QString VerificarLotePorOrdem(const TDestinoLote& destino, const std::optional<TLoteAtual>& lote,
                              const std::optional<TUltimaCaixaOrdem>& ultima, double peso, double ordem,
                              const QVector<TOrdemAtiva>& ativas)
{
    if (!destino.controle_lote_por_op)
        return {};
    const double pesoDaOrdem = ultima ? ultima->total_peso_liquido : 0;
    if (lote && destino.quantidade_produzir && gramas(pesoDaOrdem + peso) > gramas(*destino.quantidade_produzir))
        return TextosErro::ERROR_0021;
    for (const TOrdemAtiva& ativa : ativas)
        if (gramas(ativa.id_tabela_pcp) == gramas(ordem) && gramas(ativa.restante) < gramas(peso))
            return TextosErro::ERROR_0021;
    const double media = ultima ? ultima->media_peso_liquido : 0;
    QString erro;
    for (const TOrdemAtiva& ativa : ativas)
        if (gramas(ativa.restante) > gramas(media) && gramas(ativa.peso_liquido) > 0
            && gramas(ativa.id_tabela_pcp) != gramas(ordem))
            erro = TextosErro::ERROR_0022(ativa.id_tabela_pcp, ativa.restante);
    return erro;
}

TEscolhaLote EscolherLote(const TDestinoLote& destino, const std::optional<TLoteAtual>& lote,
                          const std::optional<TUltimaCaixaOrdem>& ultima, double peso, TDateTime agora)
{
    TEscolhaLote novo;
    novo.novoLote = true;
    if (!lote || !ultima || gramas(ultima->id_lote_separacao) != gramas(lote->id_lote_separacao))
        return novo;
    if (!ultima->data_criacao || agora - *ultima->data_criacao > destino.tempo_parada_lote)
        return novo;
    const double comACaixa = ultima->total_peso_liquido + peso;
    if (gramas(comACaixa) > gramas(lote->peso_limite_lote) && lote->qtd_amostras >= lote->total_amostras)
        return novo;
    TEscolhaLote junta;
    junta.sequencia = ultima->ultima_sequencia + 1;
    junta.amostrasAutomaticas = ultima->total_amostra_automatica;
    junta.situacao = gramas(comACaixa + ultima->media_peso_liquido) > gramas(lote->peso_limite_lote)
        ? QStringLiteral("F")
        : QStringLiteral("A");
    return junta;
}

double ArredondarPar(double valor)
{
    // On whole grams, so that a sum of weights that should end in .5 is taken as one.
    const qint64 g = gramas(valor);
    const qint64 inteiro = g >= 0 ? g / 1000 : -((-g + 999) / 1000);
    const qint64 resto = g - inteiro * 1000;
    if (resto > 500 || (resto == 500 && inteiro % 2 != 0))
        return static_cast<double>(inteiro + 1);
    return static_cast<double>(inteiro);
}

namespace {
bool alcanca(double produzido, double media, const std::optional<double>& alvo)
{
    return alvo && gramas(produzido + media) >= gramas(*alvo);
}
} // namespace

TAmostragem AvaliarAmostra(const TDestinoLote& destino, int sequencia, double produzido, double media, double limite,
                           int amostrasAutomaticas)
{
    const bool primeira = destino.coleta_primeira_caixa_lote == 1 && sequencia == 1;
    const bool ultima = destino.coleta_ultima_caixa_lote == 1
        && (alcanca(produzido, media, limite) || alcanca(produzido, media, destino.quantidade_produzir));
    if (primeira || ultima)
        return TAmostragem::Amostra;
    if (!destino.coleta_aleatoria_caixa_lote)
        return TAmostragem::SemColeta;
    const int espacos = TotalAmostrasLote(destino) - 1;
    if (espacos <= 0)
        return TAmostragem::Nenhuma;
    const double intervalo = ArredondarPar(limite / espacos);
    const int k = amostrasAutomaticas - destino.coleta_primeira_caixa_lote + 1;
    const double limiar = k > 1 ? k * intervalo : intervalo;
    return ArredondarPar(produzido) >= limiar ? TAmostragem::Amostra : TAmostragem::Nenhuma;
}

bool UltimaEtiquetaLote(const TDestinoLote& destino, double produzidoAntes, double produzidoDepois, double media,
                        double limite, int amostrasDepois, int totalAmostras)
{
    const bool cheio = amostrasDepois >= totalAmostras && gramas(produzidoDepois + media) > gramas(limite);
    return cheio || alcanca(produzidoAntes, media, destino.quantidade_produzir);
}
