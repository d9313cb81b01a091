#include "CanaisPorta.h"

#include "CanalArquivo.h"
#include "CanalRede.h"
#include "EnderecoRede.h"
#include "ResolvedorPortaImpressora.h"

std::unique_ptr<CanalImpressora> CriarCanalPorta(const QString& porta, CodificacaoCanal codificacao)
{
    const QString destino = ResolverPortaImpressora(porta);
    if (TemEsquemaTcp(destino))
        return std::make_unique<CanalRede>(destino, codificacao);
    return std::make_unique<CanalArquivo>(destino, codificacao);
}
