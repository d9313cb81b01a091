#include "DesfazerEtiqueta.h"

#include "DatabaseRegistry.h"
#include "TEtiqueta.h"
#include "TQuery.h"
#include "TTransacaoBanco.h"
#include "ValorOpcional.h"

namespace {

using Valores = std::initializer_list<std::pair<QString, TVariant>>;

void executar(const QString& banco, const QStringList& linhas, Valores valores)
{
    TQuery query(banco);
    query.SQL() = linhas;
    for (const auto& [nome, valor] : valores)
        query.ParamByName(nome).setValue(valor);
    query.ExecSQL();
}


void excluirLoteEntrada(const QString& banco, const TEtiqueta& etiqueta, const QString& motivo)
{
    try {
        executar(banco,
                 {QStringLiteral("BEGIN"),
                  QStringLiteral("  ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 1;"),
                  QStringLiteral("  ORBIS_PCP.pkg_lote_entrada.v_motivo_nao_impressao := :motivo;"),
                  QStringLiteral("  DELETE ORBIS_PCP.lote_entrada WHERE id_lote_entrada = :id_lote_entrada;"),
                  QStringLiteral("  ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 0;"),
                  QStringLiteral("END;")},
                 {{QStringLiteral("motivo"), TVariant(motivo)},
                  {QStringLiteral("id_lote_entrada"), NuloSeAusente(etiqueta.idLoteEntradaGerado)}});
    } catch (...) {
        // The flag would make every later delete of the session look like a cancelled print.
        TQuery reset(banco);
        reset.SQL() << QStringLiteral("BEGIN ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 0; END;");
        reset.ExecSQL();
        throw;
    }
}

void restaurarReprocessado(const QString& banco, const TEtiqueta& etiqueta)
{
    const TVariant anterior = NuloSeAusente(etiqueta.idLoteAnteriorRep);
    executar(banco,
             {QStringLiteral("update ORBIS_PCP.LOTE_ENTRADA set REPROCESSAMENTO = 0, CANCELADO = 0"),
              QStringLiteral(" where ID_LOTE_ENTRADA = :id_lote_entrada")},
             {{QStringLiteral("id_lote_entrada"), anterior}});
    executar(banco,
             {QStringLiteral("delete ORBIS_PCP.conta_corrente_lote cc"),
              QStringLiteral(" where cc.id_conta_corrente_lote in"),
              QStringLiteral("       (select max(id_conta_corrente_lote) from ORBIS_PCP.conta_corrente_lote cc2"),
              QStringLiteral("         where cc2.id_lote_entrada = :id_lote_entrada"),
              QStringLiteral("           and cc2.data_criacao between trunc(SYSDATE) and (trunc(SYSDATE)+0.99999))")},
             {{QStringLiteral("id_lote_entrada"), anterior}});
}

} // namespace

void DesfazerEtiqueta(const TEtiqueta& etiqueta, const QString& motivo)
{
    if (!etiqueta.atualizaPrateleira && !etiqueta.geraLoteEntrada && etiqueta.reprocessamento != 1)
        return;
    const QString banco = etiqueta.dataBaseName.trimmed().isEmpty() ? kDataBase : etiqueta.dataBaseName;
    TTransacaoBanco transacao(banco);
    if (etiqueta.atualizaPrateleira)
        executar(banco,
                 {QStringLiteral("update ORBIS_PCP.item_prateleira set id_lote_entrada = null"),
                  QStringLiteral(" where id_lote_entrada = :id_lote_entrada")},
                 {{QStringLiteral("id_lote_entrada"), NuloSeAusente(etiqueta.idLoteEntradaGerado)}});
    if (etiqueta.geraLoteEntrada)
        excluirLoteEntrada(banco, etiqueta, motivo);
    if (etiqueta.reprocessamento == 1)
        restaurarReprocessado(banco, etiqueta);
    transacao.Commit();
}
