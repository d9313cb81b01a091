#include "TModeloConsulta.h"

#include "TQuery.h"

TModeloConsulta::TModeloConsulta(std::vector<TColunaConsulta> colunas, QObject* parent)
    : QAbstractTableModel(parent)
    , colunas_(std::move(colunas))
{
}

TModeloConsulta::TModeloConsulta(QObject* parent) : QAbstractTableModel(parent), todasAsColunas_(true) {}

TModeloConsulta::~TModeloConsulta() = default;

void TModeloConsulta::Abrir(std::unique_ptr<TQuery> consulta)
{
    Anexar(std::move(consulta));
    Reabrir();
}

void TModeloConsulta::Anexar(std::unique_ptr<TQuery> consulta)
{
    beginResetModel();
    linhas_.clear();
    campos_.clear();
    if (todasAsColunas_)
        colunas_.clear();
    consulta_ = std::move(consulta);
    endResetModel();
}

void TModeloConsulta::Reabrir()
{
    beginResetModel();
    linhas_.clear();
    campos_.clear();
    try {
        if (todasAsColunas_)
            colunas_.clear();
        consulta_->Close();
        consulta_->Open();
        if (todasAsColunas_)
            for (int i = 0; i < consulta_->FieldCount(); ++i)
                colunas_.push_back(TColunaConsulta{consulta_->fieldName(i), consulta_->fieldName(i), {}, {}});
        for (const TColunaConsulta& c : colunas_)
            campos_.push_back(consulta_->FieldByName(c.campo).Index());
    } catch (...) {
        consulta_->Close();
        if (todasAsColunas_)
            colunas_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
    fetchMore({});
    emit Reaberto();
}

void TModeloConsulta::Fechar()
{
    beginResetModel();
    linhas_.clear();
    campos_.clear();
    if (todasAsColunas_)
        colunas_.clear();
    if (consulta_)
        consulta_->Close();
    endResetModel();
}

void TModeloConsulta::LerTudo()
{
    while (canFetchMore({}))
        fetchMore({});
}

bool TModeloConsulta::Completo() const
{
    return !canFetchMore({});
}

QStringList TModeloConsulta::Campos() const
{
    QStringList campos;
    for (const TColunaConsulta& c : colunas_)
        campos << c.campo;
    return campos;
}

const TVariant& TModeloConsulta::Valor(int linha, int coluna) const
{
    return linhas_.at(static_cast<std::size_t>(linha)).at(static_cast<std::size_t>(coluna));
}

void TModeloConsulta::DefinirValor(int linha, int coluna, const TVariant& valor)
{
    linhas_.at(static_cast<std::size_t>(linha)).at(static_cast<std::size_t>(coluna)) = valor;
    const QModelIndex celula = index(linha, coluna);
    emit dataChanged(celula, celula);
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
    if (role == Qt::TextAlignmentRole) {
        if (todasAsColunas_ && Valor(index.row(), index.column()).isNumeric())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(coluna.alinhamento);
    }
    const TVariant& v = Valor(index.row(), index.column());
    if (role == kPapelOrdenacao) {
        if (v.isNull() || v.isEmpty())
            return {};
        if (v.isNumeric() || v.type() == TVarType::Date)
            return v.toDouble();
        return v.toString();
    }
    if (role != Qt::DisplayRole)
        return {};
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
