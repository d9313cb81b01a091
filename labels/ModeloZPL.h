#pragma once
// Filling a ZPL template with one row of a label query. Placeholders are "<<NAME>>" (the value as
// text) and "<<UNICODE NAME>>" (the value read as hexadecimal UTF-16 code units, low byte first).
// Columns are applied in order, and each placeholder form of a column only when the text holds
// it written exactly as the query names the column; every occurrence is then replaced whatever
// its letter case. So a value inserted by one column can be filled by a later one, and a
// placeholder naming no column stays as it is.
#include "ColunaEtiqueta.h"

#include <QString>

#include <optional>
#include <vector>

// No label comes near this; values that feed placeholders back in could grow one without end.
inline constexpr qsizetype kTamanhoMaximoEtiqueta = 8 * 1024 * 1024;

// A template read once and filled for every row of its label query. Where every "<" of the
// template opens a placeholder and no value brings a "<" of its own, no replacement can make or
// break another placeholder, so each placeholder is filled straight from its column; otherwise
// the fill replaces column by column in the text as it grows.
class ModeloZPL {
public:
    explicit ModeloZPL(QString modelo);

    // Nothing when the filled label would pass kTamanhoMaximoEtiqueta characters.
    std::optional<QString> preencher(const std::vector<ColunaEtiqueta>& colunas) const;

private:
    struct Marcador {
        qsizetype inicio;
        qsizetype tamanho;
        QString nome;
    };
    // The placeholders whose names differ only in letter case.
    struct Grupo {
        std::size_t hash;
        QString nome;
        std::vector<int> marcadores;
    };

    std::optional<QString> preencherMarcadores(const std::vector<ColunaEtiqueta>& colunas) const;
    // The group of the placeholder named prefixo + nome in any letter case; -1 when none.
    int indiceGrupo(QStringView prefixo, QStringView nome) const;

    QString modelo_;
    // Every "<" of the template opens a placeholder whose name has no "<" or ">".
    bool soMarcadores_ = true;
    std::vector<Marcador> marcadores_;
    std::vector<Grupo> grupos_;
};

// The fill as the rule states it: column by column, in the whole text as it stands.
std::optional<QString> PreencherModeloZPL(QString modelo, const std::vector<ColunaEtiqueta>& colunas);
