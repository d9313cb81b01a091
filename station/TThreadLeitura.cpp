#include "TThreadLeitura.h"

#include "ConsultasEntrada.h"
#include "ConsultasEstacao.h"
#include "ConsultasEtiqueta.h"
#include "ConsultasLote.h"
#include "ConsultasOrdem.h"
#include "ConsultasPeso.h"
#include "DateFormat.h"
#include "DateTime.h"
#include "ParametrosOpcionais.h"
#include "PecasDisponiveis.h"
#include "RotinasAuxiliares.h"
#include "RotinasBalanca.h"
#include "TF_ProducaoAutomatizada.h"
#include "TClienteSocket.h"
#include "TPortaSerial.h"
#include "TSeparadorPacotes.h"
#include "TServidorEsteira.h"
#include "TReconexaoDispositivo.h"
#include "TTransacaoBanco.h"
#include "TextoNaColuna.h"
#include "TextoPeriferico.h"
#include "TextosErro.h"

#include <QFile>
#include <QMetaObject>
#include <QTextStream>

namespace {
const QString kDataBase = QStringLiteral("Data_Base");

std::unique_ptr<TQuery> novaConsulta(const QStringList& texto)
{
    auto q = std::make_unique<TQuery>(kDataBase);
    q->SQL() = texto;
    return q;
}

// Positions count from 1, as in the reading string's layout.
QString trecho(const QString& s, int inicio, int tamanho = -1)
{
    return s.mid(inicio - 1, tamanho);
}

// The audit row's text columns that a device's text reaches (their VARCHAR2 sizes): the reading
// itself, and the error texts that quote it. A longer text would lose the row.
constexpr qsizetype kTamanhoStringPlc = 200;
constexpr qsizetype kTamanhoMensagemErro = 4000;

// A pre-label set aside as a sample and not collected yet (its AMOSTRA and DATA_COLETA_AMOSTRA).
bool AmostraPendente(TQuery& preEtiqueta)
{
    return preEtiqueta.FieldByName(QStringLiteral("AMOSTRA")).AsString() == QStringLiteral("S")
        && preEtiqueta.FieldByName(QStringLiteral("DATA_COLETA_AMOSTRA")).IsNull();
}
} // namespace

