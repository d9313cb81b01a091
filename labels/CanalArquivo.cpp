#include "CanalArquivo.h"

#include "CodificacaoTextoCanal.h"

CanalArquivo::CanalArquivo(const QString& caminho, CodificacaoCanal codificacao)
    : arquivo_(caminho), codificacao_(codificacao)
{
}

void CanalArquivo::abrir()
{
    if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFalhaCanal(EtapaCanal::Abertura,
                          QStringLiteral("%1: %2").arg(arquivo_.fileName(), arquivo_.errorString()));
}

void CanalArquivo::escrever(const QString& texto)
{
    if (!arquivo_.isOpen())
        throw EFalhaCanal(EtapaCanal::Escrita, QStringLiteral("%1: não está aberto").arg(arquivo_.fileName()));
    const QByteArray bytes = CodificarTextoCanal(texto, codificacao_);
    if (arquivo_.write(bytes) != bytes.size())
        throw EFalhaCanal(EtapaCanal::Escrita,
                          QStringLiteral("%1: %2").arg(arquivo_.fileName(), arquivo_.errorString()));
}

void CanalArquivo::fechar()
{
    if (!arquivo_.isOpen())
        return;
    arquivo_.unsetError();
    // close flushes and keeps the error of the flush or of the close itself.
    arquivo_.close();
    if (arquivo_.error() != QFileDevice::NoError)
        throw EFalhaCanal(EtapaCanal::Fechamento,
                          QStringLiteral("%1: %2").arg(arquivo_.fileName(), arquivo_.errorString()));
}
