#pragma once
// What DBSync does with the host's session: the error dialog's Translate becomes the handler of
// unhandled exceptions, the connection "Data_Base" adopts the session, and the host's session
// parameters, left in orbis.orbis_session as rows named "*BDE*..." ordered by n_value, become
// the connection's parameter list and are deleted (each is read once). The parameter "LANGUAGE"
// sets the active language (1 when absent or not an integer).
#include <QStringList>
#include <QtGlobal>

// Needs InicializarModulo. Failures of the session's statements and of attaching the handle
// propagate (EDatabaseError); the connection may then be left detached.
void SincronizarSessao(quintptr sessao);

// The session parameter lines, "NAME=VALUE" with every "*BDE*" taken out of the name, in the
// rows' order; then deletes those rows. On the connection "Data_Base".
QStringList ParametrosSessao();
