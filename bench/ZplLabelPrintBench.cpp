// Cost of printing one box label from the demo plant's box label layout: ImprimirEtiquetaZPL on
// the embedded database, the label written to a file port, with its parameter list built as the
// label job builds it. Prints the time and the statements per label; asserts nothing.
#include "DatabaseRegistry.h"
#include "DemoDatabase.h"
#include "EmbeddedBackend.h"
#include "ImprimirEtiquetaZPL.h"
#include "OrbisDatabase.h"
#include "Session.h"
#include "TDataModule_Library.h"
#include "TEtiqueta.h"
#include "TQuery.h"
#include "VocabularioEtiqueta.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEtiquetas = 500;
constexpr double kLayoutCaixa = 1;

QString sqlDoLayout()
{
    TQuery layout(kDataBase);
    layout.SQL() << QStringLiteral("SELECT SQL FROM ORBIS_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1");
    layout.Open();
    return layout.Fields(0).AsString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    const auto sessao = createDemoDatabase(pasta.filePath(QStringLiteral("demo.db")), 800);
    qputenv("ClientName", kDemoWorkstation.toLocal8Bit());
    TDataModule_Library modulo(std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
    modulo.Database1.AttachHandle(embeddedHandle(*sessao));
    modulo.SetEmpresa(1);
    std::atomic<int> comandos = 0;
    modulo.Database1.setStatementLog([&](const TStatementLogEntry&) { ++comandos; });

    TEtiqueta etiqueta;
    etiqueta.sequencialProduto = 1;
    etiqueta.pesoLiquido = 12;
    etiqueta.pesoBruto = 12.5;
    etiqueta.dataProducao = 46371;
    etiqueta.dataValidade = 46401;
    etiqueta.idIdioma = TVariant(14.0);
    etiqueta.codigoEmpresa = TVariant(1.0);
    const QString porta = pasta.filePath(QStringLiteral("porta.prn"));
    const QString sql = sqlDoLayout();

    comandos = 0;
    const auto inicio = Clock::now();
    for (int i = 0; i < kEtiquetas; ++i) {
        etiqueta.numeroCaixa = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'));
        const auto parametros = MontarParametrosEtiqueta(etiqueta, sql, {});
        ImprimirEtiquetaZPL(*parametros, porta, QString(), kLayoutCaixa, QString());
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    std::printf("ImprimirEtiquetaZPL, demo box label layout, embedded database, file port: %.3f ms per label, "
                "%.1f statements per label (%d labels)\n",
                ms / kEtiquetas, double(comandos) / kEtiquetas, kEtiquetas);
    return 0;
}