std::optional<qlonglong> TThreadLeitura::NumeroDoTexto(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

TThreadLeitura::TThreadLeitura(TF_ProducaoAutomatizada& janela, bool)
    : janela_(janela)
    , linhaJanela_(janela.LinhaAtual())
    , nomeEstacao_(janela.NomeEstacao())
{
    const TLinhaEstacao& linha = linhaJanela_;
    vEsteira = linha.fornecedor;
    if (linha.imprimeEtiquetaErro.isNull() || linha.imprimeEtiquetaErro.isEmpty())
        throw EThreadLeitura(QStringLiteral(
            "A linha de produção \"%1\" não tem definido se imprime etiqueta de erro. Por favor verifique.")
                                 .arg(linha.descricao));
    vImprimiEtiquetaErro = linha.imprimeEtiquetaErro.toInt();
    PrepararConsultas();
    if (vEsteira == QStringLiteral("Asuan"))
        ConfigurarPlc();
    else
        abandonada_ = !VerificarPerifericos();
    if (!abandonada_)
        VigiarDispositivos();
}

TThreadLeitura::~TThreadLeitura()
{
    FecharLinks();
    for (const QPointer<QObject>& o : FListaDeBalanca)
        delete o.data();
    delete DataPacketLeitor.data();
    delete DataPacketBalanca.data();
    delete ComPortLeitor.data();
    delete ssClientBalanca.data();
}

void TThreadLeitura::PrepararConsultas()
{
    Q_Balanca = novaConsulta(ConsultasEstacao::Balanca());
    Q_ListaBalanca = novaConsulta(ConsultasEstacao::ListaBalanca());
    Q_LinhaProducao = novaConsulta(ConsultasEstacao::LinhaProducao());
    Q_CaixaUtilizada = novaConsulta(ConsultasEstacao::CaixaUtilizada());
    Q_PreEtiquetaLida = novaConsulta(ConsultasEstacao::PreEtiqueta());
    Q_InsereProducao_Automatica = novaConsulta(ConsultasEstacao::InsereProducaoAutomatica());
    Q_Aux = novaConsulta({});
    Q_OrdemProducaoDefault = novaConsulta(ConsultasOrdem::OrdemProducaoDefault());
    Q_Prioridade_OP = novaConsulta(ConsultasOrdem::PrioridadeOP());
    Q_OrdemProducao = novaConsulta(ConsultasOrdem::OrdemProducao());
    Q_DetalhesProduto = novaConsulta(ConsultasOrdem::DetalhesProduto());
    Q_SituacaoItem = novaConsulta(ConsultasOrdem::SituacaoItem());
    Q_DestinoControlePeca = novaConsulta(ConsultasOrdem::DestinoControlePeca());
    Q_Tara = novaConsulta(ConsultasPeso::Tara());
    Q_ValidarEtiqueta = novaConsulta(ConsultaPecasDisponiveis());
    Q_InsereLoteEntrada = novaConsulta(ConsultasEntrada::InsereLoteEntrada());
    Q_Layout_Ordem = novaConsulta(ConsultasEtiqueta::LayoutOrdem());
    Q_Layout = novaConsulta(ConsultasEtiqueta::Layout());
    Q_DestinoOP = novaConsulta(ConsultasLote::DestinoOP());
    Q_LoteSeparacao = novaConsulta(ConsultasLote::LoteSeparacao());
    Q_PreEtiquetaQtdAmostra = novaConsulta(ConsultasLote::PreEtiquetaQtdAmostra());
    Q_InsereLoteSeparacao = novaConsulta(ConsultasLote::InsereLoteSeparacao());
    Q_PreEtiqueta = novaConsulta(ConsultasLote::PreEtiqueta());
    Q_AlteraPreEtiqueta = novaConsulta(ConsultasLote::AlteraPreEtiqueta());
    Q_BuscaOPAtiva = novaConsulta(ConsultasLote::BuscaOPAtiva());
    Q_ParametrosPLC = novaConsulta(ConsultasEstacao::ParametrosPLC());
    Q_PreEtiquetaAlfa = novaConsulta(ConsultasEstacao::PreEtiquetaAlfa());
    Q_PreEtiquetaBloqueada = novaConsulta(ConsultasEstacao::PreEtiquetaBloqueada());
}

void TThreadLeitura::LiberarConsultas()
{
    for (auto* q : {&Q_Balanca, &Q_ListaBalanca, &Q_LinhaProducao, &Q_CaixaUtilizada, &Q_PreEtiquetaLida,
                    &Q_InsereProducao_Automatica, &Q_Aux, &Q_OrdemProducaoDefault, &Q_Prioridade_OP, &Q_OrdemProducao,
                    &Q_DetalhesProduto, &Q_SituacaoItem, &Q_DestinoControlePeca, &Q_Tara, &Q_ValidarEtiqueta, &Q_InsereLoteEntrada,
                    &Q_Layout_Ordem, &Q_Layout, &Q_DestinoOP, &Q_LoteSeparacao, &Q_PreEtiquetaQtdAmostra,
                    &Q_InsereLoteSeparacao, &Q_PreEtiqueta, &Q_AlteraPreEtiqueta, &Q_BuscaOPAtiva, &Q_ParametrosPLC, &Q_PreEtiquetaAlfa,
                    &Q_PreEtiquetaBloqueada})
        q->reset();
}

void TThreadLeitura::ZeraVariaveisThread()
{
    janela_.vRetornos.Gravar(TFontePeriferico::ComPortLeitor, {});
    janela_.vRetornos.Gravar(TFontePeriferico::ComPortBalanca, {});
    for (QString* s : {&vERRO, &FCodigoProduto, &FNumeroCaixa, &FTemperatura, &FTipoLinha, &FPecas, &FPeso, &FPesoUN,
                       &FSequencialProduto, &FRetorno, &numero_op})
        s->clear();
    layout_padrao = true;
    data_producao = data_Validade = data_abate = TVariant::null();
    vIdLoteEntrada = vPesoPadraoReal = vIdProcesso = 0;
    vQuantidadePecas = 0;
    parametro_lote = p_data = data_impressa = TVariant::null();
    for (QString* s : {&operacao_lote, &numero_lote, &sexo})
        s->clear();
    peso_minimo = peso_maximo = peca_minima = peca_maxima = 0;
    utilizaControlePC = false;
    tara = {};
}

void TThreadLeitura::Monitorar(const QString& mensagem)
{
    QMetaObject::invokeMethod(&janela_, [j = &janela_, mensagem] { j->Monitoragem(mensagem); }, Qt::QueuedConnection);
}

void TThreadLeitura::Aguardando()
{
    link_->Pronto(true, [this] { return isInterruptionRequested(); });
    // The Asuan station says so on its PLC's ready tag alone.
    if (vEsteira == QStringLiteral("Asuan"))
        return;
    const QString texto = vEsteira == QStringLiteral("Aplipack")
        ? QStringLiteral("ERP Disponível - Aguardando Retorno Server Aplipack...")
        : QStringLiteral("ERP Disponível - Aguardando...");
    QMetaObject::invokeMethod(&janela_, [j = &janela_, texto] { j->DefinirStatus(texto); }, Qt::QueuedConnection);
}

void TThreadLeitura::Sincronizar()
{
    link_->Pronto(false, [this] { return isInterruptionRequested(); });
    if (vEsteira == QStringLiteral("Asuan"))
        return;
    const QString texto = vEsteira == QStringLiteral("Aplipack") ? QStringLiteral("Executando Processo...")
                                                                 : QStringLiteral("Lendo Peso...");
    QMetaObject::invokeMethod(&janela_, [j = &janela_, texto] { j->DefinirStatus(texto); }, Qt::QueuedConnection);
}

void TThreadLeitura::ExecutaBotaoAtualizar()
{
    QMetaObject::invokeMethod(&janela_, [j = &janela_] { j->btnatualizarClick(); }, Qt::QueuedConnection);
}

void TThreadLeitura::DefinirErro(const QString& erro)
{
    if (vERRO.isEmpty())
        vERRO = erro;
}

void TThreadLeitura::run()
{
    Monitorar(QStringLiteral("Inicio do Execute "));
    Monitorar(QStringLiteral("Passo DTR = 1 "));
    Aguardando();
    Monitorar(QStringLiteral("Inicia While"));
    try {
        while (!isInterruptionRequested() && !encerrarAposCaixa_) {
            Monitorar(QStringLiteral("Inicia ZeraVariaveisThread"));
            ZeraVariaveisThread();
            const QString leitura = ObterLeitura();
            if (!leitura.isEmpty())
                ProcessarCaixa();
            if (!vERRO.isEmpty())
                CaminhoErro();
        }
    } catch (const std::exception& e) {
        ErroInesperado(QString::fromUtf8(e.what()));
    }
    FimTrabalho();
    trabalhoEncerrado_ = true;
}

void TThreadLeitura::ProcessarCaixa()
{
    Monitorar(QStringLiteral("Valor Retorno GetValue(PLC) valido: ") + FRetorno);
    Monitorar(QStringLiteral("Passo DTR = 0 "));
    Sincronizar();
    if (vERRO.isEmpty()) {
        // A product code that is no number was misread: the label was not read.
        const std::optional<qlonglong> codigo = NumeroDoTexto(trecho(FRetorno, 1, 9));
        FCodigoProduto = codigo ? QString::number(*codigo) : QString();
        if (FCodigoProduto.isEmpty() || FCodigoProduto == QStringLiteral("0"))
            DefinirErro(TextosErro::ERROR_0001);
    }
    if (vERRO.isEmpty()) {
        FNumeroCaixa = trecho(FRetorno, 10, 10);
        if (FNumeroCaixa.isEmpty() || FNumeroCaixa == QStringLiteral("0000000000"))
            DefinirErro(TextosErro::ERROR_0001);
    }
    // An id that is no number belongs to no box.
    const std::optional<qlonglong> idPreEtiqueta = vERRO.isEmpty() ? NumeroDoTexto(FNumeroCaixa) : std::nullopt;
    if (vERRO.isEmpty() && !idPreEtiqueta)
        DefinirErro(TextosErro::ERROR_0004);
    if (vERRO.isEmpty() && CaixaUtilizada(static_cast<double>(*idPreEtiqueta)))
        DefinirErro(TextosErro::ERROR_0005);
    if (vERRO.isEmpty())
        LerPreEtiqueta(*idPreEtiqueta);
    if (vERRO.isEmpty())
        LerPesoEPecas();
    if (vERRO.isEmpty())
        PrepararOperacao();
    if (vERRO.isEmpty())
        ValidarItemOrdem(FCodigoProduto);
    if (vERRO.isEmpty())
        ValidarPecas();
    if (vERRO.isEmpty())
        ValidarPeso();
    if (vERRO.isEmpty())
        ValidarControlePecas();
    if (vERRO.isEmpty())
        SepararLote();
    if (vERRO.isEmpty())
        RegistrarProducaoCaixa();
}

bool TThreadLeitura::CaixaUtilizada(double idPreEtiqueta)
{
    TQuery& q = *Q_CaixaUtilizada;
    q.Close();
    q.ParamByName(QStringLiteral("id_pre_etiqueta")).setAsFloat(idPreEtiqueta);
    q.Open();
    const bool utilizada = !q.IsEmpty();
    q.Close();
    return utilizada;
}

void TThreadLeitura::LerPreEtiqueta(qlonglong idPreEtiqueta)
{
    Q_PreEtiquetaLida->Close();
    Q_PreEtiquetaLida->ParamByName(QStringLiteral("id_pre_etiqueta")).setAsFloat(static_cast<double>(idPreEtiqueta));
    Q_PreEtiquetaLida->Open();
    if (Q_PreEtiquetaLida->IsEmpty()) {
        DefinirErro(TextosErro::ERROR_0004);
        Q_PreEtiquetaLida->Close();
        return;
    }
    vLinhaProducao = Q_PreEtiquetaLida->FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger();
    codigo_empresa_linha = Q_PreEtiquetaLida->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    const bool amostraPendente = AmostraPendente(*Q_PreEtiquetaLida);
    Q_PreEtiquetaLida->Close();
    Q_LinhaProducao->Close();
    Q_LinhaProducao->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
    Q_LinhaProducao->Open();
    if (Q_LinhaProducao->IsEmpty())
        DefinirErro(TextosErro::ERROR_0014);
    else
        vImprimiEtiquetaErro = Q_LinhaProducao->FieldByName(QStringLiteral("IMPRIME_ETIQUETA_ERRO")).AsInteger();
    if (amostraPendente)
        vERRO = TextosErro::ERROR_0018;
}

bool TThreadLeitura::CaixaAindaLivre()
{
    // The lock comes first: on a server database the statements after it see what a station that
    // held it before has committed. The embedded database's transaction has its write lock already.
    const double idPreEtiqueta = FNumeroCaixa.toDouble();
    TQuery& q = *Q_PreEtiquetaBloqueada;
    q.Close();
    q.ParamByName(QStringLiteral("id_pre_etiqueta")).setAsFloat(idPreEtiqueta);
    q.Open();
    const bool amostraPendente = !q.IsEmpty() && AmostraPendente(q);
    q.Close();
    if (CaixaUtilizada(idPreEtiqueta))
        DefinirErro(TextosErro::ERROR_0005);
    else if (amostraPendente)
        DefinirErro(TextosErro::ERROR_0018);
    return vERRO.isEmpty();
}

void TThreadLeitura::LerPesoEPecas()
{
    FTemperatura = trecho(FRetorno, 20, 1);
    FTipoLinha = trecho(FRetorno, 21, 1);
    FPeso = trecho(FRetorno, 26);
    FPeso.remove(FPeso.indexOf(u'g'), FPeso.contains(u'g') ? 1 : 0);
    // The acquisition wrote the grams in the station's number format: a scale with more than
    // three decimals gives a fraction, with the process's decimal separator.
    Peso_Gravar = TextoParaNumero(FPeso.trimmed(), 0) / 1000.0;
    if (Peso_Gravar <= 0)
        DefinirErro(TextosErro::ERROR_0002);
    if (vERRO.isEmpty()) {
        FPecas = trecho(FRetorno, 23, 2);
        if (vEsteira == QStringLiteral("Asuan") && (FPecas.isEmpty() || FPecas == QStringLiteral("00")))
            DefinirErro(TextosErro::ERROR_0010);
        // Pieces that are no number were misread with the label.
        const std::optional<qlonglong> pecas = NumeroDoTexto(FPecas);
        if (pecas)
            vQuantidadePecas = *pecas;
        else
            DefinirErro(TextosErro::ERROR_0001);
    }
}

void TThreadLeitura::PrepararOperacao()
{
    Operacao = v_origem = Q_LinhaProducao->FieldByName(QStringLiteral("TIPO_PROCESSO")).AsString();
    if (Operacao == QStringLiteral("D"))
        Origem = QStringLiteral("P");
    else if (QStringList{QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("I"), QStringLiteral("T")}.contains(Operacao))
        Origem = Operacao;
    producao = reprocessa = reimpressao = false;
    if (utiliza_rendimento.isEmpty() || utiliza_rendimento.isNull()) {
        const TVariant valor = RetornaConfiguracao(QStringLiteral("utiliza_rendimento"));
        utiliza_rendimento = valor.isNull() ? TVariant(0) : valor;
    }
}

void TThreadLeitura::ValidarPecas()
{
    const auto pecas = static_cast<double>(vQuantidadePecas);
    if (pecas < peca_minima)
        DefinirErro(TextosErro::ERROR_0011);
    else if (pecas > peca_maxima)
        DefinirErro(TextosErro::ERROR_0012);
}

void TThreadLeitura::ValidarPeso()
{
    TQuery& detalhes = *Q_DetalhesProduto;
    TPesoPadrao padrao;
    padrao.permite_peso_padrao = detalhes.FieldByName(QStringLiteral("PERMITE_PESO_PADRAO")).AsFloat();
    padrao.tipo_peso_padrao = detalhes.FieldByName(QStringLiteral("TIPO_PESO_PADRAO")).AsString();
    padrao.peso_liquido = detalhes.FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat();
    padrao.variacao_peso_padrao_minimo = detalhes.FieldByName(QStringLiteral("VARIACAO_PESO_PADRAO_MINIMO")).AsFloat();
    padrao.variacao_peso_padrao_maximo = detalhes.FieldByName(QStringLiteral("VARIACAO_PESO_PADRAO_MAXIMO")).AsFloat();
    const TResultadoPeso resultado = AplicarRegrasPeso(Peso_Gravar, tara.p_tara, padrao, peso_minimo, peso_maximo);
    Peso_Gravar = resultado.Peso_Gravar;
    vPesoPadraoReal = resultado.vPesoPadraoReal;
    if (!resultado.erro.isEmpty())
        DefinirErro(resultado.erro);
}

void TThreadLeitura::ValidarControlePecas()
{
    const QString codigo = FCodigoProduto.trimmed();
    if (codigo.isEmpty() || !utilizaControlePC)
        return;
    Q_ValidarEtiqueta->Close();
    Q_ValidarEtiqueta->ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo);
    Q_ValidarEtiqueta->ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
        .setAsFloat(Q_DetalhesProduto->FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsFloat());
    Q_ValidarEtiqueta->Open();
    if (static_cast<double>(vQuantidadePecas) > Q_ValidarEtiqueta->FieldByName(QStringLiteral("QUANTIDADE_PC_RESTANTE")).AsFloat())
        DefinirErro(TextosErro::ERROR_0017);
    Q_ValidarEtiqueta->Close();
}

