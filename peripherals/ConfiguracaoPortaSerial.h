#pragma once
// Serial settings taken from the peripheral parameters: the scale's fields for the scale port,
// the reader's fields for the reader port. A baud rate the device does not accept, or data bits
// other than 5 to 8, leave the port's setting as it was; stop bits other than exactly 1 or 1.5
// (0 from an empty column included) are two.
#include "TParametrizacaoPeriferico.h"

class TPortaSerial;

void AplicarConfiguracaoBalanca(TPortaSerial& porta, const TParametrizacaoPeriferico& parametro);
void AplicarConfiguracaoLeitor(TPortaSerial& porta, const TParametrizacaoPeriferico& parametro);
