#pragma once
// The zoom list of the report preview: its items, in the order shown, and the zoom each one asks
// of Qt's preview widget. Besides the three fitted sizes, an item "N%" is N hundredths of the
// page's real size.
#include <QPrintPreviewWidget>
#include <QStringList>
#include <QStringView>

struct ZoomVisualizacao {
    QPrintPreviewWidget::ZoomMode modo;
    // The factor of a CustomZoom; the fitted modes compute their own.
    double fator;
};

QStringList ItensZoom();

// Throws std::invalid_argument for a text that is no zoom item.
ZoomVisualizacao ZoomDoItem(QStringView item);
