#pragma once
// Loads the peripheral settings of one scale item of a workstation from the database.
#include "TParametrizacaoPeriferico.h"

#include <QString>

#include <cstdint>

// itemBalanca 0 takes the workstation's default item (or the head alone when it has no items).
// Without a matching row the record comes back empty, Parametrizado false. Database errors,
// and numbers that do not fit their fields, reach the caller as EDatabaseError.
TParametrizacaoPeriferico CarregarParametrizacaoPeriferico(std::int32_t codigoEmpresa, const QString& nomeEstacao,
                                                           std::int32_t itemBalanca);
