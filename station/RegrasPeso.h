#pragma once
// The tare of a box and the rules its net weight must pass, as plain computations over what the
// reading thread has read from the database. Weights in kilograms.
#include <QString>
#include <QtGlobal>

// A weight as whole grams. Scales weigh in grams and weights are stored with 3 decimals, so
// weights are compared as whole grams: 10.75 - 0.45 must equal a bound of 10.3, and 99.5 + 0.5
// must reach 100, which binary doubles alone would miss.
qint64 gramas(double quilos);

// One row of the tare query (ConsultasPeso::Tara).
struct TLinhaTara {
    double utiliza_embalagem_plastica = 0;
    double peso_embalagem_plastica = 0;
    double peso_embalagem = 0;
    double tara_embalagem_prg = 0;
    double tara_embalagem = 0;
    double tara_total = 0;
};

// The product's trolley and hook-rack facts, from the product details.
struct TProdutoTara {
    QString tipo_classificacao;
    double utiliza_gancheira = 0;
    double tara_carretilha = 0;
    double tara_gancheira = 0;
};

// The company's trolley and hook-rack tares (its production parameters).
struct TEmpresaTara {
    double tara_carretilha = 0;
    double tara_gancheira = 0;
};

// The tare of a box and its parts; all zero for a box whose product details are missing.
struct TTara {
    double p_tara = 0;
    double tara_embalagem = 0;
    double peso_embalagem_externa = 0;
    double vUtilizaEmbalagemPlastica = 0;
    double peso_embalagem_agregado = 0;
    double taraAgregada = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
};

// The tare of a box from its tare query row and the product's and company's trolley and rack tares.
TTara ComporTara(const TLinhaTara& linha, const TProdutoTara& produto, const TEmpresaTara& empresa);

// The tare printed on the box's label: the box's tare without the trolley and rack, which do not
// go out with the box, and with the plastic wrapping back at the packaging tare. Each value is
// rounded to grams, halves away from zero, and so is each step.
double TaraEtiqueta(const TTara& tara);

// The product's standard-weight band, from the product details.
struct TPesoPadrao {
    double permite_peso_padrao = 0;
    QString tipo_peso_padrao;
    double peso_liquido = 0;
    double variacao_peso_padrao_minimo = 0;
    double variacao_peso_padrao_maximo = 0;
};

// Peso_Gravar: the weight to record (the net weight, or the standard weight that replaced it);
// vPesoPadraoReal: the measured net weight when the standard weight replaced it, else 0;
// erro: the error text of a refused box, empty when the weight is accepted.
struct TResultadoPeso {
    double Peso_Gravar = 0;
    double vPesoPadraoReal = 0;
    QString erro;
};

// The net weight of a box (gross minus tare) checked against the product's standard-weight band
// when it has one, else against the item's limits [peso_minimo, peso_maximo]. Bounds are accepted.
TResultadoPeso AplicarRegrasPeso(double pesoBruto, double p_tara, const TPesoPadrao& padrao, double peso_minimo,
                                 double peso_maximo);
