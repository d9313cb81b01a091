#include "ResolvedorPortaSerial.h"

#include "MapeamentoPortas.h"

#include <QRegularExpression>

#include <optional>

namespace {

std::optional<QString> padrao(const QString& nome)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(nome.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
#ifdef Q_OS_WIN
    return nome.trimmed();
#else
    bool ok = false;
    const qulonglong numero = m.captured(1).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
#endif
}

} // namespace

QString ResolverPortaSerial(const QString& nome)
{
    static const FonteMapeamentoPortas fonte{"PA_SERIAL_PORTS", "PA_SERIAL_PORTS_FILE",
                                             QStringLiteral("PortasSeriais")};
    if (auto dispositivo = ProcurarMapeamentoPorta(fonte, nome))
        return *dispositivo;
    if (auto dispositivo = padrao(nome))
        return *dispositivo;
    return nome;
}
