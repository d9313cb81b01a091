#pragma once
// Undoing what a label job wrote when its label could not be printed: the shelf slot it took,
// the production entry it created (kept in the cancelled entries with the reason) and, for a
// reprocessing job, the earlier entry it replaced. One transaction on the job's connection:
// either all of it is undone or, when a statement fails, nothing is and the failure passes on.
#include <QString>

struct TEtiqueta;

// Reasons, each followed by the failure's text where it has one.
namespace MotivoDesfazer {
inline const QString kPrateleira = QStringLiteral("01-");
inline const QString kSemDados = QStringLiteral("02-");
inline const QString kLayout = QStringLiteral("03-");
inline const QString kFalhaImpressao = QStringLiteral("04-Falha na impressão");
inline const QString kLoteEntrada = QStringLiteral("05-");
inline const QString kLoteAbate = QStringLiteral("06-");
} // namespace MotivoDesfazer

// Acts on the stages the job ran: atualizaPrateleira and geraLoteEntrada with
// idLoteEntradaGerado, reprocessamento = 1 with idLoteAnteriorRep. Nothing to undo: no statement.
void DesfazerEtiqueta(const TEtiqueta& etiqueta, const QString& motivo);
