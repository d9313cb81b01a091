#pragma once
// The print queues the CUPS server offers this process, read afresh on each call so a queue
// added or removed while the station runs is seen by the next print.
#include <QList>
#include <QString>

struct DestinoCups {
    QString nome;      // the queue name, what jobs are sent to
    QString descricao; // "printer-info", the name people gave the printer ("Generic / Text Only")
    bool padrao = false;
};

// In CUPS's order; instances from lpoptions ("fila/instancia") are left out, they are not queues.
QList<DestinoCups> DestinosCupsInstalados();
