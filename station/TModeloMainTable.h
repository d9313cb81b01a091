#pragma once
// The grid's rows (MainTable) as a table model: the day's audit rows of a line, newest first,
// read from the database only as the view scrolls to them, so a refresh after each box costs
// the same however many rows the day already has. Each row is painted by its message.
#include "Variant.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <memory>
#include <optional>
#include <vector>

class TQuery;

// The background of a grid row by its message: ERROR_0005 yellow, other error codes light red,
// anything else (no error, no number) the default.
std::optional<QColor> CorDaMensagem(const TVariant& mensagem);

inline const QColor kCorERROR_9999 = QColor(255, 117, 117);
inline const QColor kCorERROR_0005 = QColor(255, 255, 128);

class TModeloMainTable : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TModeloMainTable(QObject* parent = nullptr);
    ~TModeloMainTable() override;

    // Reopens the rows of that day and line (0: every line).
    void Abrir(const QDate& dia, int idLinhaProducao);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int kLote = 64;

private:
    std::unique_ptr<TQuery> query_;
    std::vector<std::vector<TVariant>> linhas_;
    std::vector<int> campos_;
};
