#pragma once
// What a label job shows on its caller's window while it runs. Each hook runs on the
// application's thread, the job waiting for it, and does nothing when the record has no control
// or query for it.
#include <functional>

#include <QString>

struct TEtiqueta;

namespace GanchosEtiqueta {

// Status bar: its panels removed, single text "Etiquetas : 1 de " + qtdEtiquetas as given.
void StatusInicial(const TEtiqueta& etiqueta);
// Gauge: maximum qtdEtiquetas, position 0.
void IniciarBarra(const TEtiqueta& etiqueta);
void AvancarBarra(const TEtiqueta& etiqueta);
// Status bar: "Etiquetas Impressas: " + iteracaoEtiquetas + " de " + qtdEtiquetas.
void StatusImpresso(const TEtiqueta& etiqueta);
// Reopens the caller's traceability, summary, pallet and balance lists, in that order. Only a
// pallet list that cannot be reopened is reported, through avisar.
void AtualizarConsultas(const TEtiqueta& etiqueta, const std::function<void(const QString&)>& avisar);
// Shows or hides the weighing-confirmed panel.
void Confirmacao(const TEtiqueta& etiqueta, bool visivel);

} // namespace GanchosEtiqueta
