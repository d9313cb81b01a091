#pragma once
// The station's audit rows (ORBIS_PCP.PRODUCAO_AUTOMATICA), read through the demo's own session
// of the database file while the host's station writes them: one row per box it handled.
#include <QString>

#include <cstdint>
#include <optional>

namespace oracle {
class Session;
}

// The message of an accepted box's row.
inline const QString kAcceptedMessage = QStringLiteral("Gerado Lote Entrada");

struct AuditRow {
    std::int64_t id = 0;
    // kAcceptedMessage for an accepted box, else the error text ("ERROR_nnnn: ...").
    QString message;
    // The production entry of an accepted box.
    std::optional<std::int64_t> entryId;
    // The reading as the row keeps it (STRING_PLC).
    QString reading;

    // kAcceptedMessage, the error code of a rejection ("ERROR_0005"), or any other message whole.
    QString outcome() const;
};

class AuditWatcher {
public:
    explicit AuditWatcher(oracle::Session& session) : session_(session) {}

    // The newest row's id; 0 when there is none.
    std::int64_t lastId();
    // The first row after afterId for a reading that began with this code (any reading when the
    // code is empty); none yet when absent.
    std::optional<AuditRow> rowFor(const QString& code, std::int64_t afterId);

private:
    oracle::Session& session_;
};
