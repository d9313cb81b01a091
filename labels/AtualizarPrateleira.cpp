#include "AtualizarPrateleira.h"

#include "DesfazerEtiqueta.h"
#include "EDatabaseError.h"
#include "TQuery.h"
#include "TTransacaoBanco.h"

#include <exception>
#include <optional>

namespace {

constexpr qint32 kFonteErro = 12;

// The free positions of the type's shelves, first by corridor, then shelf number, then order.
const QStringList kPosicoesLivres{
    QStringLiteral("SELECT I.ID_ITEM_PRATELEIRA, I.ORDEM"),
    QStringLiteral("  FROM ORBIS_PCP.ITEM_PRATELEIRA I"),
    QStringLiteral("  JOIN ORBIS_PCP.PRATELEIRA P ON P.ID_PRATELEIRA = I.ID_PRATELEIRA"),
    QStringLiteral(" WHERE I.ID_LOTE_ENTRADA IS NULL"),
    QStringLiteral("   AND ((:tipo_prateleira = 'P' AND P.SEQUENCIAL_PRODUTO = :sequencial_produto)"),
    QStringLiteral("     OR (:tipo_prateleira = 'A' AND P.SEQUENCIAL_PRODUTO IS NULL))"),
    QStringLiteral("   AND (:ordem IS NULL OR I.ORDEM = :ordem)"),
    QStringLiteral(" ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, I.ORDEM, I.ID_ITEM_PRATELEIRA"),
};

// Whether some shelf's last position (its highest position id) is taken, and the highest order
// taken on the type's shelves (0 when none is).
const QStringList kOcupacao{
    QStringLiteral("SELECT NVL(MAX(CASE WHEN I.ID_ITEM_PRATELEIRA = (SELECT MAX(U.ID_ITEM_PRATELEIRA)"),
    QStringLiteral("                                              FROM ORBIS_PCP.ITEM_PRATELEIRA U"),
    QStringLiteral("                                              JOIN ORBIS_PCP.PRATELEIRA PU ON PU.ID_PRATELEIRA = U.ID_PRATELEIRA"),
    QStringLiteral("                                             WHERE PU.NUMERO_PRATELEIRA = P.NUMERO_PRATELEIRA)"),
    QStringLiteral("                 THEN 1 ELSE 0 END), 0) ULTIMA_OCUPADA,"),
    QStringLiteral("       NVL(MAX(I.ORDEM), 0) MAIOR_ORDEM"),
    QStringLiteral("  FROM ORBIS_PCP.ITEM_PRATELEIRA I"),
    QStringLiteral("  JOIN ORBIS_PCP.PRATELEIRA P ON P.ID_PRATELEIRA = I.ID_PRATELEIRA"),
    QStringLiteral(" WHERE I.ID_LOTE_ENTRADA IS NOT NULL"),
    QStringLiteral("   AND ((:tipo_prateleira = 'P' AND P.SEQUENCIAL_PRODUTO = :sequencial_produto)"),
    QStringLiteral("     OR (:tipo_prateleira = 'A' AND P.SEQUENCIAL_PRODUTO IS NULL))"),
};

void definirPrateleiras(TQuery& q, const TEtiqueta& e)
{
    q.ParamByName(QStringLiteral("tipo_prateleira")).setAsString(e.tipoPrateleira);
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(e.sequencialProduto);
}

double entradaDaCaixa(const QString& banco, const QString& numeroCaixa)
{
    TQuery q(banco);
    q.SQL() << QStringLiteral("SELECT MAX(ID_LOTE_ENTRADA) ID FROM ORBIS_PCP.lote_entrada WHERE numero_caixa = :numero_caixa");
    q.ParamByName(QStringLiteral("numero_caixa")).setAsString(numeroCaixa);
    q.Open();
    if (q.FieldByName(QStringLiteral("ID")).IsNull())
        throw EDatabaseError(QStringLiteral("A caixa %1 não tem lote de entrada.").arg(numeroCaixa));
    return q.FieldByName(QStringLiteral("ID")).AsFloat();
}

// The position the box takes: a gap left behind once some shelf is full to its end, else the
// position right after the highest order taken.
double posicaoLivre(const QString& banco, const TEtiqueta& e)
{
    TQuery ocupacao(banco);
    ocupacao.SQL() = kOcupacao;
    definirPrateleiras(ocupacao, e);
    ocupacao.Open();
    const bool ultimaOcupada = ocupacao.FieldByName(QStringLiteral("ULTIMA_OCUPADA")).AsInteger() == 1;
    const double maiorOrdem = ocupacao.FieldByName(QStringLiteral("MAIOR_ORDEM")).AsFloat();

    TQuery livres(banco);
    livres.SQL() = kPosicoesLivres;
    definirPrateleiras(livres, e);
    livres.ParamByName(QStringLiteral("ordem")).setValue(ultimaOcupada ? TVariant::null() : TVariant(maiorOrdem + 1));
    livres.Open();
    if (livres.IsEmpty())
        throw EDatabaseError(QStringLiteral("Não há posição livre nas prateleiras do tipo %1 para a caixa %2.")
                                 .arg(e.tipoPrateleira, e.numeroCaixa));
    return livres.FieldByName(QStringLiteral("ID_ITEM_PRATELEIRA")).AsFloat();
}

} // namespace

bool AtualizarPrateleira(TrabalhoEtiqueta& trabalho)
{
    const TEtiqueta& e = trabalho.etiqueta;
    if (e.tipoPrateleira != u"P" && e.tipoPrateleira != u"A")
        return true;
    const QString& banco = trabalho.dataBaseNameThread;
    try {
        TTransacaoBanco transacao(banco);
        const double entrada = entradaDaCaixa(banco, e.numeroCaixa);
        TQuery ocupa(banco);
        ocupa.SQL() << QStringLiteral("UPDATE ORBIS_PCP.item_prateleira SET id_lote_entrada = :id_lote_entrada")
                    << QStringLiteral(" WHERE id_item_prateleira = :id_item_prateleira");
        ocupa.ParamByName(QStringLiteral("id_lote_entrada")).setAsFloat(entrada);
        ocupa.ParamByName(QStringLiteral("id_item_prateleira")).setAsFloat(posicaoLivre(banco, e));
        ocupa.ExecSQL();
        transacao.Commit();
        return true;
    } catch (const std::exception& erro) {
        const QString texto = QString::fromUtf8(erro.what());
        DesfazerEtiqueta(e, MotivoDesfazer::kPrateleira + texto);
        trabalho.MostrarMensagem(QStringLiteral("Problemas ao alocar a caixa na prateleira! \r") + texto, kFonteErro, true);
        return false;
    }
}
