#pragma once
// The columns of a line row of the station window that the station reads.
#include "Variant.h"

#include <QString>

struct TLinhaEstacao {
    int id = 0;
    double codigoEmpresa = 0;
    QString descricao;
    QString fornecedor;
    TVariant imprimeEtiquetaErro;
};
