#pragma once
// The SQL files of this folder, compiled into the library (EmbedSql.cmake writes the source) so
// that no file has to be found at run time.
#include <string_view>

namespace orbis {

// The text of a file by its name ("ORBIS_PCP.sql"). Throws std::out_of_range for a name the
// library does not hold, so that a misspelt name never runs an empty script.
std::string_view embeddedScript(std::string_view fileName);

} // namespace orbis
