#pragma once
// The label parameter vocabulary: every bind parameter a label query may declare, its bind type
// and where its value comes from. A job supplies a parameter only when its query declares it,
// so lookups in the database run only for the parameters a layout uses.
#include "TParametrosEtiqueta.h"

#include <QString>

#include <memory>

struct TEtiqueta;

// Template layouts (ZPL filled from the label query) take the whole vocabulary; fixed-field
// layouts take the common part, bind DATA_VALIDADE without its time and fall back to the
// record's company when the production line names none.
enum class TipoLayoutEtiqueta { Modelo, CamposFixos };

struct ContextoVocabulario {
    TipoLayoutEtiqueta tipoLayout = TipoLayoutEtiqueta::Modelo;
    // The job's count of internal labels (REPRESENTANTE, QUANTIDADE_ETIQUETAS).
    qint32 quantidadeEtiquetasInternas = 0;
};

// The parameters `sqlLayout` declares, in vocabulary order, then (template layouts) one text
// parameter per row of the record's additional-parameter query. Database failures of the
// lookups pass through.
std::unique_ptr<TParametrosEtiquetaList> MontarParametrosEtiqueta(const TEtiqueta& etiqueta, const QString& sqlLayout,
                                                                  const ContextoVocabulario& contexto);
