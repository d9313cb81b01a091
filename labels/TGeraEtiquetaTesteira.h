#pragma once
// TGeraEtiquetaTesteira: one label job on a thread of its own. For each copy it numbers the box,
// prints the label from the job's layouts, keeps the caller's window informed through hooks run
// on the application's thread and shows every problem in a modal message; then it signals that
// it has finished. Jobs that print to a port hold the module-wide print lock for the whole job,
// so two boxes' labels never interleave; spooler jobs do not take it.
//
// The job object frees itself when its run ends; what the caller keeps is the job's
// TConclusaoEtiqueta, which outlives it.
#include "TrabalhoEtiqueta.h"

#include <atomic>
#include <memory>

struct TConclusaoEtiqueta {
    // The job has finished, successfully or not.
    std::atomic<bool> FprocessoTerminado{false};
    // Asks the job to stop before its next copy.
    std::atomic<bool> pararSolicitado{false};
    // Once finished: the last copy was validated and printed (or did not need printing).
    std::atomic<bool> etiquetaImpressa{false};
};

class TGeraEtiquetaTesteira {
public:
    // Copies the record and starts the job. An internal-label job prints once, the label carrying
    // the count asked for; other jobs drop the record's additional parameters. Throws
    // std::system_error when the thread cannot be started.
    static std::shared_ptr<TConclusaoEtiqueta> CriarEtq(const TEtiqueta& etiqueta, bool etiquetaInterna);

    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira&) = delete;
    TGeraEtiquetaTesteira& operator=(const TGeraEtiquetaTesteira&) = delete;

private:
    TGeraEtiquetaTesteira(const TEtiqueta& etiqueta, bool etiquetaInterna, std::shared_ptr<TConclusaoEtiqueta> conclusao);

    void Execute();
    void ProduzirCopias();
    void ProduzirCopia();
    void ImprimirCopia();
    void MarcarSegundaVia(int valor);
    // Shows mensagemSincronizada and waits until the operator closes it.
    void MostrarMensagem();

    bool validouEtq = false;
    QString mensagemSincronizada;
    qint32 tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    TrabalhoEtiqueta trabalho_;
    std::shared_ptr<TConclusaoEtiqueta> conclusao_;
};
