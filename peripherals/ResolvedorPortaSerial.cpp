#include "ResolvedorPortaSerial.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

#include <optional>

namespace {

const char* const variavelMapeamento = "PA_SERIAL_PORTS";
const char* const variavelArquivo = "PA_SERIAL_PORTS_FILE";
const QString secaoArquivo = QStringLiteral("PortasSeriais");

bool mesmoNome(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<QString> doAmbiente(const QString& nome)
{
    const QString lista = qEnvironmentVariable(variavelMapeamento);
    static const QRegularExpression separadores(QStringLiteral("[;\\n]"));
    for (const QString& entrada : lista.split(separadores, Qt::SkipEmptyParts)) {
        const qsizetype igual = entrada.indexOf(u'=');
        const QString chave = entrada.left(igual).trimmed();
        const QString dispositivo = entrada.mid(igual + 1).trimmed();
        if (igual < 0 || chave.isEmpty() || dispositivo.isEmpty()) {
            if (!entrada.trimmed().isEmpty())
                qWarning().noquote() << variavelMapeamento << ": entrada ignorada, esperado NOME=dispositivo:"
                                     << entrada;
            continue;
        }
        if (mesmoNome(chave, nome))
            return dispositivo;
    }
    return std::nullopt;
}

std::optional<QString> doArquivo(const QString& nome)
{
    const QString arquivo = qEnvironmentVariable(variavelArquivo);
    if (arquivo.isEmpty())
        return std::nullopt;
    if (!QFileInfo(arquivo).isFile()) {
        qWarning().noquote() << variavelArquivo << ": arquivo não encontrado:" << arquivo;
        return std::nullopt;
    }
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(secaoArquivo);
    for (const QString& chave : ini.childKeys()) {
        if (!mesmoNome(chave, nome))
            continue;
        const QString dispositivo = ini.value(chave).toString().trimmed();
        if (!dispositivo.isEmpty())
            return dispositivo;
    }
    return std::nullopt;
}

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
    if (auto dispositivo = doAmbiente(nome))
        return *dispositivo;
    if (auto dispositivo = doArquivo(nome))
        return *dispositivo;
    if (auto dispositivo = padrao(nome))
        return *dispositivo;
    return nome;
}
