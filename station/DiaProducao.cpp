#include "DiaProducao.h"

#include "DateFormat.h"

#include <cmath>

TDateTime CalcularDiaProducao(TDateTime agora, const QString& horaInicioDia)
{
    const TDateTime dia = std::floor(agora);
    const QString horaTransacao = formatDateTime(QStringLiteral("hh:nn"), agora);
    return !horaInicioDia.isEmpty() && horaTransacao < horaInicioDia ? dia - 1 : dia;
}
