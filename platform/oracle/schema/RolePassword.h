#pragma once
// The password of the role ORBIS_USER. The database keeps only a salted PBKDF2-SHA256 digest of
// it (setting SENHA_ROLE_ORBIS_USER), which SET ROLE checks. Like an Oracle role password it is
// not case sensitive.
#include <string>

namespace orbis {

// "PBKDF2-SHA256$<iterations>$<salt, hex>$<digest, hex>", with a new random salt on each call.
std::string rolePasswordDigest(const std::string& password);
// False also for a digest that is not in that form.
bool rolePasswordMatches(const std::string& digest, const std::string& password);

} // namespace orbis
