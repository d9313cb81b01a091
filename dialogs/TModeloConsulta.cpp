#include "TModeloConsulta.h"

#include "TQuery.h"

TModeloConsulta::TModeloConsulta(std::vector<TColunaConsulta> colunas, QObject* parent)
    : QAbstractTableModel(parent)
    , colunas_(std::move(colunas))
{
}

TModeloConsulta::~TModeloConsulta() = default;

void TModeloConsulta::Abrir(std::unique_ptr<TQuery> consulta)
{
    consulta_ = std::move(consulta);
    Reabrir();
}

void TModeloConsulta::Reabrir()
{
    beginResetModel();
    linhas_.clear();
    campos_.clear();
    try {
        consulta_->Close();
        consulta_->Open();
        for (const TColunaConsulta& c : colunas_)
            campos_.push_back(consulta_->FieldByName(c.campo).Index());
    } catch (...) {
        consulta_->Close();
        endResetModel();
        throw;
    }
    endResetModel();
    fetchMore({});
}

const TVariant& TModeloConsulta::Valor(int linha, int coluna) const
{
    return linhas_.at(static_cast<std::size_t>(linha)).at(static_cast<std::size_t>(coluna));
}

int TModeloConsulta::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int TModeloConsulta::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

bool TModeloConsulta::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && consulta_ && consulta_->Active() && !consulta_->Eof();
}

void TModeloConsulta::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<std::vector<TVariant>> novas;
    while (static_cast<int>(novas.size()) < kLote && !consulta_->Eof()) {
        std::vector<TVariant> linha;
        for (int campo : campos_)
            linha.push_back(consulta_->Fields(campo).AsVariant());
        novas.push_back(std::move(linha));
        consulta_->Next();
    }
    const int inicio = static_cast<int>(linhas_.size());
    beginInsertRows({}, inicio, inicio + static_cast<int>(novas.size()) - 1);
    for (auto& l : novas)
        linhas_.push_back(std::move(l));
    endInsertRows();
}

QVariant TModeloConsulta::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const TColunaConsulta& coluna = colunas_[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(coluna.alinhamento);
    if (role != Qt::DisplayRole)
        return {};
    const TVariant& v = Valor(index.row(), index.column());
    if (v.isNull() || v.isEmpty())
        return QString();
    return coluna.formatar ? coluna.formatar(v) : v.toString();
}

QVariant TModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return colunas_[static_cast<std::size_t>(section)].titulo;
    // Titles keep the header's own centring unless their column is right-aligned.
    if (role == Qt::TextAlignmentRole && colunas_[static_cast<std::size_t>(section)].alinhamento.testFlag(Qt::AlignRight))
        return QVariant::fromValue(colunas_[static_cast<std::size_t>(section)].alinhamento);
    return {};
}
