#include "ImpressaoCanal.h"

#include "CanaisPorta.h"
#include "CanalImpressoraTexto.h"
#include "EImpressora.h"
#include "SituacaoImpressora.h"

#include <QtGlobal>

namespace {

QString mensagem(EtapaCanal etapa, const QString& porta)
{
    switch (etapa) {
    case EtapaCanal::Abertura:
        return QStringLiteral("Problemas ao abrir a porta ") + porta + QStringLiteral(" da impressora !");
    case EtapaCanal::Escrita:
        return QStringLiteral("Problemas ao enviar dados para a impressora !");
    case EtapaCanal::Fechamento:
        return QStringLiteral("Problemas ao fechar a conexão com a impressora !");
    case EtapaCanal::Selecao:
        break;
    }
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !");
}

[[noreturn]] void falhar(const EFalhaCanal& falha, const QString& porta)
{
    qWarning("impressora %s: %s", qUtf8Printable(porta), qUtf8Printable(falha.detalhe()));
    SituacaoImpressora::Falhou(porta, falha.detalhe());
    throw EImpressora(mensagem(falha.etapa(), porta));
}

std::unique_ptr<CanalImpressora> canalDaPorta(const QString& porta, CodificacaoCanal codificacao)
{
    if (porta == u"TSPRN" || (codificacao == CodificacaoCanal::Ansi && porta == u"PRN"))
        return std::make_unique<CanalImpressoraTexto>();
    return CriarCanalPorta(porta, codificacao);
}

void imprimir(CanalImpressora& canal, const QString& texto, const QString& porta)
{
    try {
        canal.abrir();
    } catch (const EFalhaCanal& falha) {
        falhar(falha, porta);
    }
    try {
        canal.escrever(texto + QStringLiteral("\r\n"));
    } catch (const EFalhaCanal& falha) {
        try {
            canal.fechar();
        } catch (const EFalhaCanal&) {
            // The write already failed; that is what the operator needs to know.
        }
        falhar(falha, porta);
    }
    try {
        canal.fechar();
    } catch (const EFalhaCanal& falha) {
        falhar(falha, porta);
    }
    SituacaoImpressora::Impressa(porta);
}

} // namespace

void ImprimirNaPorta(const QString& texto, const QString& porta, CodificacaoCanal codificacao)
{
    std::unique_ptr<CanalImpressora> canal;
    try {
        canal = canalDaPorta(porta, codificacao);
    } catch (const EFalhaCanal& falha) {
        falhar(falha, porta);
    }
    imprimir(*canal, texto, porta);
}
