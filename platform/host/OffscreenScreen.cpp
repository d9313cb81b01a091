#include "OffscreenScreen.h"

#include <QString>
#include <QtGlobal>

#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

QtMessageHandler standardHandler = nullptr;

void passOnAllButSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        standardHandler(type, context, message);
}

} // namespace

OffscreenScreen::OffscreenScreen()
    : file_(std::filesystem::temp_directory_path() / ("station-host-screen-" + std::to_string(::getpid()) + ".json"))
{
    std::ofstream out(file_);
    out << R"({"screens": [{"name": "Estacao", "x": 0, "y": 0, "width": )" << kWidth << R"(, "height": )" << kHeight
        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})" << '\n';
    if (!out.flush())
        throw std::runtime_error("cannot write the offscreen screen's configuration " + file_.string());
}

OffscreenScreen::~OffscreenScreen()
{
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

QByteArray OffscreenScreen::platform() const
{
    return "offscreen:configfile=" + QByteArray::fromStdString(file_.string());
}

void OffscreenScreen::quietNotes()
{
    standardHandler = qInstallMessageHandler(passOnAllButSizeHintNotes);
}
