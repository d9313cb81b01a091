// The demo plant: DemoPlant.sql with the workstations, user and printer of the options, and a
// logo for company 1. The table in DemoPlant.sql tells which pre-label and weight provoke each
// error code of the station.
#include "OrbisDatabase.h"

#include "EmbeddedScripts.h"
#include "SqlScript.h"
#include "Tokenizer.h"

#include <cstdint>
#include <filesystem>

namespace orbis {

namespace {

void putLittleEndian(oracle::Value::Blob& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 24-bit Windows bitmap (BMP), the format report headers load a company logo from: a white
// band across a dark red field.
oracle::Value::Blob demoLogo()
{
    constexpr std::uint32_t width = 96, height = 32, rowBytes = width * 3, headerBytes = 54;
    oracle::Value::Blob bmp{'B', 'M'};
    putLittleEndian(bmp, headerBytes + rowBytes * height, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, headerBytes, 4);
    putLittleEndian(bmp, 40, 4); // BITMAPINFOHEADER
    putLittleEndian(bmp, width, 4);
    putLittleEndian(bmp, height, 4);
    putLittleEndian(bmp, 1, 2); // planes
    putLittleEndian(bmp, 24, 2); // bits per pixel
    for (int i = 0; i < 6; ++i)
        putLittleEndian(bmp, 0, 4); // no compression, default size, resolution and palette
    for (std::uint32_t y = 0; y < height; ++y) {
        const bool band = y >= height / 3 && y < 2 * height / 3;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t blue = band ? 255 : 40, green = band ? 255 : 30, red = band ? 255 : 150;
            bmp.insert(bmp.end(), {blue, green, red});
        }
    }
    return bmp;
}

} // namespace

std::string demoPrinterFile()
{
    return (std::filesystem::temp_directory_path() / "orbis-etiquetas.prn").string();
}

void loadDemoPlant(oracle::Session& session, const DemoOptions& options)
{
    const oracle::Binds binds{
        {"ESTACAO", oracle::Value::text(oracle::toUpper(options.workstation))},
        {"ESTACAO_2", options.secondWorkstation.empty() ? oracle::Value::null()
                                                       : oracle::Value::text(oracle::toUpper(options.secondWorkstation))},
        {"USUARIO", oracle::Value::text(options.databaseUser)},
        {"IMPRESSORA", oracle::Value::text(options.printerPort)},
        {"LOGOTIPO", oracle::Value::blob(demoLogo())},
    };
    session.transaction([&] { runScript(session, embeddedScript("DemoPlant.sql"), binds); });
}

} // namespace orbis
