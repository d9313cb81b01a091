#pragma once
// The texts of reports drawn in Arial: their font, and single-line texts in boxes one line high.
#include "ElementoRelatorio.h"

#include <QColor>
#include <QString>

// Arial where it is installed; otherwise Liberation Sans, which has the same metrics, so every
// text keeps its place and line breaks.
TFonteRelatorio FonteArial(double pontos, bool negrito = false, bool italico = false, QColor cor = Qt::black);

// Text whose box the layout leaves one line of its font high.
TElementoRelatorio TextoUmaLinha(double esquerda, double topo, double largura, const QString& texto,
                                 const TFonteRelatorio& fonte, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);
