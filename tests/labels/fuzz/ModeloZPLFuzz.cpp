// libFuzzer target for the ZPL template fill. The input's first line is the template, each
// further line a column "NAME=value"; placeholders, Unicode decoding and values feeding later
// placeholders must neither crash nor grow a label past its bound, and the template read once
// must fill exactly as the column-by-column rule does.
#include "ModeloZPL.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList linhas =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(u'\n');
    std::vector<ColunaEtiqueta> colunas;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype igual = linhas[i].indexOf(u'=');
        colunas.push_back({linhas[i].left(igual < 0 ? linhas[i].size() : igual),
                           igual < 0 ? QString() : linhas[i].mid(igual + 1)});
    }
    const std::optional<QString> etiqueta = PreencherModeloZPL(linhas[0], colunas);
    if (etiqueta && etiqueta->size() > kTamanhoMaximoEtiqueta)
        std::abort();
    if (ModeloZPL(linhas[0]).preencher(colunas) != etiqueta)
        std::abort();
    if (PreencherModeloZPL(linhas[0], {}) != linhas[0])
        std::abort();
    return 0;
}
