#include "TModeloMainTable.h"

#include "ConsultasEstacao.h"
#include "DateFormat.h"
#include "DateTime.h"
#include "NumberFormat.h"
#include "TQuery.h"

namespace {
struct TColuna {
    const char* titulo;
    const char* campo;
    bool peso;
    bool direita;
};

const TColuna kColunas[] = {
    {"Registro", "DATA_CRIACAO", false, false},   {"Serial", "ID_PRE_ETIQUETA", false, false},
    {"Produto", "CODIGO_PRODUTO", false, false},  {"Descrição", "DESCPRODUTO", false, false},
    {"Peso Bruto", "PESO", true, true},           {"Tara", "TARA", true, true},
    {"Peso Liquido", "PESO_LIQUIDO", true, true}, {"Qtd", "QTD_PECAS", false, true},
    {"OP", "OP", false, true},                    {"Número", "NUMERO_CAIXA", false, false},
    {"Mensagem", "MENSAGEM", false, false},
};
constexpr int kNumColunas = static_cast<int>(std::size(kColunas));
constexpr int kColunaMensagem = kNumColunas - 1;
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
    : QAbstractTableModel(parent)
{
}

TModeloMainTable::~TModeloMainTable() = default;

void TModeloMainTable::Abrir(const QDate& dia, int idLinhaProducao)
{
    beginResetModel();
    linhas_.clear();
    if (!query_) {
        query_ = std::make_unique<TQuery>(QStringLiteral("Data_Base"));
        query_->SQL() = ConsultasEstacao::MainTable();
    }
    query_->Close();
    query_->ParamByName(QStringLiteral("data_inicio")).setAsDateTime(encodeDateTime(dia));
    query_->ParamByName(QStringLiteral("data_fim")).setAsDateTime(encodeDateTime(dia.addDays(1)));
    query_->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(idLinhaProducao);
    try {
        query_->Open();
        campos_.clear();
        for (const TColuna& c : kColunas)
            campos_.push_back(query_->FieldByName(QString::fromUtf8(c.campo)).Index());
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
    if (!query_->IsEmpty())
        fetchMore({});
}

int TModeloMainTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int TModeloMainTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kNumColunas;
}

bool TModeloMainTable::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && query_ && query_->Active() && !query_->Eof();
}

void TModeloMainTable::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<std::vector<TVariant>> novas;
    while (static_cast<int>(novas.size()) < kLote && !query_->Eof()) {
        std::vector<TVariant> linha;
        for (int campo : campos_)
            linha.push_back(query_->Fields(campo).AsVariant());
        novas.push_back(std::move(linha));
        query_->Next();
    }
    const int inicio = static_cast<int>(linhas_.size());
    beginInsertRows({}, inicio, inicio + static_cast<int>(novas.size()) - 1);
    for (auto& l : novas)
        linhas_.push_back(std::move(l));
    endInsertRows();
}

QVariant TModeloMainTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(linhas_.size()))
        return {};
    const std::vector<TVariant>& linha = linhas_[static_cast<size_t>(index.row())];
    if (role == Qt::BackgroundRole) {
        const std::optional<QColor> cor = CorDaMensagem(linha[kColunaMensagem]);
        return cor ? QVariant(*cor) : QVariant();
    }
    const TColuna& coluna = kColunas[index.column()];
    if (role == Qt::TextAlignmentRole && coluna.direita)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const TVariant& v = linha[static_cast<size_t>(index.column())];
    if (v.isNull() || v.isEmpty())
        return QString();
    if (coluna.peso)
        return formatFloat(QStringLiteral(",0.000;-,0.000"), v.toDouble());
    if (index.column() == 0)
        return dateTimeToStr(v.toDouble());
    return v.toString();
}

QVariant TModeloMainTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kNumColunas)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kColunas[section].titulo);
    if (role == Qt::TextAlignmentRole && kColunas[section].direita)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
