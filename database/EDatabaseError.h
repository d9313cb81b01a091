#pragma once
// The one exception of the database layer: a failure of the database server, carrying its text
// unchanged ("ORA-00942: table or view does not exist"), or a misuse of the layer or a routine
// failure, carrying the system's own words.
#include <QString>

#include <stdexcept>

class EDatabaseError : public std::runtime_error {
public:
    // serverCode: the server's error number (942 for ORA-00942); 0 when the layer raised it.
    explicit EDatabaseError(const QString& message, int serverCode = 0)
        : std::runtime_error(message.toStdString()), serverCode_(serverCode)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    int serverCode() const noexcept { return serverCode_; }

private:
    int serverCode_;
};