void TThreadLeitura::InserirAuditoria(double id, const QString& mensagem, bool comPreEtiqueta, std::optional<int> linha)
{
    TQuery& q = *Q_InsereProducao_Automatica;
    q.ParamByName(QStringLiteral("id_producao_automatica")).setAsFloat(id);
    definirNumeroOuNulo(q.ParamByName(QStringLiteral("id_linha_producao")), linha.value_or(vLinhaProducao));
    q.ParamByName(QStringLiteral("string_plc")).setAsString(TextoNaColuna(FRetorno, kTamanhoStringPlc));
    definirNumeroOuNulo(q.ParamByName(QStringLiteral("id_lote_entrada")), vIdLoteEntrada);
    definirOuNulo(q.ParamByName(QStringLiteral("id_tabela_pcp")), TVariant(numero_op));
    q.ParamByName(QStringLiteral("mensagem_erro")).setAsString(TextoNaColuna(mensagem, kTamanhoMensagemErro));
    bool ok = false;
    const qlonglong idPreEtiqueta = FNumeroCaixa.trimmed().toLongLong(&ok);
    definirOuNulo(q.ParamByName(QStringLiteral("id_pre_etiqueta")),
                  comPreEtiqueta && ok ? TVariant(QString::number(idPreEtiqueta)) : TVariant::null());
    const bool semData = data_producao.isNull() || data_producao.isEmpty();
    definirOuNulo(q.ParamByName(QStringLiteral("data_producao")),
                  semData ? TVariant::null()
                          : TVariant(formatDateTime(QStringLiteral("dd/mm/yyyy"), data_producao.toDouble())));
    q.ExecSQL();
}

