#include "TextoCodePage.h"

#include <QList>

#include <algorithm>
#include <array>

namespace {

// Written out rather than left to QStringEncoder, whose converter puts SUB (0x1A) for a character
// the code page lacks and exists only where Qt was built with ICU.
// The characters of bytes 0x80 to 0x9F; every other byte is the Latin-1 character of its value.
constexpr std::array<char16_t, 32> kFaixaWindows{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char kSemEquivalente = '?';

char byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    const auto achado = std::find(kFaixaWindows.begin(), kFaixaWindows.end(), c);
    return achado == kFaixaWindows.end() ? kSemEquivalente : static_cast<char>(0x80 + (achado - kFaixaWindows.begin()));
}

} // namespace

QByteArray ParaCodePage(const QString& texto)
{
    // By code points, so a surrogate pair is one character.
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const char32_t c : texto.toUcs4())
        bytes.append(byteDe(c));
    return bytes;
}

QString DeCodePage(const QByteArray& bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        texto.append(byte >= 0x80 && byte < 0xA0 ? QChar(kFaixaWindows[byte - 0x80]) : QChar(byte));
    }
    return texto;
}
