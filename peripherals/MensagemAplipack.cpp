#include "MensagemAplipack.h"

#include "EConvertError.h"
#include "FormatSettings.h"
#include "NumberFormat.h"

namespace {
// Positions count from 1, as in the controller's layout.
QString trecho(const QString& s, int inicio, int tamanho)
{
    return s.mid(inicio - 1, tamanho);
}
constexpr qsizetype kTamanhoMensagem = 25;
const QString kNaoLido = QStringLiteral("NO LEIDO");
} // namespace

qsizetype FimMensagemAplipack(QStringView texto)
{
    const qsizetype naoLido = texto.left(kTamanhoMensagem).indexOf(kNaoLido);
    if (naoLido >= 0 && naoLido + kNaoLido.size() <= kTamanhoMensagem)
        return naoLido + kNaoLido.size();
    return texto.size() >= kTamanhoMensagem ? kTamanhoMensagem : 0;
}

TMensagemAplipack LerMensagemAplipack(const QString& mensagem)
{
    TMensagemAplipack m;
    m.naoLido = mensagem.contains(kNaoLido);
    m.idAlfanumerico = trecho(mensagem, 3, 7);
    m.codigoProduto = trecho(mensagem, 11, 6);
    m.pecas = trecho(mensagem, 17, 3);
    m.peso = trecho(mensagem, 21, 5);
    return m;
}

bool SemPreEtiqueta(const TMensagemAplipack& mensagem)
{
    const QString id = mensagem.idAlfanumerico.trimmed();
    return id.isEmpty() || id.count(u'0') == id.size();
}

std::optional<qlonglong> CodigoProdutoAplipack(const TMensagemAplipack& mensagem)
{
    bool ok = false;
    const qlonglong produto = mensagem.codigoProduto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return produto;
}

std::optional<double> PesoAplipack(const TMensagemAplipack& mensagem)
{
    // The controller writes "." whatever the station's settings: it is read as the station's mark.
    QString peso = mensagem.peso.trimmed();
    const qsizetype ponto = peso.indexOf(u'.');
    if (ponto >= 0)
        peso[ponto] = formatSettings().decimalSeparator();
    double quilos = 0;
    if (!tryStrToFloat(peso, quilos))
        return std::nullopt;
    return quilos;
}

QString StringLeituraAplipack(const TMensagemAplipack& mensagem, qlonglong idPreEtiqueta)
{
    const std::optional<double> quilos = PesoAplipack(mensagem);
    if (!quilos)
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(mensagem.peso));
    const std::optional<qlonglong> produto = CodigoProdutoAplipack(mensagem);
    if (!produto)
        throw EConvertError(QStringLiteral("'%1' não é um código de produto válido").arg(mensagem.codigoProduto));
    return QString::number(*produto).rightJustified(9, u'0') + QString::number(idPreEtiqueta).rightJustified(10, u'0')
        + QStringLiteral("R1") + mensagem.pecas + u'%' + floatToStr(*quilos * 1000) + u'g';
}
