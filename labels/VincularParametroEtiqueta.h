#pragma once
// A label parameter bound to a query's parameter by its bind type, the same way for every kind
// of layout, so a value the type cannot take fails with the one message the operator knows.
#include "TParametrosEtiqueta.h"

#include <QString>

class TParam;

// Absent or null values bind a null. A value its type cannot take raises EImpressora
// "Atenção Problemas no parâmetro <name> com valor <value> e tipo de dados <type number>".
void VincularParametroEtiqueta(TParam& param, const TParametrosEtiqueta& entrada);

// The value as text for the operator's messages; empty when it has no text form.
QString ValorParametroComoTexto(const TVariant& valor);
