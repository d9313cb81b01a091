#include "EnderecoRede.h"

#include "CanalImpressora.h"

#include <algorithm>

namespace {

const QString esquema = QStringLiteral("tcp://");

[[noreturn]] void malFormado(const QString& porta, const QString& motivo)
{
    throw EFalhaCanal(
        EtapaCanal::Abertura,
        QStringLiteral("endereço de impressora \"%1\": %2 (esperado tcp://host:porta)").arg(porta, motivo));
}

} // namespace

bool TemEsquemaTcp(const QString& porta)
{
    return porta.trimmed().startsWith(esquema, Qt::CaseInsensitive);
}

EnderecoRede InterpretarEnderecoRede(const QString& porta)
{
    if (!TemEsquemaTcp(porta))
        malFormado(porta, QStringLiteral("não começa por tcp://"));
    // Trimmed the same way as in TemEsquemaTcp, so the prefix just recognised is exactly what
    // mid() drops.
    const QString resto = porta.trimmed().mid(esquema.size());

    QString host;
    QString numero;
    if (resto.startsWith(u'[')) {
        const qsizetype fim = resto.indexOf(u']');
        if (fim < 0)
            malFormado(porta, QStringLiteral("falta o ] do host"));
        // In "[fd00::5]:9100" the ] is at index 8, so the host is the 7 characters after the [ and
        // the port starts at index 10.
        host = resto.mid(1, fim - 1);
        if (resto.mid(fim + 1, 1) != QStringLiteral(":"))
            malFormado(porta, QStringLiteral("falta a porta"));
        numero = resto.mid(fim + 2);
    } else {
        const qsizetype doisPontos = resto.lastIndexOf(u':');
        if (doisPontos < 0)
            malFormado(porta, QStringLiteral("falta a porta"));
        host = resto.left(doisPontos);
        numero = resto.mid(doisPontos + 1);
        // An IPv6 host without brackets would leave its own colons in the host.
        if (host.contains(u':'))
            malFormado(porta, QStringLiteral("host IPv6 sem colchetes"));
    }
    if (host.isEmpty())
        malFormado(porta, QStringLiteral("host vazio"));
    if (host.contains(u'/') || host.contains(u' '))
        malFormado(porta, QStringLiteral("host inválido"));
    if (numero.isEmpty())
        malFormado(porta, QStringLiteral("falta a porta"));

    bool ok = false;
    const uint valor = numero.toUInt(&ok);
    // toUInt accepts surrounding spaces and a sign; a port is ASCII digits only.
    const bool soDigitos =
        std::all_of(numero.cbegin(), numero.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !soDigitos || valor < 1 || valor > 65535)
        malFormado(porta, QStringLiteral("porta \"%1\" não é um número de 1 a 65535").arg(numero));
    // The range check above keeps this cast from cutting the value short.
    return {host, static_cast<std::uint16_t>(valor)};
}
