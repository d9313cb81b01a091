// The separation lot of an accepted box whose destination groups boxes into lots: the lot it
// joins or opens, its pre-label's weighing, lot and sample columns, and the samples and orders
// that divert it (ERROR_0018, ERROR_0020, ERROR_0021, ERROR_0022).
#include "TThreadLeitura.h"

#include "ConsultasLote.h"
#include "RotinasAuxiliares.h"
#include "TTransacaoBanco.h"
#include "TextosErro.h"

namespace {
// The box's own pre-label when it already belongs to a lot.
struct TPreEtiquetaNoLote {
    double id_lote_separacao = 0;
    int sequencia_etiqueta = 0;
    bool ultima_etiqueta_lote = false;
    // The weight this box already contributed to its lot; a second reading adds only the
    // difference from it.
    double peso_liquido = 0;
    QString amostra;
    // Held as variants so that a null comes back as null when they are written to the pre-label
    // again.
    TVariant amostra_automatica, data_separacao_amostra, user_separacao_amostra;
};

// Value of AMOSTRA for a sample; other boxes are written with "N".
const QString kAmostra = QStringLiteral("S");
} // namespace

bool TThreadLeitura::IniciarTransacaoCaixa()
{
    if (transacaoCaixa_)
        return true;
    transacaoCaixa_ = std::make_unique<TTransacaoBanco>();
    // Another station may have read the same box since this one's checks: it is checked again
    // before anything of it is written, and whichever station comes second records it as a second
    // reading of the box.
    if (CaixaAindaLivre())
        return true;
    transacaoCaixa_.reset();
    return false;
}

// Does nothing when the box opened no transaction, as with a destination that does not use lots.
void TThreadLeitura::ConfirmarTransacaoCaixa()
{
    if (!transacaoCaixa_)
        return;
    // Taken out of the member before the commit, so that even if Commit throws, the member is
    // empty and the next box starts a transaction of its own.
    std::unique_ptr<TTransacaoBanco> transacao = std::move(transacaoCaixa_);
    transacao->Commit();
}

// Reads a lot together with its sample counts and leaves both queries closed. SepararLote passes a
// lot's id to get that lot, or 0 to look by product and production date; nullopt means that no row
// was found.
std::optional<TLoteAtual> TThreadLeitura::AbrirLote(double idLote, double produto)
{
    TQuery& q = *Q_LoteSeparacao;
    q.Close();
    q.ParamByName(QStringLiteral("id_lote_separacao")).setAsFloat(idLote);
    q.ParamByName(QStringLiteral("data_producao")).setAsDateTime(data_producao.toDouble());
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(produto);
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return std::nullopt;
    }
    // Copied before the close, since the query is needed again for the next lookup.
    TLoteAtual lote = ConsultasLote::LerLote(q);
    q.Close();
    TQuery& amostras = *Q_PreEtiquetaQtdAmostra;
    amostras.Close();
    amostras.ParamByName(QStringLiteral("id_lote_separacao")).setAsFloat(lote.id_lote_separacao);
    amostras.Open();
    // The counts come from the pre-labels of the lot, not from the lot's own row, so a separate
    // query supplies them.
    lote.qtd_amostras = static_cast<int>(amostras.FieldByName(QStringLiteral("QTD_AMOSTRAS")).AsFloat());
    lote.qtd_amostras_automaticas = static_cast<int>(amostras.FieldByName(QStringLiteral("QTD_AMOSTRAS_AUTOMATICAS")).AsFloat());
    amostras.Close();
    return lote;
}

// Leaves Q_PreEtiqueta open on its first row; nullopt when it has none.
std::optional<TUltimaCaixaOrdem> TThreadLeitura::AbrirPreEtiquetasLote(double produto, double idPreEtiqueta,
                                                                       double ordem, const TVariant& data)
{
    // Serves two lookups: the box's own pre-label by its id, with product and order 0 and no date,
    // and the last box of an order by product, order and date, with id 0. Both use the same query,
    // so the caller must copy what it needs before the next call.
    TQuery& q = *Q_PreEtiqueta;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(idPreEtiqueta);
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(ordem);
    TParam& dataProducao = q.ParamByName(QStringLiteral("DATA_PRODUCAO"));
    if (data.isNull())
        dataProducao.Clear();
    else
        dataProducao.setAsDateTime(data.toDouble());
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return ConsultasLote::LerUltimaCaixa(q);
}

