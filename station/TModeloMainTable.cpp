#include "TModeloMainTable.h"

#include "ConsultasEstacao.h"
#include "DatabaseRegistry.h"
#include "DateFormat.h"
#include "DateTime.h"
#include "NumberFormat.h"
#include "TQuery.h"

namespace {

constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

QString peso(const TVariant& v)
{
    return formatFloat(QStringLiteral(",0.000;-,0.000"), v.toDouble());
}

std::vector<TColunaConsulta> colunas()
{
    const auto texto = [](const char* titulo, const char* campo) {
        return TColunaConsulta{QString::fromUtf8(titulo), QString::fromLatin1(campo), Qt::AlignLeft | Qt::AlignVCenter, {}};
    };
    return {
        {QStringLiteral("Registro"), QStringLiteral("DATA_CRIACAO"), Qt::AlignLeft | Qt::AlignVCenter,
         [](const TVariant& v) { return dateTimeToStr(v.toDouble()); }},
        texto("Serial", "ID_PRE_ETIQUETA"),
        texto("Produto", "CODIGO_PRODUTO"),
        texto("Descrição", "DESCPRODUTO"),
        {QStringLiteral("Peso Bruto"), QStringLiteral("PESO"), kDireita, peso},
        {QStringLiteral("Tara"), QStringLiteral("TARA"), kDireita, peso},
        {QStringLiteral("Peso Liquido"), QStringLiteral("PESO_LIQUIDO"), kDireita, peso},
        {QStringLiteral("Qtd"), QStringLiteral("QTD_PECAS"), kDireita, {}},
        {QStringLiteral("OP"), QStringLiteral("OP"), kDireita, {}},
        texto("Número", "NUMERO_CAIXA"),
        texto("Mensagem", "MENSAGEM"),
    };
}

constexpr int kColunaMensagem = 10;

} // namespace

std::optional<QColor> CorDaMensagem(const TVariant& mensagem)
{
    if (mensagem.isNull() || mensagem.isEmpty())
        return std::nullopt;
    const QString texto = mensagem.toString().trimmed();
    if (!texto.contains(QStringLiteral("ERROR")))
        return std::nullopt;
    bool ok = false;
    const int codigo = texto.mid(6, 4).toInt(&ok);
    if (!ok || codigo == 0)
        return std::nullopt;
    return codigo == 5 ? kCorERROR_0005 : kCorERROR_9999;
}

TModeloMainTable::TModeloMainTable(QObject* parent)
    : TModeloConsulta(colunas(), parent)
{
}

void TModeloMainTable::Abrir(const QDate& dia, int idLinhaProducao)
{
    std::unique_ptr<TQuery> primeira;
    if (!Consulta()) {
        primeira = std::make_unique<TQuery>(kDataBase);
        primeira->SQL() = ConsultasEstacao::MainTable();
    }
    TQuery& q = primeira ? *primeira : *Consulta();
    q.ParamByName(QStringLiteral("data_inicio")).setAsDateTime(encodeDateTime(dia));
    q.ParamByName(QStringLiteral("data_fim")).setAsDateTime(encodeDateTime(dia.addDays(1)));
    q.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
    if (primeira)
        TModeloConsulta::Abrir(std::move(primeira));
    else
        Reabrir();
}

QVariant TModeloMainTable::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid() && index.row() < rowCount()) {
        const std::optional<QColor> cor = CorDaMensagem(Valor(index.row(), kColunaMensagem));
        return cor ? QVariant(*cor) : QVariant();
    }
    return TModeloConsulta::data(index, role);
}
