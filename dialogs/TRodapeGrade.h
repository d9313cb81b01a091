#pragma once
// TRodapeGrade: the footer strip of a grid, showing a summary text under one of its columns and
// keeping it there as the column is resized or the grid scrolled sideways.
#include <QFrame>

class QLabel;
class QTableView;

class TRodapeGrade : public QFrame {
    Q_OBJECT

public:
    // Placed by the caller right under the grid, as wide as it.
    TRodapeGrade(QTableView* grade, int coluna, QWidget* parent = nullptr);

    QString Texto() const;
    void setTexto(const QString& texto);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Posicionar();

    QTableView* grade_;
    int coluna_;
    QLabel* texto_;
};
