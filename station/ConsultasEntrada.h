#pragma once
// Statement text of the production entry of an accepted box.
#include <QStringList>

namespace ConsultasEntrada {
// One ORBIS_PCP.LOTE_ENTRADA row; every column a bind of the same name in lower case, but for
// the label date (the server's clock) and the user (the session's).
QStringList InsereLoteEntrada();
} // namespace ConsultasEntrada
