// The conveyor controllers' links, set up while the reading thread is built: Aplipack, a
// controller the station connects to, which sends a message per box that the station turns into
// its reading string; Torfresma, a controller that connects to the station, sends the reading
// string itself and hears "200: Transação OK" or "400: " and the error after each box.
#include "TThreadLeitura.h"

#include "ConsultasEstacao.h"
#include "MensagemAplipack.h"
#include "TF_ProducaoAutomatizada.h"
#include "TLinkAplipack.h"
#include "TLinkTorfresma.h"
#include "TF_MensagemPadrao.h"
#include "TextosErro.h"

void TThreadLeitura::ConfigurarEsteira()
{
    TF_ProducaoAutomatizada* janela = &janela_;
    const auto avisar = [](const QString& mensagem) { ExibeMensagemPadrao(mensagem, 0, true); };
    if (vEsteira == QStringLiteral("Aplipack")) {
        auto aplipack = std::make_unique<TLinkAplipack>(
            janela_.vRetornos, janela, [janela](const QString& texto) { janela->ssClientAutomatizacaoRead(texto); },
            [this](const QString& linha) { RelatarDispositivo(linha); }, avisar);
        // The pseudo-line of every line serves the first Aplipack line's controller.
        TQuery& linha = linhaJanela_.id == 0 ? *Q_Aux : *Q_LinhaProducao;
        if (linhaJanela_.id == 0) {
            Q_Aux->Close();
            Q_Aux->SQL() = ConsultasEstacao::ValidaTodasLinhasAplipack();
            Q_Aux->Open();
        }
        aplipack->Abrir(linha.FieldByName(QStringLiteral("HOST_AUTOMATIZACAO")).AsString(),
                        static_cast<quint16>(linha.FieldByName(QStringLiteral("PORT_AUTOMATIZACAO")).AsInteger()));
        link_ = std::move(aplipack);
        return;
    }
    auto torfresma = std::make_unique<TLinkTorfresma>(
        janela_.vRetornos, janela, [janela](const QString& texto) { janela->ssServerAutomatizacaoClientRead(texto); },
        avisar);
    torfresma->Abrir(static_cast<quint16>(Q_LinhaProducao->FieldByName(QStringLiteral("PORT_AUTOMATIZACAO")).AsInteger()));
    link_ = std::move(torfresma);
}

void TThreadLeitura::InterpretarMensagemAplipack()
{
    const TMensagemAplipack aplipackLida = LerMensagemAplipack(FRetorno);
    if (aplipackLida.naoLido) {
        vERRO = TextosErro::ERROR_0023;
        return;
    }
    if (SemPreEtiqueta(aplipackLida)) {
        vERRO = TextosErro::ERROR_0001;
        return;
    }
    qlonglong idPreEtiqueta = 0;
    LerPreEtiquetaAplipack(aplipackLida.idAlfanumerico, idPreEtiqueta);
    // A field that is no number is a misread or cut message: the box is refused as a misread label
    // or weight would be, and the line goes on.
    if (vERRO.isEmpty() && !CodigoProdutoAplipack(aplipackLida))
        vERRO = TextosErro::ERROR_0001;
    if (vERRO.isEmpty() && !PesoAplipack(aplipackLida))
        vERRO = TextosErro::ERROR_0002;
    if (vERRO.isEmpty())
        FRetorno = StringLeituraAplipack(aplipackLida, idPreEtiqueta);
}

void TThreadLeitura::LerPreEtiquetaAplipack(const QString& idAlfanumerico, qlonglong& idPreEtiqueta)
{
    TQuery& q = *Q_PreEtiquetaAlfa;
    q.Close();
    q.ParamByName(QStringLiteral("vIdAlfanumerico")).setAsString(idAlfanumerico);
    q.Open();
    if (q.IsEmpty()) {
        vERRO = TextosErro::ERROR_0004;
        q.Close();
        return;
    }
    idPreEtiqueta = static_cast<qlonglong>(q.FieldByName(QStringLiteral("ID_PRE_ETIQUETA")).AsFloat());
    vLinhaProducao = q.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsInteger();
    q.Close();
    Q_LinhaProducao->Close();
    Q_LinhaProducao->ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(vLinhaProducao);
    Q_LinhaProducao->Open();
    if (Q_LinhaProducao->IsEmpty())
        vERRO = TextosErro::ERROR_0014;
    else
        vImprimiEtiquetaErro = Q_LinhaProducao->FieldByName(QStringLiteral("IMPRIME_ETIQUETA_ERRO")).AsInteger();
}
