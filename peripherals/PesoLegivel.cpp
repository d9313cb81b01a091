#include "PesoLegivel.h"

#include <cmath>

bool PesoLegivel(long double peso)
{
    // Compared in extended precision: narrowing a value beyond the double range is undefined.
    return std::isfinite(peso) && peso >= 0 && peso <= static_cast<long double>(kPesoMaximoBalanca);
}
