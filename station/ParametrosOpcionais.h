#pragma once
// Binding the station's optional values: what the station holds as "none" goes to the database
// as a null.
#include "TParam.h"
#include "Variant.h"

// A null, an unassigned value or an empty text (which Oracle holds as null too) binds a null;
// anything else binds as it is.
void definirOuNulo(TParam& parametro, const TVariant& valor);

// Ids and weights where 0 stands for none.
void definirNumeroOuNulo(TParam& parametro, double valor);
