#pragma once
// A grid's rows as a table model over an open query: the rows are read from the database only as
// the view scrolls to them, a lot at a time, so opening a grid costs the same however many rows
// its statement has. The columns are chosen by field name, each with its title, alignment and
// text, or are all of the result's own, as the statement gives them.
#include "Variant.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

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
    // The value as the grid sorts it: numbers and dates as numbers, the rest as text.
    static constexpr int kPapelOrdenacao = Qt::UserRole;

    explicit TModeloConsulta(std::vector<TColunaConsulta> colunas, QObject* parent = nullptr);
    // Shows every column of the result, titled with its field name; numbers are right-aligned.
    explicit TModeloConsulta(QObject* parent = nullptr);
    ~TModeloConsulta() override;

    // Opens the query (closing it first) and shows its first lot of rows. The model keeps it for
    // the rows still to read; a failing open leaves the model empty and passes on.
    void Abrir(std::unique_ptr<TQuery> consulta);
    // Keeps the query without opening it; the model stays empty until Reabrir.
    void Anexar(std::unique_ptr<TQuery> consulta);
    // The query, to set its parameters before the next Reabrir.
    TQuery* Consulta() const { return consulta_.get(); }
    // Opens the same query again, with whatever its parameters are now.
    void Reabrir();
    // Closes the query and empties the model.
    void Fechar();
    // Reads the rows the view has not asked for yet.
    void LerTudo();
    // Whether every row of the result has been read.
    bool Completo() const;

    // The field names of the columns shown, in column order.
    QStringList Campos() const;
    // The value read for a row and column.
    const TVariant& Valor(int linha, int coluna) const;
    // Changes a value read, in the model only: nothing goes to the database.
    void DefinirValor(int linha, int coluna, const TVariant& valor);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The query was opened again and its first rows read.
    void Reaberto();

private:
    bool todasAsColunas_ = false;
    std::vector<TColunaConsulta> colunas_;
    std::unique_ptr<TQuery> consulta_;
    std::vector<int> campos_;
    std::vector<std::vector<TVariant>> linhas_;
};
