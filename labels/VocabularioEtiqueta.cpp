#include "VocabularioEtiqueta.h"

#include "RotinasAuxiliares.h"
#include "SqlParams.h"
#include "TEtiqueta.h"
#include "TQuery.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace {

enum class Alcance {
    Todos,          // every layout
    SoModelo,       // template layouts only
    SoInterna,      // internal-label jobs of template layouts
    ExcetoInterna,  // every layout, but not internal-label jobs
};

using Fonte = TVariant (*)(const TEtiqueta&, const ContextoVocabulario&);

struct Entrada {
    const char* nome;
    TFieldType tipo;
    Alcance alcance;
    Fonte valor;
};

TVariant data(TDateTime valor)
{
    return TVariant::date(valor);
}

TVariant maquina(const TEtiqueta&, const ContextoVocabulario&)
{
    return RetornaValorCampo(QStringLiteral("ORBIS_PCP.PARAMETRO_BALANCA"), QStringLiteral("ID_PARAMETRO_BALANCA"),
                             QStringLiteral("upper(ESTACAO)"), QString(), RetornaNomeEstacao().toUpper());
}

TVariant empresaDaLinha(const TEtiqueta& e, const ContextoVocabulario& contexto)
{
    if (e.idLinhaProducao == 0)
        return e.codigoEmpresa;
    const TVariant daLinha =
        RetornaValorCampo(QStringLiteral("ORBIS_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                          QStringLiteral("ID_LINHA_PRODUCAO"), QString(), TVariant(e.idLinhaProducao));
    if (daLinha.isNull() && contexto.tipoLayout == TipoLayoutEtiqueta::CamposFixos)
        return e.codigoEmpresa;
    return daLinha;
}

TVariant dataValidade(const TEtiqueta& e, const ContextoVocabulario& contexto)
{
    if (contexto.tipoLayout == TipoLayoutEtiqueta::CamposFixos)
        return data(std::trunc(e.dataValidade));
    return data(e.dataValidade);
}

TVariant comoTexto(const TVariant& valor)
{
    if (valor.isEmpty() || valor.isNull())
        return valor;
    return TVariant(valor.toString());
}

// In table order: a list is built in this order, whatever order the query declares them in.
const Entrada kVocabulario[] = {
    {"ID_LOTE_ENTRADA", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return e.idLoteEntrada; }},
    {"NUMERO_CAIXA", TFieldType::ftString, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.numeroCaixa); }},
    {"ID_IDIOMA", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return e.idIdioma; }},
    {"MAQUINA", TFieldType::ftString, Alcance::Todos, maquina},
    {"DATA_IMPRESSA", TFieldType::ftDateTime, Alcance::Todos, [](auto& e, auto&) { return data(e.dataImpressa); }},
    {"DATA_PRODUCAO", TFieldType::ftDateTime, Alcance::Todos, [](auto& e, auto&) { return data(e.dataProducao); }},
    {"DATA", TFieldType::ftDateTime, Alcance::SoModelo, [](auto& e, auto&) { return data(e.dataProducao); }},
    {"PESO", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.pesoLiquido); }},
    {"NUMERO_LOTE", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.numeroLote); }},
    {"DATA_VALIDADE", TFieldType::ftDateTime, Alcance::Todos, dataValidade},
    {"QUANTIDADE", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(double(e.qtdPC)); }},
    {"CODIGO_PRODUTO", TFieldType::ftString, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.codigoProduto); }},
    {"TARA_CAIXA", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.taraCaixa); }},
    {"TARA_EMBALAGEM", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.taraEmbalagem); }},
    {"PESO_BRUTO", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.pesoBruto); }},
    {"PESO_LIQUIDO", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.pesoLiquido); }},
    {"SEQUENCIAL_PRODUTO", TFieldType::ftFloat, Alcance::Todos,
     [](auto& e, auto&) { return TVariant(e.sequencialProduto); }},
    {"CODIGO_EMPRESA", TFieldType::ftFloat, Alcance::Todos, empresaDaLinha},
    {"EMPRESA", TFieldType::ftFloat, Alcance::ExcetoInterna, empresaDaLinha},
    {"EMPRESA", TFieldType::ftString, Alcance::SoInterna, [](auto& e, auto&) { return TVariant(e.codigoProduto); }},
    {"CLIENTE", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return e.codigoCliente; }},
    {"CODIGO_FABRICA", TFieldType::ftString, Alcance::Todos,
     [](auto& e, auto&) { return TVariant(e.codigoFabricaCodBar); }},
    {"PRODUTO_SIMILAR", TFieldType::ftString, Alcance::Todos,
     [](auto& e, auto&) { return comoTexto(e.codigoProdutoSimilar); }},
    {"SEQUENCIAL_PRODUTO_SIMILAR", TFieldType::ftFloat, Alcance::Todos,
     [](auto& e, auto&) { return e.sequencialProdutoSimilar; }},
    {"ID_CARCACA_PESAGEM", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return e.idCarcacaPesagem; }},
    {"CRACHA", TFieldType::ftString, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.cracha); }},
    {"DATA_ABATE", TFieldType::ftDateTime, Alcance::Todos, [](auto& e, auto&) { return e.dataAbate; }},
    {"EMPRESA_CONECTADA", TFieldType::ftFloat, Alcance::Todos, [](auto&, auto&) { return RetornaEmpresaAtual(); }},
    {"ID_PALLET", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return e.idPallet; }},
    {"ID_GANCHEIRA", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return e.idGancheira; }},
    {"BANDA", TFieldType::ftInteger, Alcance::Todos, [](auto& e, auto&) { return TVariant(int(e.banda)); }},
    {"RASTREABILIDADE", TFieldType::ftString, Alcance::SoModelo,
     [](auto& e, auto&) { return TVariant(e.rastreabilidade); }},
    {"ID_TABELA_PCP", TFieldType::ftFloat, Alcance::SoModelo, [](auto& e, auto&) { return e.idTabelaPcp; }},
    {"ID_ITEM_TABELA_PCP", TFieldType::ftFloat, Alcance::SoModelo, [](auto& e, auto&) { return e.idItemTabelaPcp; }},
    // The label tare of the box: PESO_BRUTO minus PESO_LIQUIDO is only the packaging a wrapped box adds.
    {"TARA", TFieldType::ftFloat, Alcance::Todos, [](auto& e, auto&) { return TVariant(e.tara); }},
    {"REPRESENTANTE", TFieldType::ftInteger, Alcance::SoInterna,
     [](auto&, auto& c) { return TVariant(int(c.quantidadeEtiquetasInternas)); }},
    {"QUANTIDADE_ETIQUETAS", TFieldType::ftInteger, Alcance::SoInterna,
     [](auto&, auto& c) { return TVariant(int(c.quantidadeEtiquetasInternas)); }},
    {"CODIGO_BARRA", TFieldType::ftString, Alcance::SoInterna,
     [](auto& e, auto&) { return TVariant(e.codigoBarrasEtiquetaInterna); }},
};

