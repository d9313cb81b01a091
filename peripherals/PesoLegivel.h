#pragma once
// Whether a weight converted from a scale string can be what lies on the scale. The parser keeps
// weights in extended precision: a field of hundreds of digits or a huge decimal setting gives a
// weight that is finite there but not once narrowed to a double, and no scale of a plant weighs
// more than kPesoMaximoBalanca. Such a reading is unreadable, never a box's weight.
#include <QtGlobal>

// Kilograms: above every platform scale of a meat plant (cattle scales weigh up to a few tonnes).
inline constexpr double kPesoMaximoBalanca = 10000.0;

// Finite as a double, not negative, and at most kPesoMaximoBalanca.
bool PesoLegivel(long double peso);
