#pragma once
// TRelatorioTabelaErros: the printed reference table of the station's error codes, with their
// descriptions and an example of what the conveyor's controller sent, on Letter paper. The rows
// come from the caller; the company logo is loaded at most once for the life of the report object,
// which lives as long as the station window.
#include "TRelatorio.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

struct TLinhaTabelaErros {
    QString CODIGO;
    QString DESCRICAO;
    QString LABEL1;
    QString LABEL2;
};

class TRelatorioTabelaErros : public TRelatorio {
public:
    // Loads the company logo; may throw or return a null image when there is none.
    using TCarregarLogotipo = std::function<QImage()>;

    explicit TRelatorioTabelaErros(TCarregarLogotipo carregarLogotipo);

    // The rows of the next print, in print order.
    void DefinirLinhas(std::vector<TLinhaTabelaErros> linhas);

    // Letter, portrait, 6.35 mm margins on every side.
    void ConfigurarPagina(QPrinter& impressora) const override;
    // Runs ppRListErrorBeforePrint, then paints the rows with the date and time of this print in
    // every footer, pages numbered "Página N de M".
    int Imprimir(QPrinter& impressora) override;

    // Before every print: loads the logo when the header shows it and it was not loaded yet. A
    // failing loader is absorbed and the header keeps an empty logo box.
    void ppRListErrorBeforePrint();

    // The header's logo element; when hidden the logo is neither loaded nor printed.
    bool LogotipoVisivel = true;

private:
    TCarregarLogotipo carregarLogotipo_;
    bool logotipoCarregado_ = false;
    QImage logotipo_;
    std::vector<TLinhaTabelaErros> linhas_;
};
