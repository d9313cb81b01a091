#pragma once
#include <QByteArray>
#include <QString>

// Text from hexadecimal digits of UTF-16 little-endian code units ("4800690021" gives "Hi").
// Decoding stops at the first pair that is not two hexadecimal digits; a trailing odd byte is
// dropped.
QString HexParaTexto(const QByteArray& hexa);
