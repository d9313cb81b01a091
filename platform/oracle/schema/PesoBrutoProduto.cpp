// ORBIS_VEN.PESO_BRUTO_PRODUTO: the gross weight of a box of a product from its packaging.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include "NumberFormatModels.h"

namespace orbis {

namespace {

oracle::Value pesoBruto(oracle::CallContext& c, const std::vector<oracle::Value>& args)
{
    const auto produto = numberArgument(c, args, 0);
    if (!produto)
        return oracle::Value::null();
    const oracle::ResultRows packaging = c.query(
        "SELECT E.PESO, E.PESO_EMBALAGEM_INTERNA FROM ORBIS_VEN.PRODUTO P "
        "LEFT JOIN ORBIS_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM WHERE P.SEQUENCIAL_PRODUTO = :produto",
        {{"produto", oracle::Value::real(*produto)}});
    if (packaging.rows.empty())
        return oracle::Value::null();
    const double liquido = numberArgument(c, args, 1).value_or(0);
    const double pecas = numberArgument(c, args, 2).value_or(0);
    const double caixas = numberArgument(c, args, 3).value_or(0);
    const double taraCaixa = numberArgument(c, args, 4).value_or(0);
    const auto& row = packaging.rows.front();
    const double taraPorCaixa = taraCaixa > 0 ? taraCaixa : row.at(0).asDouble();
    const double taraPorPeca = row.at(1).asDouble();
    return numberValue(oracle::roundToDecimals(liquido + caixas * taraPorCaixa + pecas * taraPorPeca, 3));
}

} // namespace

void addPesoBrutoProduto(oracle::RoutineRegistry& registry)
{
    registry.addFunction("ORBIS_VEN.PESO_BRUTO_PRODUTO", 5, 5, pesoBruto);
}

} // namespace orbis