double TThreadLeitura::LayoutEtiquetaErro() const
{
    return Q_LinhaProducao->FieldByName(QStringLiteral("ID_LAYOUT_PRE_ETQ_ERRO")).AsFloat();
}

void TThreadLeitura::CaminhoErro()
{
    const double id = ProximoSequencial(QStringLiteral("orbis_pcp.sq_producao_automatica"));
    InserirAuditoria(id, vERRO, !vERRO.startsWith(QStringLiteral("ERROR_0004")));
    // Committed before the label: the label job reads the row on its own thread.
    ConfirmarTransacaoCaixa();
    if (vImprimiEtiquetaErro == 1)
        janela_.ImpressaoErro(1, idioma_padrao, QString::number(id, 'f', 0));
    link_->Responder(QStringLiteral("400: ") + vERRO);
    Aguardando();
    ExecutaBotaoAtualizar();
}

void TThreadLeitura::ErroInesperado(const QString& erro)
{
    // Nothing the box wrote stays: its lot and pre-label go back with it.
    transacaoCaixa_.reset();
    janela_.vErroThread = true;
    // The row tells the operator what stopped the station: the box's error when it had one, and
    // the failure itself.
    const QString mensagem = vERRO.isEmpty() ? erro : vERRO + QStringLiteral(" - ") + erro;
    try {
        const double id = ProximoSequencial(QStringLiteral("orbis_pcp.sq_producao_automatica"));
        InserirAuditoria(id, mensagem, true);
    } catch (const std::exception&) {
        // The database itself is failing: the row cannot be written, the station still stops.
    }
    ExecutaBotaoAtualizar();
}