std::optional<TCaixaNoLote> TThreadLeitura::CaixaNoLote()
{
    TQuery& q = *Q_Aux;
    q.Close();
    q.SQL() = ConsultasLote::LoteDaPreEtiqueta();
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(FNumeroCaixa.toDouble());
    q.Open();
    std::optional<TCaixaNoLote> noLote;
    if (!q.IsEmpty())
        noLote = TCaixaNoLote{q.FieldByName(QStringLiteral("ID_LOTE_SEPARACAO")).AsFloat(),
                              q.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat()};
    q.Close();
    return noLote;
}

// Lists the active orders for this product on the line, destination and production date, in the
// order the query returns them. The result is empty when there are none; VerificarLotePorOrdem
// receives it to judge whether the box may enter the lot.
QVector<TOrdemAtiva> TThreadLeitura::OrdensAtivas(const TDestinoLote& destino, double produto)
{
    TQuery& q = *Q_BuscaOPAtiva;
    q.Close();
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(produto);
    q.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
    q.ParamByName(QStringLiteral("id_destino_abate")).setAsFloat(destino.id_destino_abate);
    q.ParamByName(QStringLiteral("data_producao")).setAsDateTime(data_producao.toDouble());
    q.Open();
    QVector<TOrdemAtiva> ativas;
    for (q.First(); !q.Eof(); q.Next())
        ativas.append({q.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat(),
                       q.FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat(),
                       q.FieldByName(QStringLiteral("RESTANTE")).AsFloat()});
    q.Close();
    return ativas;
}

// The weight is an increment, not the new total: a joining box passes its full weight, a box read
// again passes only the change, which may be negative. On false the error is already set and the
// caller must stop before it touches the pre-label.
bool TThreadLeitura::AtualizarLote(double idLote, double peso, const QString& situacao)
{
    Q_Aux->Close();
    Q_Aux->SQL() = ConsultasLote::AtualizaLote();
    Q_Aux->ParamByName(QStringLiteral("PESO")).setAsFloat(peso);
    Q_Aux->ParamByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    Q_Aux->ParamByName(QStringLiteral("ID_LOTE_SEPARACAO")).setAsFloat(idLote);
    Q_Aux->ExecSQL();
    // The affected row count doubles as the check that the lot still exists, with no separate
    // query in between.
    if (Q_Aux->RowsAffected() > 0)
        return true;
    // Deleted since it was read (another station, a supervisor): the box joins no lot that is not there.
    DefinirErro(TextosErro::ErroGeral(
        QStringLiteral("o lote de separação %1 não existe mais; pese a caixa de novo.").arg(QString::number(idLote, 'f', 0))));
    return false;
}

// Closes the current lot, if there is one, and inserts its successor with this box already counted
// in. SepararLote starts the box's transaction before it calls this.
TLoteAtual TThreadLeitura::AbrirNovoLote(const TDestinoLote& destino, const std::optional<TLoteAtual>& atual,
                                         double produto)
{
    // The first lot of a product and date has no predecessor to close.
    if (atual) {
        Q_Aux->Close();
        Q_Aux->SQL() = ConsultasLote::FechaLote();
        Q_Aux->ParamByName(QStringLiteral("ID_LOTE_SEPARACAO")).setAsFloat(atual->id_lote_separacao);
        Q_Aux->ExecSQL();
    }
    Q_Aux->Close();
    Q_Aux->SQL() = ConsultasLote::MaiorSequenciaLote();
    Q_Aux->ParamByName(QStringLiteral("DATA_LOTE")).setAsDateTime(data_producao.toDouble());
    Q_Aux->Open();
    // Only the date is passed to this query, not the product. If the highest number found is 4,
    // the new lot is inserted as 5.
    const double maiorSequencia = Q_Aux->FieldByName(QStringLiteral("MAIOR_SEQUENCIA_LOTE")).AsFloat();
    Q_Aux->Close();

    TLoteAtual novo;
    novo.id_lote_separacao = ProximoSequencial(QStringLiteral("ORBIS_PCP.SQ_LOTE_SEPARACAO"));
    // A destination that yields no limit stores 0.
    novo.peso_limite_lote = LimiteNovoLote(destino).value_or(0);
    // The row starts with the weight of this box, so the caller must not add it a second time.
    novo.peso_produzido = Peso_Gravar;
    novo.total_amostras = TotalAmostrasLote(destino);
    novo.situacao = QStringLiteral("A");
    TQuery& q = *Q_InsereLoteSeparacao;
    q.ParamByName(QStringLiteral("ID_LOTE_SEPARACAO")).setAsFloat(novo.id_lote_separacao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigo_empresa_linha);
    q.ParamByName(QStringLiteral("DATA_LOTE")).setAsDateTime(data_producao.toDouble());
    q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
    q.ParamByName(QStringLiteral("SEQUENCIA_LOTE")).setAsFloat(maiorSequencia + 1);
    q.ParamByName(QStringLiteral("PESO_LIMITE_LOTE")).setAsFloat(novo.peso_limite_lote);
    q.ParamByName(QStringLiteral("PESO_PRODUZIDO")).setAsFloat(novo.peso_produzido);
    q.ParamByName(QStringLiteral("TOTAL_AMOSTRAS")).setAsFloat(novo.total_amostras);
    q.ParamByName(QStringLiteral("SITUACAO")).setAsString(novo.situacao);
    q.ExecSQL();
    return novo;
}

