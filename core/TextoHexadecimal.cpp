#include "TextoHexadecimal.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString HexParaTexto(const QByteArray& hexa)
{
    QByteArray bytes;
    const qsizetype pairs = hexa.size() / 2;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexDigit(hexa[2 * i]);
        const int low = hexDigit(hexa[2 * i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.append(char(high * 16 + low));
    }
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return text;
}
