#include "TParametrizacaoPeriferico.h"

TParidadePeriferico ParidadeDoTexto(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString& texto)
{
    const QString t = texto.toUpper();
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    return cfNenhum;
}

std::uint16_t PortaRedeBalanca(const TParametrizacaoPeriferico& parametro)
{
    return static_cast<std::uint16_t>(parametro.balancaIpPorta);
}
