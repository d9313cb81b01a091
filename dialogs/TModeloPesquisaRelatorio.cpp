#include "TModeloPesquisaRelatorio.h"

#include <QColor>

namespace {

// The flags are numbers, though a statement may give them as text.
bool EhUm(const TVariant& valor)
{
    if (valor.isNumeric())
        return valor.toDouble() == 1;
    return !valor.isNull() && !valor.isEmpty() && valor.toString().trimmed() == QLatin1String("1");
}

} // namespace

bool TModeloPesquisaRelatorio::Marcada(int linha) const
{
    return EhUm(Valor(linha, ColunaSelecao));
}

void TModeloPesquisaRelatorio::Marcar(int linha, bool marcada)
{
    DefinirValor(linha, ColunaSelecao, TVariant(marcada ? 1 : 0));
}

Qt::ItemFlags TModeloPesquisaRelatorio::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TModeloConsulta::flags(index);
    if (index.isValid() && index.column() == ColunaSelecao)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloPesquisaRelatorio::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (index.column() == ColunaSelecao) {
        if (role == Qt::CheckStateRole)
            return Marcada(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
    }
    if (role == Qt::ForegroundRole && DestacarInativos && ColunaAtivo >= 0) {
        return QColor(EhUm(Valor(index.row(), ColunaAtivo)) ? Qt::black : Qt::red);
    }
    return TModeloConsulta::data(index, role);
}

bool TModeloPesquisaRelatorio::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ColunaSelecao || role != Qt::CheckStateRole)
        return false;
    Marcar(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant TModeloPesquisaRelatorio::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == ColunaSelecao && role == Qt::DisplayRole)
        return QString();
    return TModeloConsulta::headerData(section, orientation, role);
}
