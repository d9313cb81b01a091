#pragma once
// One way of getting text to a printer, in the three steps the printing routines report apart:
// open, write, close. A file or device path, a network printer's raw port and the current
// printer in text mode are channels; the routines that print choose one from the port value and
// turn the step that failed into the operator's message.
#include <QString>
#include <stdexcept>

// The step a channel failed in. Selecao: the printer itself could not be chosen (no current
// printer, a port value that names nothing).
enum class EtapaCanal { Selecao, Abertura, Escrita, Fechamento };

// How text becomes bytes on the way to the port: Utf8, or Ansi (the Windows code page, 1252, so
// a label file read as Ansi reaches the printer byte for byte).
enum class CodificacaoCanal { Utf8, Ansi };

class EFalhaCanal : public std::runtime_error {
public:
    // detalhe: the system's reason, for the log; never shown in place of the operator's message.
    EFalhaCanal(EtapaCanal etapa, const QString& detalhe)
        : std::runtime_error(detalhe.toStdString()), etapa_(etapa)
    {
    }
    EtapaCanal etapa() const noexcept { return etapa_; }
    QString detalhe() const { return QString::fromUtf8(what()); }

private:
    EtapaCanal etapa_;
};

class CanalImpressora {
public:
    virtual ~CanalImpressora() = default;
    // Each throws EFalhaCanal naming its own step. After a failed write the caller still calls
    // fechar; a channel never opened is not closed.
    virtual void abrir() = 0;
    virtual void escrever(const QString& texto) = 0;
    virtual void fechar() = 0;
};
