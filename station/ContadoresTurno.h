#pragma once
// The counters the station window shows under its grid: boxes accepted, audit rows per error code
// and labels printed since the start of the current shift of the line's company, or of the
// production day when the company has no shifts.
#include "DateTime.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace ContadoresTurno {

// A TURNO row: HORA_INICIO and HORA_FIM as 'HH24:MI'; one ending earlier than it starts crosses
// midnight.
struct TTurno {
    QString descricao;
    QString horaInicio;
    QString horaFim;
};

// What is counted: rows created from `inicio` (inclusive) to `fim` (exclusive).
struct TPeriodo {
    QString titulo;
    TDateTime inicio = 0;
    TDateTime fim = 0;
};

// The shift whose hours hold `agora` (from its start inclusive to its end exclusive, as
// PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO decides it); without one, the production day of `agora`
// from the company's day-start hour `horaInicioDia` ("HH:MM", empty for midnight).
TPeriodo Periodo(TDateTime agora, const std::vector<TTurno>& turnos, const QString& horaInicioDia);

struct TContadores {
    QString titulo;
    int aceitas = 0;
    // Rejected boxes per code ("ERROR_0005"), in code order; ERROR_9992 is not among them: its
    // box was accepted, only its label did not come out.
    std::map<QString, int> erros;
    int etiquetas = 0;
    int semEtiqueta = 0;

    // "Turno A: aceitas 12 · ERROR_0005 2 · etiquetas 11 · sem etiqueta 1", the last part only
    // when a label did not come out.
    QString Texto() const;
};

// The rows of part of a period, counted.
struct TContagem {
    int aceitas = 0;
    // The distinct entries of the accepted rows.
    int entradas = 0;
    std::map<QString, int> erros;
    // The entries whose label did not come out.
    std::set<double> semEtiqueta;

    void Somar(const TContagem& outra);
};

// The counters of a line's current shift, kept from one refresh to the next: rows older than a
// minute before the server's clock are read once and kept, so each refresh reads only the rows
// of the last minute and those since the previous refresh, whatever the shift holds. A row is
// committed within moments of its creation time, so none arrives behind the minute.
class TContagemTurno {
public:
    // The counters of the line (0: every line) on the server's clock now, for the shifts of the
    // company. Another line, company or period starts the count again.
    TContadores Ler(double codigoEmpresa, int idLinhaProducao);

private:
    double codigoEmpresa_ = -1;
    int idLinhaProducao_ = -1;
    TPeriodo periodo_;
    // Rows created before it are in anteriores_.
    TDateTime corte_ = 0;
    TContagem anteriores_;
};

} // namespace ContadoresTurno
