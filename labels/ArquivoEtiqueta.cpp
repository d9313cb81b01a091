#include "ArquivoEtiqueta.h"

#include "EImpressora.h"
#include "TextoCodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Time-stamped names tried before giving up.
constexpr int kNomesComHorario = 11;

QString chaveRegistro(const QString& coluna)
{
    const qsizetype sublinhado = coluna.indexOf(u'_');
    return sublinhado < 0 ? coluna : coluna.left(sublinhado);
}

// Blanks and control characters, as the lines were always trimmed.
bool descartavel(QChar c)
{
    return c.unicode() <= u' ';
}

QString aparada(const QString& linha)
{
    qsizetype inicio = 0;
    qsizetype fim = linha.size();
    while (inicio < fim && descartavel(linha[inicio]))
        ++inicio;
    while (fim > inicio && descartavel(linha[fim - 1]))
        --fim;
    return linha.mid(inicio, fim - inicio);
}

EImpressora falhaGravacao(const QString& caminho)
{
    return EImpressora(QStringLiteral("Problemas ao gravar o arquivo de impressão \"") + caminho +
                       QStringLiteral("\"!"));
}

} // namespace

std::optional<QString> NomeArquivoEtiqueta(const QString& pasta, const QString& numeroCaixa,
                                           const std::function<QDateTime()>& agora)
{
    const QString base = pasta + QStringLiteral("etiqueta_") + numeroCaixa;
    QString nome = base;
    for (int tentativa = 0; QFileInfo::exists(nome); ++tentativa) {
        if (tentativa == kNomesComHorario)
            return std::nullopt;
        nome = base + agora().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    return nome;
}

QStringList LinhasDaEtiqueta(const std::vector<ColunaEtiqueta>& colunas)
{
    QStringList linhas;
    QString pendente;
    QString chaveAnterior;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const QString chave = chaveRegistro(colunas[i].nome);
        if (i > 0 && chave != chaveAnterior) {
            linhas << aparada(pendente);
            pendente.clear();
        }
        pendente += colunas[i].valor;
        chaveAnterior = chave;
    }
    if (!colunas.empty())
        linhas << aparada(pendente);
    return linhas;
}

void GravarArquivoEtiqueta(const QString& caminho, const QStringList& linhas)
{
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        throw falhaGravacao(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falhaGravacao(caminho);
    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += ParaCodePage(linha) + "\r\n";
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw falhaGravacao(caminho);
}
