#pragma once
// A ZPL printer's answer to a host status request (~HS): three strings, each STX ... ETX CR LF.
// The first says whether the paper is out (its 2nd field) and whether the printer is paused
// (3rd); the second whether the print head is open (3rd). A printer in any of those states
// cannot print the label it would be sent.
#include <QByteArray>
#include <QString>

#include <optional>

inline const QByteArray kPedidoEstadoImpressora = QByteArrayLiteral("~HS");

struct EstadoImpressora {
    bool semPapel = false;
    bool emPausa = false;
    bool cabecaAberta = false;
};

// Whether the bytes received hold the two strings the states are read from.
bool RespostaEstadoCompleta(const QByteArray& resposta);
// Nothing when the answer is incomplete or not a host status.
std::optional<EstadoImpressora> LerEstadoImpressora(const QByteArray& resposta);
// "sem papel", "em pausa", "com a cabeça aberta", joined by ", "; empty when it can print.
QString ProblemaImpressora(const EstadoImpressora& estado);