void TThreadLeitura::SepararLote()
{
    const double ordem = numero_op.toDouble();
    const double produto = FSequencialProduto.toDouble();
    const double idPreEtiqueta = FNumeroCaixa.toDouble();
    // A box read again goes with the order of the lot it was placed in while that order takes
    // boxes (ResolverOrdemProducao). Resolved to another order, it is refused: moved, it would
    // take a collected sample away from the lot it was collected for; kept under the new order,
    // it would mix two orders in one lot.
    if (const std::optional<TCaixaNoLote> noLote = CaixaNoLote(); noLote && noLote->id_tabela_pcp != ordem) {
        DefinirErro(TextosErro::ErroGeral(QStringLiteral("a caixa é do lote de separação %1 da O.P %2 e não pode ir para a O.P %3.")
                                              .arg(QString::number(noLote->id_lote_separacao, 'f', 0),
                                                   QString::number(noLote->id_tabela_pcp, 'f', 0), numero_op)));
        return;
    }
    TQuery& destinoOp = *Q_DestinoOP;
    destinoOp.Close();
    destinoOp.ParamByName(QStringLiteral("id_tabela_pcp")).setAsFloat(ordem);
    destinoOp.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(produto);
    destinoOp.Open();
    const bool semDestino = destinoOp.IsEmpty();
    const TDestinoLote destino = semDestino ? TDestinoLote{} : ConsultasLote::LerDestino(destinoOp);
    destinoOp.Close();
    if (semDestino || !destino.utiliza_separacao_lote)
        return;
    if (const QString erro = ErroConfiguracaoLote(destino); !erro.isEmpty()) {
        DefinirErro(erro);
        return;
    }
    if (!IniciarTransacaoCaixa())
        return;

    // The box's own pre-label, read before it is written: a box read again after it joined a lot
    // (a collected sample, a box diverted before) stays in that lot and is counted once.
    std::optional<TPreEtiquetaNoLote> propria;
    if (AbrirPreEtiquetasLote(0, idPreEtiqueta, 0, TVariant::null())) {
        TQuery& q = *Q_PreEtiqueta;
        propria = TPreEtiquetaNoLote{q.FieldByName(QStringLiteral("ID_LOTE_SEPARACAO")).AsFloat(),
                                     static_cast<int>(q.FieldByName(QStringLiteral("SEQUENCIA_ETIQUETA")).AsFloat()),
                                     q.FieldByName(QStringLiteral("ULTIMA_ETIQUETA_LOTE")).AsFloat() == 1,
                                     q.FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat(),
                                     q.FieldByName(QStringLiteral("AMOSTRA")).AsString(),
                                     q.FieldByName(QStringLiteral("AMOSTRA_AUTOMATICA")).AsVariant(),
                                     q.FieldByName(QStringLiteral("DATA_SEPARACAO_AMOSTRA")).AsVariant(),
                                     q.FieldByName(QStringLiteral("USER_SEPARACAO_AMOSTRA")).AsVariant()};
    }
    Q_PreEtiqueta->Close();

    // Its lot, unless that lot has gone; otherwise the newest lot of the product and date (L).
    std::optional<TLoteAtual> lote = propria ? AbrirLote(propria->id_lote_separacao, produto) : std::nullopt;
    const bool permanece = lote.has_value();
    if (!permanece)
        lote = AbrirLote(0, produto);
    const std::optional<TUltimaCaixaOrdem> ultima = AbrirPreEtiquetasLote(produto, 0, ordem, data_producao);
    Q_PreEtiqueta->Close();
    const double media = ultima ? ultima->media_peso_liquido : 0;
    const TDateTime agora = DataServidor();

    // The lot's produced weight before the box (P), and the box's place in it.
    double produzidoAntes = 0;
    double pesoAcrescentado = Peso_Gravar;
    int sequencia = 1;
    int amostrasAutomaticas = 0;
    if (permanece) {
        produzidoAntes = lote->peso_produzido;
        pesoAcrescentado = Peso_Gravar - propria->peso_liquido;
        sequencia = propria->sequencia_etiqueta;
        amostrasAutomaticas = lote->qtd_amostras_automaticas;
        if (!AtualizarLote(lote->id_lote_separacao, pesoAcrescentado, lote->situacao))
            return;
    } else {
        if (destino.controle_lote_por_op) {
            const QString erro =
                VerificarLotePorOrdem(destino, lote, ultima, Peso_Gravar, ordem, OrdensAtivas(destino, produto));
            if (!erro.isEmpty()) {
                DefinirErro(erro);
                return;
            }
        }
        const TEscolhaLote escolha = EscolherLote(destino, lote, ultima, Peso_Gravar, agora);
        if (escolha.novoLote) {
            lote = AbrirNovoLote(destino, lote, produto);
            produzidoAntes = Peso_Gravar;
            pesoAcrescentado = 0;
        } else {
            produzidoAntes = lote->peso_produzido;
            sequencia = escolha.sequencia;
            amostrasAutomaticas = escolha.amostrasAutomaticas;
            if (!AtualizarLote(lote->id_lote_separacao, Peso_Gravar, escolha.situacao))
                return;
        }
    }
    const double produzidoDepois = produzidoAntes + pesoAcrescentado;

    TQuery& altera = *Q_AlteraPreEtiqueta;
    auto param = [&](const char* nome) -> TParam& { return altera.ParamByName(QString::fromLatin1(nome)); };
    param("PESO_LIQUIDO").setAsFloat(Peso_Gravar);
    param("TARA").setAsFloat(tara.p_tara);
    param("PECAS").setAsFloat(static_cast<double>(vQuantidadePecas));
    param("ID_LOTE_SEPARACAO").setAsFloat(lote->id_lote_separacao);
    param("DATA_CRIACAO").setAsDateTime(agora);
    param("SEQUENCIA_ETIQUETA").setAsFloat(sequencia);
    param("ID_TABELA_PCP").setAsFloat(ordem);
    param("AMOSTRA_AUTOMATICA").setValue(propria ? propria->amostra_automatica : TVariant::null());
    param("DATA_SEPARACAO_AMOSTRA").setValue(propria ? propria->data_separacao_amostra : TVariant::null());
    param("USER_SEPARACAO_AMOSTRA").setValue(propria ? propria->user_separacao_amostra : TVariant::null());
    // A sample that was collected stays a sample; it was counted when it was chosen.
    const bool amostraColetada = permanece && propria->amostra == kAmostra;
    param("AMOSTRA").setAsString(amostraColetada ? kAmostra : QStringLiteral("N"));
    int amostrasDepois = lote->qtd_amostras;
    if (destino.utiliza_coleta_lote && !amostraColetada) {
        switch (AvaliarAmostra(destino, sequencia, produzidoAntes, media, lote->peso_limite_lote, amostrasAutomaticas)) {
        case TAmostragem::Amostra:
            param("AMOSTRA").setAsString(kAmostra);
            param("AMOSTRA_AUTOMATICA").setAsFloat(1);
            param("DATA_SEPARACAO_AMOSTRA").setAsDateTime(DataServidor());
            param("USER_SEPARACAO_AMOSTRA").setAsString(RetornaUsuarioBanco());
            ++amostrasDepois;
            DefinirErro(TextosErro::ERROR_0020);
            break;
        case TAmostragem::SemColeta:
            DefinirErro(TextosErro::ERROR_0018);
            break;
        case TAmostragem::Nenhuma:
            break;
        }
    }
    // A box that stays in its lot keeps its place there, last label or not.
    const bool ultimaEtiqueta = permanece
        ? propria->ultima_etiqueta_lote
        : UltimaEtiquetaLote(destino, produzidoAntes, produzidoDepois, media, lote->peso_limite_lote, amostrasDepois,
                             lote->total_amostras);
    param("ULTIMA_ETIQUETA_LOTE").setAsFloat(ultimaEtiqueta ? 1 : 0);
    param("ID_PRE_ETIQUETA").setAsFloat(idPreEtiqueta);
    altera.ExecSQL();
}
