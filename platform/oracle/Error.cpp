#include "Error.h"

#include <cstdio>

namespace oracle {

namespace {
std::string formatOracleMessage(int code, const std::string& text)
{
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + text;
}
} // namespace

Error::Error(int code, const std::string& text)
    : std::runtime_error(formatOracleMessage(code, text)), code_(code)
{
}

Error unsupported(const std::string& construct)
{
    return Error(3001, "unimplemented feature: " + construct + " is not supported by the embedded database");
}

} // namespace oracle
