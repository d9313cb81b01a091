#pragma once
// What an Oracle server keeps per session: NLS settings, package variables (the current
// company of ORBIS.PKG_ORBIS lives in one), sequence CURRVALs, enabled roles, the user name,
// and a clock offset that lets tests put the server's clock away from the local one.
#include "NlsSettings.h"
#include "Value.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace oracle {

class SessionState {
public:
    SessionState(std::string userName, std::map<std::string, Value> packageVariables);

    const std::string& userName() const { return userName_; }

    NlsSettings nls() const;
    void setNls(const NlsSettings& nls);

    // Names are full and upper case: SCHEMA.PACKAGE.VARIABLE. Throws PLS-00201 for an unknown name.
    Value packageVariable(const std::string& name) const;
    void setPackageVariable(const std::string& name, Value value);
    bool hasPackageVariable(const std::string& name) const;

    // Oracle raises ORA-08002 for CURRVAL before the first NEXTVAL of the session.
    void setCurrval(const std::string& sequence, std::int64_t value);
    std::int64_t currval(const std::string& sequence) const;

    void enableRole(const std::string& role);
    bool roleEnabled(const std::string& role) const;

    double clockOffsetSeconds() const { return clockOffsetSeconds_.load(); }
    void setClockOffsetSeconds(double seconds) { clockOffsetSeconds_.store(seconds); }
    // SYSDATE of this session: the local clock plus the offset, to the second.
    double sysdate() const;

private:
    const std::string userName_;
    mutable std::mutex mutex_;
    NlsSettings nls_;
    std::map<std::string, Value> packageVariables_;
    std::map<std::string, std::int64_t> currvals_;
    std::set<std::string> roles_;
    std::atomic<double> clockOffsetSeconds_{0.0};
};

} // namespace oracle