void TThreadLeitura::FimTrabalho()
{
    pesagemAtiva = false;
    FecharLinks();
    LiberarConsultas();
    requestInterruption();
    const QString arquivo = DiretorioTemporario() + QStringLiteral("logEsteira")
        + formatDateTime(QStringLiteral("ddmmyyyy_hhnnss"), currentDateTime()) + QStringLiteral(".doc");
    QStringList linhas;
    QMetaObject::invokeMethod(&janela_, [&] { linhas = janela_.LinhasMonitor(); }, Qt::BlockingQueuedConnection);
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&f);
        for (const QString& l : linhas)
            out << l << '\n';
    }
}

void TThreadLeitura::FecharLinks()
{
    for (const QPointer<TReconexaoDispositivo>& reconexao : reconexoes_)
        if (reconexao)
            reconexao->Parar();
    if (link_)
        link_->Fechar();
    for (QObject* d : {static_cast<QObject*>(ComPortLeitor.data()), static_cast<QObject*>(ComPortBalanca.data()),
                       static_cast<QObject*>(ssClientBalanca.data())})
        if (d)
            FecharDispositivo(d);
}

void TThreadLeitura::SinalizarParada()
{
    if (link_)
        link_->Pronto(false, [] { return true; });
}

void TThreadLeitura::DesconectarThread()
{
    pesagemAtiva = false;
    FecharLinks();
}
