#include "ImprimirEtiquetaZPL.h"

#include "DatabaseRegistry.h"
#include "EImpressora.h"
#include "EnviarTextoImpressora.h"
#include "ModeloZPL.h"
#include "NumberFormat.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"
#include "VincularParametroEtiqueta.h"

namespace {

struct Layout {
    QString sql;
    QString modelo;
};

QString resolucaoDaEstacao()
{
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("SELECT RESOLUCAO_IMPRESSORA_ZEBRA FROM ORBIS_PCP.PARAMETRO_BALANCA")
                << QStringLiteral(" WHERE CODIGO_EMPRESA = ORBIS.PKG_ORBIS.GET_EMPRESA")
                << QStringLiteral("   AND UPPER(ESTACAO) = :estacao");
    query.ParamByName(QStringLiteral("estacao")).setAsString(RetornaNomeEstacao().toUpper());
    query.Open();
    return query.IsEmpty() ? QStringLiteral("1") : query.Fields(0).AsString();
}

QString erroLayout(const QString& inicio, const QString& id, const QString& fim)
{
    return inicio + id + fim;
}

Layout lerLayout(double idLayout, const QString& resolucao)
{
    const QString id = floatToStr(idLayout);
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("SELECT SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, LAYOUT_ETIQUETA_600dpi")
                << QStringLiteral("  FROM ORBIS_VEN.LAYOUT_EXP")
                << QStringLiteral(" WHERE ID_LAYOUT_EXP = :id_layout_exp AND NOVO_LAYOUT = 1");
    query.ParamByName(QStringLiteral("id_layout_exp")).setAsFloat(idLayout);
    query.Open();
    if (query.IsEmpty())
        throw EImpressora(erroLayout(QStringLiteral("Layout Etiqueta ("), id,
                                     QStringLiteral(") não localizado. Por favor verifique.")));
    Layout layout{query.Fields(0).AsString(), {}};
    if (layout.sql.trimmed().isEmpty())
        throw EImpressora(erroLayout(QStringLiteral("O campo Comando SQL do Layout Etiqueta ("), id,
                                     QStringLiteral(") está vazio. Por favor verifique.")));

    static const struct {
        const char* codigo;
        const char* dpi;
    } kResolucoes[] = {{"1", "203"}, {"2", "300"}, {"3", "600"}};
    for (int i = 0; i < 3; ++i) {
        if (resolucao != QLatin1String(kResolucoes[i].codigo))
            continue;
        layout.modelo = query.Fields(1 + i).AsString();
        if (layout.modelo.trimmed().isEmpty())
            throw EImpressora(erroLayout(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (")
                                             .arg(QLatin1String(kResolucoes[i].dpi)),
                                         id, QStringLiteral(") está vazio. Por favor verifique.")));
        return layout;
    }
    // Filling an empty template would send nothing yet count the label as printed.
    throw EImpressora(QStringLiteral("Resolução da impressora Zebra \"%1\" da estação inválida para o Layout "
                                     "Etiqueta (%2): informe 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi). Por favor verifique.")
                          .arg(resolucao, id));
}

void vincularParametros(TQuery& query, const TParametrosEtiquetaList& parametros, double idLayout)
{
    std::vector<const TParametrosEtiqueta*> entradas;
    for (const TParam& param : query.Params()) {
        const TParametrosEtiqueta* entrada = parametros.GetParam(param.Name());
        if (!entrada)
            throw EImpressora(QStringLiteral("Parâmetro (") + param.Name() +
                              QStringLiteral(") informado no SQL do Layout de Etiqueta (") + floatToStr(idLayout) +
                              QStringLiteral(") não previsto na Rotina de Impressão"));
        entradas.push_back(entrada);
    }
    for (std::size_t i = 0; i < entradas.size(); ++i)
        VincularParametroEtiqueta(query.Params()[i], *entradas[i]);
}

} // namespace

bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList& parametros, const QString& porta, const QString& sqlLabel,
                         double idLayout, const QString& resolucao)
{
    const Layout layout = lerLayout(idLayout, resolucao.isEmpty() ? resolucaoDaEstacao() : resolucao);

    TQuery query(kDataBase);
    // Blank is not given, as on the fixed-field path: run as it is it would be no statement at all.
    const QString sqlProprio = sqlLabel.trimmed();
    query.SQL() << (sqlProprio.isEmpty() ? layout.sql : sqlProprio);
    vincularParametros(query, parametros, idLayout);
    query.Open();
    const ModeloZPL modelo(layout.modelo);
    while (!query.Eof()) {
        const std::optional<QString> etiqueta = modelo.preencher(ColunasDaLinhaAtual(query));
        if (!etiqueta)
            throw EImpressora(QStringLiteral("A etiqueta preenchida do Layout Etiqueta (") + floatToStr(idLayout) +
                              QStringLiteral(") passa de %1 caracteres. Por favor verifique o Comando SQL e o "
                                             "Código ZPL.")
                                  .arg(kTamanhoMaximoEtiqueta));
        EnviarTextoImpressora(*etiqueta, porta);
        SetarDataUtilizacaoLayout(kDataBase, idLayout);
        query.Next();
    }
    return true;
}
