#pragma once
// The plant's database on the embedded engine: its schema (tables, indexes, views, sequences and
// triggers of ORBIS, ORBIS_FIS, ORBIS_MAT, ORBIS_VEN, ORBIS_PEC and ORBIS_PCP, from the .sql files
// of this folder), its stored code, and a demo plant to run the station on.
#include "RoutineRegistry.h"
#include "Session.h"

#include <memory>
#include <string>

namespace orbis {

// Every stored routine, package variable and the role check of the plant's database.
std::shared_ptr<const oracle::RoutineRegistry> orbisRoutines();

// Creates every schema object (tables, indexes, sequences, triggers) in a new, empty database,
// with the database's settings: national-language settings for the workstations' locale and
// the role password (defaultRolePassword()). One transaction: on failure nothing is created.
void createOrbisSchema(oracle::Session& session);

// The demo's label printer: the file "orbis-etiquetas.prn" in the system's temporary folder.
std::string demoPrinterFile();

struct DemoOptions {
    // Workstation whose peripherals the demo describes (stored in upper case, as the station looks
    // it up).
    std::string workstation = "ESTACAO01";
    // A second workstation with the same peripherals (its own scale and reader on the same
    // ports), for two stations on one line; empty: none.
    std::string secondWorkstation;
    // Database user the demo's lines and companies are assigned to.
    std::string databaseUser = "ORBIS";
    // Label printer port of the workstation: a device or file path, "GENERIC", "TSPRN" or "LPT1".
    std::string printerPort = demoPrinterFile();
};

// Loads the demo plant into a database that has the schema and nothing else. Dates are relative
// to the day it is loaded: the programmed orders are today's. One transaction.
void loadDemoPlant(oracle::Session& session, const DemoOptions& options);

// Opens a plant database file; a new (missing) file gets the schema, and the demo plant when demo
// is set. A new file whose preparation fails is removed again.
std::unique_ptr<oracle::Session> openOrbisDatabase(const std::string& path, const std::string& user, bool demo,
                                                   const DemoOptions& options = {});

// The password of the role ORBIS_USER in a new database: the environment's ORBIS_ROLE_PASSWORD
// when set, else the build setting ORBIS_DEFAULT_ROLE_PASSWORD. Whoever connects as the module
// does (SET ROLE ORBIS_USER IDENTIFIED BY ...) supplies it with the other credentials.
std::string defaultRolePassword();

} // namespace orbis
