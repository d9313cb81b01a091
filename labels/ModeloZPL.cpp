#include "ModeloZPL.h"

#include "TextoHexadecimal.h"

#include <algorithm>

namespace {

const QString kUnicode = QStringLiteral("UNICODE ");

QString decodificar(const QString& valor)
{
    return HexParaTexto(valor.toLatin1());
}

// False when the result would be too large; then the text is left as it was.
template<typename Valor>
bool substituir(QString& texto, const QString& marcador, Valor valor)
{
    if (!texto.contains(marcador, Qt::CaseSensitive))
        return true;
    const QString novo = valor();
    const qsizetype ocorrencias = texto.count(marcador, Qt::CaseInsensitive);
    if (texto.size() + ocorrencias * (novo.size() - marcador.size()) > kTamanhoMaximoEtiqueta)
        return false;
    texto.replace(marcador, novo, Qt::CaseInsensitive);
    return true;
}

bool semSinalMenor(const QString& texto)
{
    return !texto.contains(u'<');
}

bool nomeSimples(QStringView nome)
{
    return !nome.contains(u'<') && !nome.contains(u'>');
}

// A hash of the text with letter case folded by code point, as case-blind comparison folds it.
std::size_t hashDobrado(QStringView prefixo, QStringView nome)
{
    std::size_t hash = 14695981039346656037ull;
    for (QStringView parte : {prefixo, nome}) {
        for (qsizetype i = 0; i < parte.size(); ++i) {
            char32_t ponto = parte[i].unicode();
            if (QChar::isHighSurrogate(ponto) && i + 1 < parte.size() && parte[i + 1].isLowSurrogate()) {
                ponto = QChar::surrogateToUcs4(parte[i], parte[i + 1]);
                ++i;
            }
            hash = (hash ^ QChar::toCaseFolded(ponto)) * 1099511628211ull;
        }
    }
    return hash;
}

bool mesmoNome(QStringView nome, QStringView prefixo, QStringView coluna, Qt::CaseSensitivity sensibilidade)
{
    return nome.size() == prefixo.size() + coluna.size() && nome.startsWith(prefixo, sensibilidade) &&
           nome.mid(prefixo.size()).compare(coluna, sensibilidade) == 0;
}

} // namespace

ModeloZPL::ModeloZPL(QString modelo) : modelo_(std::move(modelo))
{
    qsizetype i = modelo_.indexOf(u'<');
    while (i >= 0 && soMarcadores_) {
        const qsizetype fecho = modelo_.indexOf(QStringLiteral(">>"), i + 2);
        soMarcadores_ = modelo_.mid(i, 2) == u"<<" && fecho >= 0 &&
                        nomeSimples(QStringView(modelo_).mid(i + 2, fecho - i - 2));
        if (!soMarcadores_)
            break;
        const QString nome = modelo_.mid(i + 2, fecho - i - 2);
        const int indice = int(marcadores_.size());
        marcadores_.push_back({i, fecho + 2 - i, nome});
        if (const int g = indiceGrupo({}, nome); g >= 0)
            grupos_[std::size_t(g)].marcadores.push_back(indice);
        else
            grupos_.push_back({hashDobrado({}, nome), nome, {indice}});
        i = modelo_.indexOf(u'<', fecho + 2);
    }
}

std::optional<QString> ModeloZPL::preencher(const std::vector<ColunaEtiqueta>& colunas) const
{
    const bool valoresSimples =
        std::all_of(colunas.begin(), colunas.end(), [](const ColunaEtiqueta& c) { return nomeSimples(c.nome); });
    if (soMarcadores_ && valoresSimples)
        return preencherMarcadores(colunas);
    return PreencherModeloZPL(modelo_, colunas);
}

int ModeloZPL::indiceGrupo(QStringView prefixo, QStringView nome) const
{
    const std::size_t hash = hashDobrado(prefixo, nome);
    for (std::size_t g = 0; g < grupos_.size(); ++g) {
        if (grupos_[g].hash == hash && mesmoNome(grupos_[g].nome, prefixo, nome, Qt::CaseInsensitive))
            return int(g);
    }
    return -1;
}

std::optional<QString> ModeloZPL::preencherMarcadores(const std::vector<ColunaEtiqueta>& colunas) const
{
    std::vector<std::optional<QString>> valores(marcadores_.size());
    qsizetype tamanho = modelo_.size();
    // One form of one column: applies when a placeholder still open is written exactly so, and then
    // fills every open placeholder of that name in any letter case.
    const auto aplicar = [&](QStringView prefixo, const QString& nome, auto valor) {
        const int g = indiceGrupo(prefixo, nome);
        if (g < 0)
            return true;
        const std::vector<int>& indices = grupos_[std::size_t(g)].marcadores;
        const bool exato = std::any_of(indices.begin(), indices.end(), [&](int m) {
            return !valores[m] && mesmoNome(marcadores_[m].nome, prefixo, nome, Qt::CaseSensitive);
        });
        if (!exato)
            return true;
        const QString novo = valor();
        if (!semSinalMenor(novo))
            return false;
        for (int m : indices) {
            if (valores[m])
                continue;
            valores[m] = novo;
            tamanho += novo.size() - marcadores_[m].tamanho;
        }
        return tamanho <= kTamanhoMaximoEtiqueta;
    };
    for (const ColunaEtiqueta& coluna : colunas) {
        if (!aplicar({}, coluna.nome, [&] { return coluna.valor; }) ||
            !aplicar(kUnicode, coluna.nome, [&] { return decodificar(coluna.valor); }))
            return tamanho > kTamanhoMaximoEtiqueta ? std::nullopt : PreencherModeloZPL(modelo_, colunas);
    }

    QString etiqueta;
    etiqueta.reserve(tamanho);
    qsizetype copiado = 0;
    for (std::size_t m = 0; m < marcadores_.size(); ++m) {
        const Marcador& marcador = marcadores_[m];
        etiqueta += QStringView(modelo_).mid(copiado, marcador.inicio - copiado);
        etiqueta += valores[m] ? *valores[m] : modelo_.mid(marcador.inicio, marcador.tamanho);
        copiado = marcador.inicio + marcador.tamanho;
    }
    etiqueta += QStringView(modelo_).mid(copiado);
    return etiqueta;
}

std::optional<QString> PreencherModeloZPL(QString modelo, const std::vector<ColunaEtiqueta>& colunas)
{
    for (const ColunaEtiqueta& coluna : colunas) {
        const bool cabe =
            substituir(modelo, QStringLiteral("<<") + coluna.nome + QStringLiteral(">>"),
                       [&] { return coluna.valor; }) &&
            substituir(modelo, QStringLiteral("<<") + kUnicode + coluna.nome + QStringLiteral(">>"),
                       [&] { return decodificar(coluna.valor); });
        if (!cabe)
            return std::nullopt;
    }
    return modelo;
}
