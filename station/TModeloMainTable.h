#pragma once
// The grid's rows (MainTable): the day's audit rows of a line, newest first, read as the view
// scrolls to them, so a refresh after each box costs the same however many rows the day already
// has. Each row is painted by its message.
#include "TModeloConsulta.h"

#include <QColor>
#include <QDate>

#include <optional>

// The background of a grid row by its message: ERROR_0005 yellow, other error codes light red,
// anything else (no error, no number) the default.
std::optional<QColor> CorDaMensagem(const TVariant& mensagem);

inline const QColor kCorERROR_9999 = QColor(255, 117, 117);
inline const QColor kCorERROR_0005 = QColor(255, 255, 128);

class TModeloMainTable : public TModeloConsulta {
    Q_OBJECT

public:
    explicit TModeloMainTable(QObject* parent = nullptr);

    // Reopens the rows of that day and line (0: every line).
    void Abrir(const QDate& dia, int idLinhaProducao);

    QVariant data(const QModelIndex& index, int role) const override;
};
