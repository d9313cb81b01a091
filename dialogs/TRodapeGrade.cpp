#include "TRodapeGrade.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

TRodapeGrade::TRodapeGrade(QTableView* grade, int coluna, QWidget* parent)
    : QFrame(parent), grade_(grade), coluna_(coluna)
{
    setFrameShape(QFrame::StyledPanel);
    texto_ = new QLabel(this);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(texto_->sizeHint().height() + 2 * frameWidth() + 4);
    QHeaderView* titulos = grade_->horizontalHeader();
    connect(titulos, &QHeaderView::sectionResized, this, &TRodapeGrade::Posicionar);
    connect(titulos, &QHeaderView::geometriesChanged, this, &TRodapeGrade::Posicionar);
    connect(grade_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TRodapeGrade::Posicionar);
}

QString TRodapeGrade::Texto() const
{
    return texto_->text();
}

void TRodapeGrade::setTexto(const QString& texto)
{
    texto_->setText(texto);
}

void TRodapeGrade::showEvent(QShowEvent* event)
{
    Posicionar();
    QFrame::showEvent(event);
}

void TRodapeGrade::Posicionar()
{
    // The strip starts where the grid does; the column starts after the grid's frame and its row
    // header, and moves with the sideways scroll.
    const QHeaderView* linhas = grade_->verticalHeader();
    const int inicio = grade_->frameWidth() + (linhas->isHidden() ? 0 : linhas->width())
                       + grade_->horizontalHeader()->sectionViewportPosition(coluna_);
    texto_->setGeometry(inicio, frameWidth(), grade_->columnWidth(coluna_), height() - 2 * frameWidth());
}
