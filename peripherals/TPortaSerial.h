#pragma once
// The station's serial port: a QSerialPort that carries its name as the database writes it
// ("COM3") and, on every open, opens the device that name resolves to (ResolverPortaSerial).
// A new port is on "COM1" at 9600 baud, 8 data bits, one stop bit, no parity, no flow control.
// Its basic settings can be saved to and loaded from an INI file. A read error or a device that
// goes away while open closes the port and says so (perdida).
#include <QSerialPort>
#include <QString>

class TPortaSerial : public QSerialPort {
    Q_OBJECT
public:
    explicit TPortaSerial(QObject* parent = nullptr);

    QString porta() const;
    // Takes effect at the next open.
    void setPorta(const QString& porta);

    bool open(OpenMode mode) override;

    // Writes section [PortaSerial] with Port, BaudRate, StopBits (1, 1.5, 2), DataBits, Parity
    // (None, Odd, Even, Mark, Space) and FlowControl (None, Hardware, Software). False when the
    // file could not be written.
    bool gravarConfiguracao(const QString& arquivo) const;
    // Reads what gravarConfiguracao writes. A missing file or key leaves that setting as it is;
    // so does a value that is not one of the above, which is also logged.
    void carregarConfiguracao(const QString& arquivo);

signals:
    void perdida();

private:
    QString porta_;
};
