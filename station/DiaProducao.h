#pragma once
// The production day of a moment on the server's clock.
#include "DateTime.h"

#include <QString>

// The moment's date without the time; the day before while the company's production day has not
// started yet: `horaInicioDia` ("HH:MM", empty for midnight) compared as text with the moment's
// "HH:MM", so a night shift that began before midnight still counts for the day it began.
TDateTime CalcularDiaProducao(TDateTime agora, const QString& horaInicioDia);
