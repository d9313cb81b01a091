#include "ParametrosOpcionais.h"

void definirOuNulo(TParam& parametro, const TVariant& valor)
{
    if (valor.isNull() || valor.isEmpty() || valor.toString().isEmpty())
        parametro.Clear();
    else
        parametro.setValue(valor);
}

void definirNumeroOuNulo(TParam& parametro, double valor)
{
    if (valor == 0)
        parametro.Clear();
    else
        parametro.setAsFloat(valor);
}
