#include "RolePassword.h"

#include "OrbisDatabase.h"
#include "OrbisRoutines.h"

#include "CallContext.h"
#include "Error.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdlib>

namespace orbis {

namespace {

// The count is stored with each digest, so a plant can raise it by setting the password again.
constexpr int kIterations = 10000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
const char* const kScheme = "PBKDF2-SHA256";

QByteArray derive(const std::string& password, const QByteArray& salt, int iterations)
{
    QByteArray data = QByteArray::fromStdString(password).toUpper();
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, data, salt, iterations, kDigestBytes);
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

std::string rolePasswordDigest(const std::string& password)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(kIterations)
        .arg(QLatin1String(salt.toHex()), QLatin1String(derive(password, salt, kIterations).toHex()))
        .toStdString();
}

bool rolePasswordMatches(const std::string& digest, const std::string& password)
{
    const QStringList parts = QString::fromStdString(digest).split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    return !salt.isEmpty() && sameBytes(derive(password, salt, iterations), expected);
}

std::string defaultRolePassword()
{
    const char* fromEnvironment = std::getenv("ORBIS_ROLE_PASSWORD");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : ORBIS_DEFAULT_ROLE_PASSWORD;
}

void addRoleVerifier(oracle::RoutineRegistry& registry)
{
    registry.setRoleVerifier([](oracle::CallContext& c, const std::string& role, const std::string& password) {
        if (role != "ORBIS_USER")
            throw oracle::Error(1919, "role '" + role + "' does not exist");
        const oracle::Value digest =
            c.queryValue("SELECT VALOR FROM ORBIS.CONFIGURACAO_BANCO WHERE NOME = 'SENHA_ROLE_ORBIS_USER'");
        if (digest.isNull() || !rolePasswordMatches(digest.asText(), password))
            throw oracle::Error(1979, "missing or invalid password for role '" + role + "'");
    });
}

} // namespace orbis
