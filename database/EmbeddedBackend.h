#pragma once
// The embedded database as a backend of the layer. A host hands its open session over as a
// pointer-sized handle (embeddedHandle); when the layer logs in by itself it opens the database
// file named by SERVER NAME as the user named by USER NAME (the embedded database checks no
// passwords). Numbers come back as doubles, as from the server with integer mapping off.
#include "DatabaseBackend.h"

#include <memory>

namespace oracle {
class RoutineRegistry;
class Session;
} // namespace oracle

// The handle under which a host hands over its session; the session must outlive the attach.
quintptr embeddedHandle(oracle::Session& session);

class TEmbeddedDriver : public TDatabaseDriver {
public:
    // routines: the database's stored code, given to the sessions this driver opens.
    explicit TEmbeddedDriver(std::shared_ptr<const oracle::RoutineRegistry> routines);

    // Fails with ORA-12154 when SERVER NAME names no existing database file (a wrong path must
    // not create an empty database) and with ORA-01017 without a USER NAME.
    std::unique_ptr<TBackendSession> connect(const QStringList& params) override;
    std::unique_ptr<TBackendSession> attach(quintptr handle) override;

private:
    std::shared_ptr<const oracle::RoutineRegistry> routines_;
};
