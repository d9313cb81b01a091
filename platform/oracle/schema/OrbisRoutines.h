#pragma once
// The plant database's stored code, one group per package: each adds its routines and package
// variables to a registry (orbisRoutines() gathers them). What each does is told in the schema
// file of its schema (ORBIS.sql, ORBIS_PCP.sql, ...).
#include "RoutineRegistry.h"

namespace oracle {
class Session;
}

namespace orbis {

void addPkgOrbis(oracle::RoutineRegistry& registry);
void addRoleVerifier(oracle::RoutineRegistry& registry);
void addPkgErro(oracle::RoutineRegistry& registry);
void addPkgInconsistenciaContabil(oracle::RoutineRegistry& registry);
void addPesoBrutoProduto(oracle::RoutineRegistry& registry);
void addPkgLayoutExp(oracle::RoutineRegistry& registry);
void addPkgParametroBalancaItem(oracle::RoutineRegistry& registry);
void addPkgLinhaProducao(oracle::RoutineRegistry& registry);
void addPkgHistoricoHorasTabelaPcp(oracle::RoutineRegistry& registry);
void addPkgLoteSeparacao(oracle::RoutineRegistry& registry);
void addPkgLoteEntrada(oracle::RoutineRegistry& registry);
void addPkgContaCorrenteLote(oracle::RoutineRegistry& registry);

// The triggers that read PKG_LOTE_ENTRADA's package variables (SQLite dialect).
void createPkgLoteEntradaTriggers(oracle::Session& session);

} // namespace orbis
