/*
 * Copies the CUPS destination list into Qt strings, so callers hold no memory that CUPS owns.
 */
#include "DestinosCups.h"

#include <cups/cups.h>

QList<DestinoCups> DestinosCupsInstalados()
{
    cups_dest_t* dests = nullptr;
    const int total = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QList<DestinoCups> destinos;
    for (int i = 0; i < total; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance)
            continue;
        destinos.append({QString::fromUtf8(d.name),
                         QString::fromUtf8(cupsGetOption("printer-info", d.num_options, d.options)),
                         d.is_default != 0});
    }
    // Comes after the loop because the names and options read there point into the array released
    // here.
    cupsFreeDests(total, dests);
    return destinos;
}
