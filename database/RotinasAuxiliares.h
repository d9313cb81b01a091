#pragma once
// The helper routines every part of the module calls for small, recurring database and
// environment tasks. They keep no state and may be called from any thread. Those that touch the
// database run one statement on a private query of "Data_Base" (SetarDataUtilizacaoLayout: of
// the connection its caller names), exactly as written below, and propagate database failures
// (EDatabaseError with the server's text) unless said otherwise.
//
// Table, column, sequence and condition texts are pasted into the statements: callers pass
// names and expressions of their own code, never text that came from outside. Values are bound.
#include "DatabaseRegistry.h"
#include "TextoHexadecimal.h"
#include "Variant.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The server's clock: SELECT SYSDATE "Data" FROM DUAL.
TDateTime DataServidor();

// The next value of a sequence named with its schema, blanks around the name ignored:
// SELECT <name>.NEXTVAL SEQUENCIAL FROM DUAL, on the connection named (a label job's own).
// Any failure becomes the EDatabaseError "Sequence <name> não existe!".
double ProximoSequencial(const QString& nome, const QString& banco = kDataBase);

// One value: SELECT <campo> FROM <tabela> WHERE <campoChave> = :1, plus the line
// AND (<condicao>) when a condition is given. valorChave is bound as text (numbers in the
// general form, null as an empty text). The first column of the first row; null when there is
// no row or the value is null.
TVariant RetornaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                           const QString& condicao, const TVariant& valorChave);

// A column of the one-row configuration table: SELECT <coluna> FROM ORBIS.CONFIG_ORBIS.
// Null when the table is empty or the value is null.
TVariant RetornaConfiguracao(const QString& coluna);

// The session's current company as an Integer variant (0 when the session has none).
TVariant RetornaEmpresaAtual();

// The company's name with the letters a to z raised (accented letters stay as they are); empty
// when the company does not exist or has no name; "<Todas>" for a code of 0 or less, without
// asking the database.
QString RetornaNomeEmpresa(double codigo);

// The current company's logo, loaded from its stored bitmap; a null image when there is none,
// when it is no bitmap, or on any failure.
QImage RetornaLogotipoEmpresa();

// The database user of the session.
QString RetornaUsuarioBanco();

// Empties one key of the keyed value list ORBIS.CLAUSULA_IN.
void LimpaClausulaIn(qint32 chave);
// Adds one value under a key: numbers (Smallint, Integer, Single, Double, Currency, Byte) go
// to NUMERO, dates to DATA, texts (String, UString) to CARACTER, bound as text (numbers with the
// process decimal separator, dates in the short date format). Any other kind fails with
// "Tipo de dado inválido!" before anything is sent.
void InsereClausulaIn(qint32 chave, const TVariant& valor);

// Records that a label layout was used, on the connection named `banco`.
void SetarDataUtilizacaoLayout(const QString& banco, double idLayout);

// The workstation's name, the key of its station and peripheral settings: the environment's
// "ClientName" (the remote-desktop client) as it stands, unless it is blank, "Console",
// "MS Sans Serif", shorter than 4 characters once trimmed, or holds "?", "ÿ" or an undecodable
// character; then the host name, first 15 characters. Letters a to z raised.
QString RetornaNomeEstacao();

// The user's temporary folder with a trailing separator.
QString DiretorioTemporario();

