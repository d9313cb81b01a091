#include "SessionState.h"

#include "CivilTime.h"
#include "Error.h"

#include <cmath>

namespace oracle {

SessionState::SessionState(std::string userName, std::map<std::string, Value> packageVariables)
    : userName_(std::move(userName)), packageVariables_(std::move(packageVariables))
{
}

NlsSettings SessionState::nls() const
{
    std::lock_guard lock(mutex_);
    return nls_;
}

void SessionState::setNls(const NlsSettings& nls)
{
    std::lock_guard lock(mutex_);
    nls_ = nls;
}

Value SessionState::packageVariable(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    auto it = packageVariables_.find(name);
    if (it == packageVariables_.end())
        throw Error(6550, "PLS-00201: identifier '" + name + "' must be declared");
    return it->second;
}

void SessionState::setPackageVariable(const std::string& name, Value value)
{
    std::lock_guard lock(mutex_);
    auto it = packageVariables_.find(name);
    if (it == packageVariables_.end())
        throw Error(6550, "PLS-00201: identifier '" + name + "' must be declared");
    it->second = std::move(value);
}

bool SessionState::hasPackageVariable(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return packageVariables_.count(name) != 0;
}

void SessionState::setCurrval(const std::string& sequence, std::int64_t value)
{
    std::lock_guard lock(mutex_);
    currvals_[sequence] = value;
}

std::int64_t SessionState::currval(const std::string& sequence) const
{
    std::lock_guard lock(mutex_);
    auto it = currvals_.find(sequence);
    if (it == currvals_.end())
        throw Error(8002, "sequence " + sequence + ".CURRVAL is not yet defined in this session");
    return it->second;
}

void SessionState::enableRole(const std::string& role)
{
    std::lock_guard lock(mutex_);
    roles_.insert(role);
}

bool SessionState::roleEnabled(const std::string& role) const
{
    std::lock_guard lock(mutex_);
    return roles_.count(role) != 0;
}

double SessionState::sysdate() const
{
    const double days = localNowDayCount() + clockOffsetSeconds() / 86400.0;
    return std::round(days * 86400.0) / 86400.0;
}

} // namespace oracle
