#pragma once
// Errors of the embedded database, worded as an Oracle server would word them,
// so that the module shows and handles them as it would in production.
#include <stdexcept>
#include <string>

namespace oracle {

class Error : public std::runtime_error {
public:
    // code: the ORA number (942 for ORA-00942); text: the message after the code.
    Error(int code, const std::string& text);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// Raised for Oracle syntax that the embedded database does not implement; names the construct.
Error unsupported(const std::string& construct);

} // namespace oracle
