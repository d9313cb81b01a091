#pragma once
// A network printer's address as a port value holds it: "tcp://host:port", the scheme in any
// case, an IPv6 host in brackets ("tcp://[fd00::5]:9100").
#include <QString>

#include <cstdint>

struct EnderecoRede {
    QString host;
    std::uint16_t porta;
};

bool TemEsquemaTcp(const QString& porta);

// Throws EFalhaCanal (Abertura) saying what is wrong: no tcp:// scheme, an empty host, no port,
// a port that is not a number from 1 to 65535.
EnderecoRede InterpretarEnderecoRede(const QString& porta);
