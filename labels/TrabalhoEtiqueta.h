#pragma once
// What one label job carries from copy to copy: its own copy of the job record, the connection
// its statements use, the outcome of the last print and the way it talks to the operator. The
// label thread owns it; rendering a copy reads and updates it.
#include "TEtiqueta.h"

#include <QString>

#include <functional>
#include <stdexcept>

struct TrabalhoEtiqueta {
    TEtiqueta etiqueta;
    // The connection every statement of the job runs on ("data_base" when the record names none).
    QString dataBaseNameThread;
    // The last print of the job succeeded.
    bool etiquetaImpressa = false;
    // The fixed-field layout being printed goes straight to the port; reset after each print.
    bool Impressaodll = false;
    // Internal-label jobs: the labels requested, printed by the label itself.
    qint32 quantidadeEtiquetasInternas = 0;
    // Shows a message to the operator and returns once it is closed.
    std::function<void(const QString& mensagem, qint32 tamanhoFonte, bool somErro)> MostrarMensagem;
};

// Ends the whole job, not just the copy; its message has already been shown.
class EFimTrabalhoEtiqueta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
