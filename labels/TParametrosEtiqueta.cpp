#include "TParametrosEtiqueta.h"

#include <QLocale>

#include <stdexcept>

int TParametrosEtiquetaList::Add(std::unique_ptr<TParametrosEtiqueta> entrada)
{
    entradas_.push_back(std::move(entrada));
    return Count() - 1;
}

int TParametrosEtiquetaList::Add(const QString& nome, const TVariant& valor, TFieldType tipoDados)
{
    return Add(std::make_unique<TParametrosEtiqueta>(TParametrosEtiqueta{nome, valor, tipoDados}));
}

TParametrosEtiqueta& TParametrosEtiquetaList::Get(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw std::out_of_range("TParametrosEtiquetaList: índice fora da lista");
    return *entradas_[static_cast<std::size_t>(indice)];
}

TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& nome) const
{
    const QLocale locale;
    const QString procurado = locale.toUpper(nome);
    for (const auto& entrada : entradas_) {
        if (locale.toUpper(entrada->nome) == procurado)
            return entrada.get();
    }
    return nullptr;
}
