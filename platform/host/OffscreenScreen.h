#pragma once
// The screen of a headless host: the offscreen platform with one screen the size of a plant
// workstation's display (1366 × 768) instead of the platform's default square, so the station
// window and its screenshots look as an operator sees them. Its configuration file lives in the
// temporary folder while the host runs.
#include <QByteArray>

#include <filesystem>

class OffscreenScreen {
public:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    // Writes the configuration; throws std::runtime_error naming the file when it cannot.
    OffscreenScreen();
    ~OffscreenScreen();
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    // The value of QT_QPA_PLATFORM that selects it.
    QByteArray platform() const;

    // From now on the platform's note that it cannot pass a window's size hints on, which it
    // gives each time a window is shown, is not printed: true, and nothing a person reading the
    // run needs to see. Other messages go on as before.
    static void quietNotes();

private:
    std::filesystem::path file_;
};
