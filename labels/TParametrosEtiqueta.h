#pragma once
// The named, typed values a label query may declare as bind parameters, and the list that
// carries them to the template routine. The list owns its entries.
#include "Variant.h"

#include <QString>

#include <memory>
#include <vector>

// Bind types, numbered as the layouts' tooling records them.
enum class TFieldType { ftString = 1, ftInteger = 3, ftFloat = 6, ftDateTime = 11 };

struct TParametrosEtiqueta {
    // As the label query declares it; matched without regard to letter case.
    QString nome;
    // Absent or null binds SQL NULL.
    TVariant valor;
    TFieldType tipoDados = TFieldType::ftString;
};

class TParametrosEtiquetaList {
public:
    // Appends and takes ownership; the entry's index.
    int Add(std::unique_ptr<TParametrosEtiqueta> entrada);
    int Add(const QString& nome, const TVariant& valor, TFieldType tipoDados);
    TParametrosEtiqueta& Get(int indice) const;
    int Count() const { return static_cast<int>(entradas_.size()); }
    // The first entry of that name, letter case ignored as the workstation's locale sees it;
    // null when there is none.
    TParametrosEtiqueta* GetParam(const QString& nome) const;

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> entradas_;
};
