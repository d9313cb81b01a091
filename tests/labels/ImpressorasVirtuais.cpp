/*
 * Builds the printing environment once per suite and hands its jobs to the tests as bytes. A
 * failure while building is kept as text, and SetUp then fails each test with it. Tests count a
 * printer's jobs, print, and pass that count to proximoTrabalho.
 */
#include "ImpressorasVirtuais.h"

#include "ImpressoraAtual.h"

#include <QFile>

#include <chrono>
#include <exception>

namespace {

// Generous: cupsd starts the backend per job; the wait ends as soon as the job is kept.
constexpr std::chrono::seconds esperaTrabalho{30};

} // namespace

void ImpressorasVirtuais::SetUpTestSuite()
{
    falhaAmbiente_.clear();
    try {
        auto ambiente = std::make_unique<Ambiente>();
        if (!ambiente->pasta.isValid())
            throw std::runtime_error("cannot create the printers' folder");
        const std::filesystem::path pasta = ambiente->pasta.path().toStdString();
        ambiente->zebra = std::make_unique<devices::VirtualLabelPrinter>(pasta / "zebra");
        ambiente->generica = std::make_unique<devices::VirtualLabelPrinter>(pasta / "generica");
        ambiente->zebra->start();
        ambiente->generica->start();
        ambiente->cups = std::make_unique<CupsPrivado>();
        // The queues need the port numbers, so both printers are started before this point.
        ambiente->cups->adicionarFila(filaZebra, ambiente->zebra->port());
        ambiente->cups->adicionarFila(filaGenerica, ambiente->generica->port(), descricaoGenerica);
        // Published only when complete: after an exception ambiente_ stays null, which is what
        // SetUp tests.
        ambiente_ = std::move(ambiente);
    } catch (const std::exception& e) {
        falhaAmbiente_ = e.what();
    }
}

void ImpressorasVirtuais::TearDownTestSuite()
{
    // Members go in reverse order, so the CUPS server ends before the printers it feeds, and the
    // folder goes last.
    ambiente_.reset();
}

void ImpressorasVirtuais::SetUp()
{
    ASSERT_TRUE(ambiente_) << "private CUPS server with virtual printers not available: " << falhaAmbiente_;
    DefinirImpressoraAtual(QString());
}

QByteArray ImpressorasVirtuais::proximoTrabalho(const devices::VirtualLabelPrinter& impressora,
                                                std::size_t anteriores)
{
    // With 3 earlier jobs this waits for a fourth and reads it at index 3.
    if (!impressora.waitForJobs(anteriores + 1, esperaTrabalho)) {
        ADD_FAILURE() << "no job " << anteriores + 1 << " at the printer on port " << impressora.port();
        return {};
    }
    QFile arquivo(QString::fromStdString(impressora.jobs().at(anteriores).file.string()));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.fileName().toStdString();
        return {};
    }
    return arquivo.readAll();
}
