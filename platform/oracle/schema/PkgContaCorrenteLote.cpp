// ORBIS_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR: books one movement of a box in the stock ledger.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include "Error.h"

namespace orbis {

namespace {

// The procedure's parameters in call order, each bound under its own name.
const char* const kParametros[] = {
    "p_id_lote_entrada",
    "p_id_nota_fiscal",
    "p_id_item_nota_fiscal",
    "p_id_requisicao",
    "p_id_ordem_carga",
    "p_id_pallet",
    "p_sequencial_produto",
    "p_codigo_almoxarifado",
    "p_numero_caixa",
    "p_data_movimento",
    "p_peso",
    "p_id_documento",
    "p_tipo_movimento",
    "p_especie_movimento",
    "p_observacao",
    "p_entrada_saida",
    "p_estorno",
};
constexpr int kQuantidadeParametros = sizeof kParametros / sizeof kParametros[0];

oracle::Value incluir(oracle::CallContext& c, const std::vector<oracle::Value>& args)
{
    if (args[0].isNull())
        throw oracle::Error(20002, "Lote de entrada não informado para a movimentação de estoque.");
    const std::string direction = trimmed(textArgument(c, args, 15));
    if (direction != "E" && direction != "S")
        throw oracle::Error(20003, "Tipo de movimentação de estoque inválido: '" + direction + "' (use E ou S).");
    oracle::Binds binds;
    for (int i = 0; i < kQuantidadeParametros; ++i)
        binds.set(kParametros[i], args[static_cast<size_t>(i)]);
    binds.set("p_entrada_saida", oracle::Value::text(direction));
    if (args[16].isNull())
        binds.set("p_estorno", oracle::Value::integer(0));
    c.execute("INSERT INTO ORBIS_PCP.CONTA_CORRENTE_LOTE (ID_CONTA_CORRENTE_LOTE, ID_LOTE_ENTRADA, ID_NOTA_FISCAL, "
              "ID_ITEM_NOTA_FISCAL, ID_REQUISICAO, ID_ORDEM_CARGA, ID_PALLET, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
              "NUMERO_CAIXA, DATA_MOVIMENTO, PESO, ID_DOCUMENTO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, OBSERVACAO, "
              "ENTRADA_SAIDA, ESTORNO, DATA_CRIACAO, USUARIO_CRIACAO) "
              "VALUES (ORBIS_PCP.SQ_CONTA_CORRENTE_LOTE.NEXTVAL, :p_id_lote_entrada, :p_id_nota_fiscal, "
              ":p_id_item_nota_fiscal, :p_id_requisicao, :p_id_ordem_carga, :p_id_pallet, :p_sequencial_produto, "
              ":p_codigo_almoxarifado, :p_numero_caixa, :p_data_movimento, :p_peso, :p_id_documento, "
              ":p_tipo_movimento, :p_especie_movimento, :p_observacao, :p_entrada_saida, :p_estorno, SYSDATE, USER)",
              binds);
    return oracle::Value::null();
}

} // namespace

void addPkgContaCorrenteLote(oracle::RoutineRegistry& registry)
{
    registry.addProcedure("ORBIS_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR", kQuantidadeParametros, kQuantidadeParametros,
                          incluir);
}

} // namespace orbis
