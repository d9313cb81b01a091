#pragma once
// A grid's rows as a table model over an open query: the rows are read from the database only as
// the view scrolls to them, a lot at a time, so opening a grid costs the same however many rows
// its statement has. The columns are chosen by field name, each with its title, alignment and
// text.
#include "Variant.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TQuery;

struct TColunaConsulta {
    QString titulo;
    QString campo;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    // The value's text; empty for a null. Without one, the value as text.
    std::function<QString(const TVariant&)> formatar;
};

class TModeloConsulta : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kLote = 64;

    explicit TModeloConsulta(std::vector<TColunaConsulta> colunas, QObject* parent = nullptr);
    ~TModeloConsulta() override;

    // Opens the query (closing it first) and shows its first lot of rows. The model keeps it for
    // the rows still to read; a failing open leaves the model empty and passes on.
    void Abrir(std::unique_ptr<TQuery> consulta);
    // The query, to set its parameters before the next Reabrir.
    TQuery* Consulta() const { return consulta_.get(); }
    // Opens the same query again, with whatever its parameters are now.
    void Reabrir();

    // The value read for a row and column.
    const TVariant& Valor(int linha, int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    std::vector<TColunaConsulta> colunas_;
    std::unique_ptr<TQuery> consulta_;
    std::vector<int> campos_;
    std::vector<std::vector<TVariant>> linhas_;
};
