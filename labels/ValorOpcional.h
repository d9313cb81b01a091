#pragma once
// An optional value of a label job record bound as a statement parameter: a value the caller never
// assigned travels as SQL NULL, as a null one does.
#include "Variant.h"

inline TVariant NuloSeAusente(const TVariant& valor)
{
    return valor.isEmpty() ? TVariant::null() : valor;
}
