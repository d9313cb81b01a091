/*
 * Resolves a port name to its mapped value, trying the environment list and then the INI file.
 * Both lookups compare names through mesmoNome and return nothing for an empty value, so a blank
 * mapping never hides a later source.
 */
#include "MapeamentoPortas.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

namespace {

bool mesmoNome(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<QString> daLista(const FonteMapeamentoPortas& fonte, const QString& nome)
{
    const QString lista = qEnvironmentVariable(fonte.variavelLista);
    static const QRegularExpression separadores(QStringLiteral("[;\\n]"));
    for (const QString& entrada : lista.split(separadores, Qt::SkipEmptyParts)) {
        // Splits at the first "=", so a value may contain more of them. Without one, igual is -1
        // and both parts hold the whole entry, which the check below rejects.
        const qsizetype igual = entrada.indexOf(u'=');
        const QString chave = entrada.left(igual).trimmed();
        const QString valor = entrada.mid(igual + 1).trimmed();
        if (igual < 0 || chave.isEmpty() || valor.isEmpty()) {
            // Blank pieces, such as a space after a final ";", are skipped without a warning.
            if (!entrada.trimmed().isEmpty())
                qWarning().noquote() << fonte.variavelLista << ": entrada ignorada, esperado NOME=dispositivo:"
                                     << entrada;
            continue;
        }
        // The first valid entry wins when a name is repeated.
        if (mesmoNome(chave, nome))
            return valor;
    }
    return std::nullopt;
}

std::optional<QString> doArquivo(const FonteMapeamentoPortas& fonte, const QString& nome)
{
    const QString arquivo = qEnvironmentVariable(fonte.variavelArquivo);
    if (arquivo.isEmpty())
        return std::nullopt;
    if (!QFileInfo(arquivo).isFile()) {
        qWarning().noquote() << fonte.variavelArquivo << ": arquivo não encontrado:" << arquivo;
        return std::nullopt;
    }
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(fonte.secaoArquivo);
    // Walks the keys because a direct lookup would not ignore surrounding spaces.
    for (const QString& chave : ini.childKeys()) {
        if (!mesmoNome(chave, nome))
            continue;
        const QString valor = ini.value(chave).toString().trimmed();
        if (!valor.isEmpty())
            return valor;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> ProcurarMapeamentoPorta(const FonteMapeamentoPortas& fonte, const QString& nome)
{
    if (auto valor = daLista(fonte, nome))
        return valor;
    return doArquivo(fonte, nome);
}
