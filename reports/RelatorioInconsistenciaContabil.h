#pragma once
// TRelatorioInconsistenciaContabil: the printed list of the accounting inconsistencies a failed
// posting left, on A4. The rows come from the caller; the company and period lines print the
// texts of pplbEmpresa and pplbPeriodo, which BeforePrint may fill just before each print. A row
// is as high as its whole error description needs, so nothing of the description is lost.
#include "TRelatorio.h"
#include "Variant.h"

#include <QString>

#include <functional>
#include <vector>

// Null values print blank.
struct TLinhaInconsistenciaContabil {
    TVariant CODIGO_EMPRESA;
    TVariant DATA;
    TVariant CHAVE;
    QString ESPECIE;
    QString DOCUMENTO;
    QString DESCRICAO_ERRO;
};

class TRelatorioInconsistenciaContabil : public TRelatorio {
public:
    // The rows of the next print, in print order.
    void DefinirLinhas(std::vector<TLinhaInconsistenciaContabil> linhas);

    // A4, portrait; 6.35 mm margins left, right and top, 19.05 mm at the bottom.
    void ConfigurarPagina(QPrinter& impressora) const override;
    // Runs BeforePrint, then paints the rows with the date of this print and the page number in
    // every footer.
    int Imprimir(QPrinter& impressora) override;

    std::function<void()> BeforePrint;
    QString pplbEmpresa;
    QString pplbPeriodo;

private:
    std::vector<TLinhaInconsistenciaContabil> linhas_;
};
