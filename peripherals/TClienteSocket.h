#pragma once
// TCP client of a network device: a QTcpSocket that remembers the host and port it was last
// opened for, so a failed connection can still be named in the operator's warning.
#include <QString>
#include <QTcpSocket>

class TClienteSocket : public QTcpSocket {
    Q_OBJECT
public:
    explicit TClienteSocket(QObject* parent = nullptr);

    QString host() const;
    quint16 porta() const;
    // Starts connecting and returns at once; failures arrive later through errorOccurred.
    void abrir(const QString& host, quint16 porta);
    bool ativo() const;

private:
    QString host_;
    quint16 porta_ = 0;
};