bool seAplica(Alcance alcance, const TEtiqueta& etiqueta, const ContextoVocabulario& contexto)
{
    const bool modelo = contexto.tipoLayout == TipoLayoutEtiqueta::Modelo;
    switch (alcance) {
    case Alcance::Todos:
        return true;
    case Alcance::SoModelo:
        return modelo;
    case Alcance::SoInterna:
        return modelo && etiqueta.etiquetaInterna;
    case Alcance::ExcetoInterna:
        return !(modelo && etiqueta.etiquetaInterna);
    }
    return false;
}

void adicionarParametrosAdicionais(TQuery& consulta, TParametrosEtiquetaList& lista)
{
    if (consulta.Active())
        consulta.First();
    else
        consulta.Open();
    while (!consulta.Eof()) {
        lista.Add(consulta.FieldByName(QStringLiteral("parametro")).AsString(),
                  TVariant(consulta.FieldByName(QStringLiteral("valor")).AsString()), TFieldType::ftString);
        consulta.Next();
    }
}

} // namespace

std::unique_ptr<TParametrosEtiquetaList> MontarParametrosEtiqueta(const TEtiqueta& etiqueta, const QString& sqlLayout,
                                                                  const ContextoVocabulario& contexto)
{
    const QLocale locale;
    QSet<QString> declarados;
    for (const QString& nome : sqlParamNames(sqlLayout))
        declarados.insert(locale.toUpper(nome));

    auto lista = std::make_unique<TParametrosEtiquetaList>();
    for (const Entrada& entrada : kVocabulario) {
        const QString nome = QString::fromLatin1(entrada.nome);
        if (declarados.contains(nome) && seAplica(entrada.alcance, etiqueta, contexto))
            lista->Add(nome, entrada.valor(etiqueta, contexto), entrada.tipo);
    }
    if (contexto.tipoLayout == TipoLayoutEtiqueta::Modelo && etiqueta.Q_ParametrosAdicionais)
        adicionarParametrosAdicionais(*etiqueta.Q_ParametrosAdicionais, *lista);
    return lista;
}
