#include "TGeraEtiquetaTesteira.h"

#include "AtualizarLoteAbate.h"
#include "AtualizarPrateleira.h"
#include "GanchosEtiqueta.h"
#include "GerarLoteEntrada.h"
#include "ValidarEtiqueta.h"
#include "ImprimirEtiqueta.h"
#include "NumeroCaixa.h"
#include "TF_MensagemPadrao.h"
#include "TQuery.h"
#include "TravaImpressao.h"
#include "ValorOpcional.h"

#include <QStringList>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// How long the weighing-confirmed panel stays up after a good label.
constexpr auto kConfirmacao = 800ms;
constexpr qint32 kFonteGrande = 20;

// The first copy keeps the caller's number; every further copy is a box of its own.
bool NumerarCopia(const TEtiqueta& e)
{
    if (e.numeroCaixa.toUpper() == u"ISENTO")
        return false;
    if (e.iteracaoEtiquetas > 1)
        return true;
    return e.numeroCaixa.isEmpty() && !e.caixaNumerada;
}

} // namespace

std::shared_ptr<TConclusaoEtiqueta> TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etiqueta, bool etiquetaInterna)
{
    auto conclusao = std::make_shared<TConclusaoEtiqueta>();
    std::unique_ptr<TGeraEtiquetaTesteira> job(new TGeraEtiquetaTesteira(etiqueta, etiquetaInterna, conclusao));
    std::thread([job = std::move(job)] { job->Execute(); }).detach();
    return conclusao;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etiqueta, bool etiquetaInterna,
                                             std::shared_ptr<TConclusaoEtiqueta> conclusao)
    : conclusao_(std::move(conclusao))
{
    trabalho_.etiqueta = etiqueta;
    TEtiqueta& e = trabalho_.etiqueta;
    if (etiquetaInterna) {
        e.etiquetaInterna = true;
        trabalho_.quantidadeEtiquetasInternas = e.qtdEtiquetas;
        e.qtdEtiquetas = 1;
    } else {
        e.Q_ParametrosAdicionais = nullptr;
        e.atualizarQuantidadeEtiquetasInternasImpressas = false;
        e.etiquetaInterna = false;
    }
    const QString banco = e.dataBaseName.trimmed();
    trabalho_.dataBaseNameThread = banco.isEmpty() ? QStringLiteral("data_base") : banco;
    trabalho_.MostrarMensagem = [this](const QString& mensagem, qint32 tamanhoFonte, bool somErro) {
        mensagemSincronizada = mensagem;
        tamanhoFonteMsg = tamanhoFonte;
        disparaSomErro = somErro;
        MostrarMensagem();
    };
}

void TGeraEtiquetaTesteira::Execute()
{
    std::unique_lock<std::mutex> trava(TravaImpressao().mutex, std::defer_lock);
    bool concluido = false;
    try {
        if (!trabalho_.etiqueta.usaSpoolImpressora)
            trava.lock();
        ProduzirCopias();
        concluido = true;
    } catch (const EFimTrabalhoEtiqueta&) {
        // Its message has been shown; the remaining copies are not produced.
    } catch (const std::exception& erro) {
        qWarning("etiqueta: trabalho encerrado: %s", erro.what());
    }
    // A job ended by an error printed nothing more, whatever its last copy had validated.
    conclusao_->etiquetaImpressa =
        concluido && trabalho_.etiqueta.iteracaoEtiquetas > 0 && trabalho_.etiqueta.retornoValidacaoTesteira;
    conclusao_->FprocessoTerminado = true;
}

void TGeraEtiquetaTesteira::ProduzirCopias()
{
    TEtiqueta& e = trabalho_.etiqueta;
    e.iteracaoEtiquetas = 0;
    GanchosEtiqueta::StatusInicial(e);
    if (e.qtdEtiquetas <= 0)
        e.qtdEtiquetas = 1;
    GanchosEtiqueta::IniciarBarra(e);
    for (qint32 copia = 0; copia < e.qtdEtiquetas; ++copia) {
        if (conclusao_->pararSolicitado)
            break;
        ProduzirCopia();
    }
}

void TGeraEtiquetaTesteira::ProduzirCopia()
{
    TEtiqueta& e = trabalho_.etiqueta;
    ++e.iteracaoEtiquetas;
    if (NumerarCopia(e))
        e.numeroCaixa = ObterNumeroCaixa(e.idLinhaProducao, &e.codigoFabricaCodBar);
    validouEtq = true;
    e.retornoValidacaoTesteira = true;
    if (e.validaTesteira)
        validouEtq = ValidarEtiqueta(trabalho_);
    if (validouEtq && e.geraLoteEntrada) {
        e.producao = 1;
        GerarLoteEntrada(trabalho_, validouEtq);
    }
    if (e.atualizaLoteAbate == 1)
        AtualizarLoteAbate(trabalho_, validouEtq);
    if (validouEtq && e.atualizaPrateleira)
        validouEtq = AtualizarPrateleira(trabalho_);
    if (validouEtq && e.imprimeTesteira)
        ImprimirCopia();
    e.retornoValidacaoTesteira = validouEtq;

    GanchosEtiqueta::AvancarBarra(e);
    GanchosEtiqueta::StatusImpresso(e);
    GanchosEtiqueta::AtualizarConsultas(e, [this](const QString& mensagem) {
        trabalho_.MostrarMensagem(mensagem, kFonteGrande, true);
    });
    if (validouEtq && (trabalho_.etiquetaImpressa || !e.imprimeTesteira)) {
        GanchosEtiqueta::Confirmacao(e, true);
        std::this_thread::sleep_for(kConfirmacao);
        GanchosEtiqueta::Confirmacao(e, false);
    } else {
        e.retornoValidacaoTesteira = trabalho_.etiquetaImpressa;
    }
}

void TGeraEtiquetaTesteira::ImprimirCopia()
{
    const TEtiqueta& e = trabalho_.etiqueta;
    if (e.seta2ViaImpressa) {
        MarcarSegundaVia(1);
        TQuery segundaVia(trabalho_.dataBaseNameThread);
        segundaVia.SQL() << QStringLiteral("INSERT INTO ORBIS_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO)")
                         << QStringLiteral("VALUES (:id_lote_entrada, :id_motivo_segunda_via, :estacao)");
        segundaVia.ParamByName(QStringLiteral("id_lote_entrada"))
            .setValue(NuloSeAusente(e.idLoteEntrada));
        segundaVia.ParamByName(QStringLiteral("id_motivo_segunda_via"))
            .setValue(NuloSeAusente(e.idMotivoSegundaVia));
        segundaVia.ParamByName(QStringLiteral("estacao")).setAsString(e.nomeTerminal);
        segundaVia.ExecSQL();
    }
    const bool impressas = ImprimirEtiqueta(trabalho_, false) && ImprimirEtiqueta(trabalho_, true);
    if (!impressas && e.seta2ViaImpressa)
        MarcarSegundaVia(0);
}

void TGeraEtiquetaTesteira::MarcarSegundaVia(int valor)
{
    TQuery marca(trabalho_.dataBaseNameThread);
    marca.SQL() << QStringLiteral("update ORBIS_PCP.lote_entrada set segunda_via = %1 where numero_caixa = :numero_caixa")
                       .arg(valor);
    marca.ParamByName(QStringLiteral("numero_caixa")).setAsString(trabalho_.etiqueta.numeroCaixa);
    marca.ExecSQL();
}

void TGeraEtiquetaTesteira::MostrarMensagem()
{
    ExibeMensagemPadrao(mensagemSincronizada.trimmed(), tamanhoFonteMsg, disparaSomErro);
}
