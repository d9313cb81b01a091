#pragma once
// The statements that choose a box's label layout.
#include <QStringList>

namespace ConsultasEtiqueta {
// The order's items of the product with their layout (the reprocessing one when
// :layout_reprocesso is 'S'), its language, the reprocessing layout and whether the chosen
// layout is active. An item without a layout gives no row.
QStringList LayoutOrdem();
// The layout of the product's material, its language and whether it is active.
QStringList Layout();
} // namespace ConsultasEtiqueta
