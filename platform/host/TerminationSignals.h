#pragma once
// SIGTERM and SIGINT delivered to the Qt main thread: the handler only writes the signal's
// number to a pipe, whose read end a socket notifier watches; the callback runs from the event
// loop, where closing windows is safe. One instance at a time; its destruction restores the
// default handling.
#include <QObject>

#include <functional>

class QSocketNotifier;

class TerminationSignals : public QObject {
public:
    using Handler = std::function<void(int signal)>;

    // Needs the QCoreApplication. Throws std::system_error when the pipe cannot be made.
    explicit TerminationSignals(Handler handler);
    ~TerminationSignals() override;

private:
    void receive();

    Handler handler_;
    QSocketNotifier* notifier_ = nullptr;
};
