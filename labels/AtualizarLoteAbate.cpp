#include "AtualizarLoteAbate.h"

#include "DesfazerEtiqueta.h"
#include "FalhaEtapaEtiqueta.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"
#include "TTransacaoBanco.h"
#include "ValorOpcional.h"

#include <exception>
#include <stdexcept>

void AtualizarLoteAbate(TrabalhoEtiqueta& trabalho, bool copiaValida)
{
    TEtiqueta& e = trabalho.etiqueta;
    if (!copiaValida || !e.listaLoteAbate)
        return;
    const std::shared_ptr<TListaLoteAbate> lista = std::move(e.listaLoteAbate);
    e.listaLoteAbate = nullptr;
    try {
        if (e.idLoteEntradaGerado.isEmpty() || e.idLoteEntradaGerado.isNull())
            throw std::runtime_error("Nenhum lote de entrada gerado para os lotes de abate da caixa.");
        TTransacaoBanco transacao(trabalho.dataBaseNameThread);
        const QString& banco = trabalho.dataBaseNameThread;
        TQuery soma(banco);
        soma.SQL() << QStringLiteral("UPDATE ORBIS_PCP.lote_entrada_lote_abate SET quantidade_peca = quantidade_peca + :quantidade_peca")
                   << QStringLiteral(" WHERE id_lote_entrada = :id_lote_entrada AND id_lote_abate = :id_lote_abate");
        TQuery novo(banco);
        novo.SQL() << QStringLiteral("INSERT INTO ORBIS_PCP.lote_entrada_lote_abate (quantidade_peca, id_lote_entrada_lote_abate,")
                   << QStringLiteral("  id_lote_entrada, id_lote_abate)")
                   << QStringLiteral("VALUES (:quantidade_peca, :id_lote_entrada_lote_abate, :id_lote_entrada, :id_lote_abate)");
        for (TItemLoteAbate& item : *lista) {
            if (!item.lote)
                continue;
            const double id = ProximoSequencial(QStringLiteral("ORBIS_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"), banco);
            for (TQuery* q : {&soma, &novo}) {
                q->ParamByName(QStringLiteral("quantidade_peca")).setValue(NuloSeAusente(item.lote->quantidadePeca));
                q->ParamByName(QStringLiteral("id_lote_entrada")).setValue(NuloSeAusente(e.idLoteEntradaGerado));
                q->ParamByName(QStringLiteral("id_lote_abate")).setValue(NuloSeAusente(item.lote->idLoteAbate));
            }
            soma.ExecSQL();
            if (soma.RowsAffected() == 0) {
                novo.ParamByName(QStringLiteral("id_lote_entrada_lote_abate")).setAsFloat(id);
                novo.ExecSQL();
            }
            item.lote.reset();
        }
        transacao.Commit();
    } catch (const std::exception& erro) {
        const QString mensagem = MensagemFalhaEtapa(erro);
        trabalho.MostrarMensagem(mensagem, kFonteFalhaEtapa, true);
        DesfazerEtiqueta(e, MotivoDesfazer::kLoteAbate + mensagem);
        throw EFimTrabalhoEtiqueta(mensagem.toStdString());
    }
}
