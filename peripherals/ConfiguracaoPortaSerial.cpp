/*
 * Transfers serial settings from the parameter record to a port object. Each public function
 * gathers its device's fields and table of accepted baud rates into a Configuracao, and aplicar
 * converts and sets them, so scale and reader follow the same rules and differ only in their
 * values.
 */
#include "ConfiguracaoPortaSerial.h"

#include "TPortaSerial.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr std::array taxasBalanca{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                  19200, 38400, 56000, 57600, 115200, 128000, 256000};
constexpr std::array taxasLeitor{2400, 4800, 9600, 14400, 19200, 38400};

struct Configuracao {
    // Refers to the caller's record, so a Configuracao is only for use within the call it is built
    // for.
    const QString& porta;
    std::span<const int> taxasAceitas;
    std::int32_t bitsSegundos;
    std::int32_t bitsDados;
    double bitsParada;
    TParidadePeriferico paridade;
    TControleFluxo controleFluxo;
};

QSerialPort::StopBits bitsParada(double valor)
{
    // Exact comparison works because 1 and 1.5 are represented exactly in binary.
    if (valor == 1)
        return QSerialPort::OneStop;
    if (valor == 1.5)
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

QSerialPort::Parity paridade(TParidadePeriferico valor)
{
    switch (valor) {
    case ppNenhum:
        return QSerialPort::NoParity;
    case ppPar:
        return QSerialPort::EvenParity;
    case ppImpar:
        return QSerialPort::OddParity;
    case ppMarca:
        return QSerialPort::MarkParity;
    // Leaves the switch for the final return, which also covers a value outside the enumeration.
    case ppEspaco:
        break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl controleFluxo(TControleFluxo valor)
{
    switch (valor) {
    case cfHardware:
        return QSerialPort::HardwareControl;
    case cfSoftware:
        return QSerialPort::SoftwareControl;
    case cfNenhum:
        break;
    }
    return QSerialPort::NoFlowControl;
}

void aplicar(TPortaSerial& porta, const Configuracao& c)
{
    porta.setPorta(c.porta);
    // A rate of 115200 is set for a scale but skipped for a reader, whose table ends at 38400.
    if (std::ranges::find(c.taxasAceitas, c.bitsSegundos) != c.taxasAceitas.end())
        porta.setBaudRate(c.bitsSegundos);
    // The enumerators equal the numbers 5 to 8, so this range check makes the cast below valid.
    if (c.bitsDados >= QSerialPort::Data5 && c.bitsDados <= QSerialPort::Data8)
        porta.setDataBits(static_cast<QSerialPort::DataBits>(c.bitsDados));
    porta.setStopBits(bitsParada(c.bitsParada));
    porta.setParity(paridade(c.paridade));
    porta.setFlowControl(controleFluxo(c.controleFluxo));
}

} // namespace

void AplicarConfiguracaoBalanca(TPortaSerial& porta, const TParametrizacaoPeriferico& p)
{
    aplicar(porta, {p.PortaComunicacao, taxasBalanca, p.BitsSegundos, p.BitsDados, p.BitsParada,
                    p.Paridade, p.ControleFluxo});
}

void AplicarConfiguracaoLeitor(TPortaSerial& porta, const TParametrizacaoPeriferico& p)
{
    aplicar(porta, {p.PortaComunicacaoLeitor, taxasLeitor, p.BitsSegundosLeitor, p.BitsDadosLeitor,
                    p.BitsParadaLeitor, p.ParidadeLeitor, p.ControleFluxoLeitor});
}
