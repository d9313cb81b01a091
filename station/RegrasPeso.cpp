/*
 * Works out a box's tare and decides whether its net weight is accepted. ComporTara combines the
 * tare query row with the product's and company's tares; the resulting p_tara is what
 * AplicarRegrasPeso subtracts from the gross weight, and TaraEtiqueta derives the printed figure
 * from the same TTara. The functions keep no state, and a refusal is reported through erro, not by
 * an exception.
 */
#include "RegrasPeso.h"

#include "TextosErro.h"

#include <cmath>

qint64 gramas(double quilos)
{
    return std::llround(quilos * 1000.0);
}

namespace {
// Goes through gramas and back, so 0.4496 becomes 0.45 and the noise of one subtraction is not
// carried into the next.
double emGramasInteiros(double quilos)
{
    return static_cast<double>(gramas(quilos)) / 1000.0;
}
} // namespace

TTara ComporTara(const TLinhaTara& linha, const TProdutoTara& produto, const TEmpresaTara& empresa)
{
    TTara tara;
    tara.vUtilizaEmbalagemPlastica = linha.utiliza_embalagem_plastica;
    tara.peso_embalagem_externa = linha.peso_embalagem;
    tara.tara_embalagem = linha.tara_embalagem;

    // With a plastic wrapping only the wrapping is taken off the weight; the outer box is added
    // back on the label (taraAgregada).
    double descontoEmbalagem = 0;
    if (tara.vUtilizaEmbalagemPlastica == 1) {
        tara.peso_embalagem_agregado = linha.peso_embalagem_plastica;
        tara.taraAgregada = tara.peso_embalagem_externa;
        // With a base tare of 1.2, an outer box of 0.5 and a wrapping of 0.05, the discount is
        // 0.45 and p_tara 0.75; TaraEtiqueta then gives 0.75 - 0.05 + 0.5 = 1.2.
        descontoEmbalagem = tara.peso_embalagem_externa - tara.peso_embalagem_agregado;
    }
    // A tara_embalagem_prg of zero or less counts as not set, and tara_total is used.
    const double taraBase = linha.tara_embalagem_prg > 0 ? linha.tara_embalagem_prg : linha.tara_total;

    // Other classifications keep both tares at zero. A product tare above zero wins over the
    // company's.
    if (produto.tipo_classificacao == QStringLiteral("CCO")) {
        tara.p_pesoCarretilha = produto.tara_carretilha > 0 ? produto.tara_carretilha : empresa.tara_carretilha;
        if (produto.utiliza_gancheira == 1)
            tara.p_pesoGancheira = produto.tara_gancheira > 0 ? produto.tara_gancheira : empresa.tara_gancheira;
    }
    tara.p_tara = emGramasInteiros(taraBase - descontoEmbalagem + tara.p_pesoCarretilha + tara.p_pesoGancheira);
    return tara;
}

double TaraEtiqueta(const TTara& tara)
{
    double t = emGramasInteiros(emGramasInteiros(tara.p_tara) - emGramasInteiros(tara.p_pesoCarretilha));
    t = emGramasInteiros(t - emGramasInteiros(tara.p_pesoGancheira));
    t = emGramasInteiros(t - emGramasInteiros(tara.peso_embalagem_agregado));
    return t + emGramasInteiros(tara.taraAgregada);
}

TResultadoPeso AplicarRegrasPeso(double pesoBruto, double p_tara, const TPesoPadrao& padrao, double peso_minimo,
                                 double peso_maximo)
{
    TResultadoPeso resultado;
    const qint64 liquido = gramas(pesoBruto - p_tara);
    resultado.Peso_Gravar = static_cast<double>(liquido) / 1000.0;

    if (padrao.permite_peso_padrao == 1 && padrao.tipo_peso_padrao == QStringLiteral("V")) {
        // Set before the band check, so a refused box carries its measured weight here too.
        resultado.vPesoPadraoReal = resultado.Peso_Gravar;
        const qint64 pesopadraoMinimo = gramas(padrao.peso_liquido - padrao.variacao_peso_padrao_minimo);
        const qint64 pesopadraoMaximo = gramas(padrao.peso_liquido + padrao.variacao_peso_padrao_maximo);
        // With a standard of 10, a lower variation of 0.2 and an upper one of 0.3, nets from 9800
        // to 10300 grams pass: 10.25 is recorded as 10. A refused box keeps its measured weight in
        // Peso_Gravar.
        if (liquido < pesopadraoMinimo || liquido > pesopadraoMaximo)
            resultado.erro = TextosErro::ERROR_0015;
        else
            resultado.Peso_Gravar = padrao.peso_liquido;
        // The item's limits are not consulted for a product with a standard-weight band.
        return resultado;
    }

    if (liquido < gramas(peso_minimo))
        resultado.erro = TextosErro::ERROR_0008;
    else if (liquido > gramas(peso_maximo))
        resultado.erro = TextosErro::ERROR_0009;
    return resultado;
}
