#pragma once
// Packet splitter of a serial port: buffers the text the port receives and raises pacote() with
// the text between the start string and the stop string, both excluded.
// - Text before a start string is noise and is dropped; a start string split across arrivals is
//   still found.
// - No start string: a packet starts right after the previous stop string.
// - No stop string: whatever arrives after the start string is a packet as soon as it arrives.
//   With neither string every arrival is a packet.
// - The buffer holds at most TamanhoMaximoBuffer characters. A packet that does not fit, start
//   and stop strings included, is dropped whole, and the packets after it come through intact.
// Bytes are read as Latin-1 text. Packets are raised on the thread the splitter lives on.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QIODevice;

class TSeparadorPacotes : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype TamanhoMaximoBuffer = 1024;

    explicit TSeparadorPacotes(QObject* parent = nullptr);

    // Takes the text the device receives from now on, in place of the previous device's;
    // nullptr detaches. Changing the device or either string empties the buffer.
    void anexar(QIODevice* dispositivo);
    QIODevice* dispositivo() const;
    QString inicio() const;
    void setInicio(const QString& inicio);
    QString fim() const;
    void setFim(const QString& fim);

public slots:
    // Received text, in pieces of any size.
    void receber(const QString& texto);

signals:
    void pacote(const QString& texto);

private:
    void limpar();
    void lerDispositivo();
    // Moves every complete packet of the buffer to prontos and leaves the pending one.
    void extrair(QStringList& prontos);
    void descartarExcedente(QStringList& prontos);

    QPointer<QIODevice> dispositivo_;
    QMetaObject::Connection conexao_;
    QString inicio_;
    QString fim_;
    QString buffer_;
    // Without a start string: the text up to the next stop string belongs to a dropped packet.
    bool descartandoAteFim_ = false;
};
