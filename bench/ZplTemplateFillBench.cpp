// Speed of the ZPL template fill alone: a 203 dpi box label with 30 placeholders (two of them
// "<<UNICODE ...>>") filled from one row of 30 columns, over and over on one core. Prints labels
// per second; asserts nothing.
#include "ModeloZPL.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColunas = 30;

QString modelo()
{
    QString zpl = QStringLiteral("^XA^CI28^PW812^LL1218\n");
    for (int i = 0; i < kColunas; ++i) {
        const QString marcador = i < 2 ? QStringLiteral("<<UNICODE CAMPO%1>>").arg(i) : QStringLiteral("<<CAMPO%1>>").arg(i);
        zpl += QStringLiteral("^FO40,%1^A0N,28,28^FD%2^FS\n").arg(40 + 36 * i).arg(marcador);
    }
    return zpl + QStringLiteral("^FO40,1120^BY3^BCN,80,Y,N,N^FD<<CAMPO29>>^FS\n^XZ");
}

std::vector<ColunaEtiqueta> linha()
{
    std::vector<ColunaEtiqueta> colunas;
    for (int i = 0; i < kColunas; ++i)
        colunas.push_back({QStringLiteral("CAMPO%1").arg(i),
                           i < 2 ? QStringLiteral("5000690063006100") : QStringLiteral("Valor %1 da caixa").arg(i)});
    return colunas;
}

} // namespace

int main()
{
    const QString zpl = modelo();
    const ModeloZPL preenchedor(zpl);
    const std::vector<ColunaEtiqueta> colunas = linha();
    std::size_t bytes = 0;
    int etiquetas = 0;
    const auto inicio = Clock::now();
    auto decorrido = Clock::duration::zero();
    while (decorrido < std::chrono::seconds(2)) {
        for (int i = 0; i < 1000; ++i)
            bytes += preenchedor.preencher(colunas)->size();
        etiquetas += 1000;
        decorrido = Clock::now() - inicio;
    }
    const double segundos = std::chrono::duration<double>(decorrido).count();
    std::printf("ZPL template fill, %d placeholders, %lld-character template at 203 dpi: %.0f labels/s "
                "(%.2f us per label, %zu characters filled)\n",
                kColunas, static_cast<long long>(zpl.size()), etiquetas / segundos, 1e6 * segundos / etiquetas,
                bytes / static_cast<std::size_t>(etiquetas));
    return 0;
}
