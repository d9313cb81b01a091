#include "ResolvedorPortaImpressora.h"

#include "MapeamentoPortas.h"
#include "ResolvedorPortaSerial.h"

#include <QRegularExpression>

#include <optional>

namespace {

std::optional<QString> padraoLpt(const QString& porta)
{
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lpt.match(porta.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
#ifdef Q_OS_WIN
    return porta.trimmed();
#else
    bool ok = false;
    const qulonglong numero = m.captured(1).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QStringLiteral("/dev/usb/lp%1").arg(numero - 1);
#endif
}

bool portaCom(const QString& porta)
{
    static const QRegularExpression com(QStringLiteral("^COM[1-9][0-9]*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return com.match(porta.trimmed()).hasMatch();
}

} // namespace

QString ResolverPortaImpressora(const QString& porta)
{
    static const FonteMapeamentoPortas fonte{"PA_PRINTER_PORTS", "PA_PRINTER_PORTS_FILE",
                                             QStringLiteral("PortasImpressora")};
    if (auto valor = ProcurarMapeamentoPorta(fonte, porta))
        return *valor;
    if (auto dispositivo = padraoLpt(porta))
        return *dispositivo;
    if (portaCom(porta))
        return ResolverPortaSerial(porta);
    return porta;
}
