#pragma once
// Test suites printing for real: one private cupsd per suite with two queues, each ending at a
// virtual label printer that keeps what it receives. Queue names follow the station's printers;
// the Windows name "Generic / Text Only" survives as the queue's description.
#include "CupsPrivado.h"
#include "VirtualLabelPrinter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

class ImpressorasVirtuais : public testing::Test {
protected:
    static inline const QString filaZebra = QStringLiteral("Zebra_Expedicao");
    static inline const QString filaGenerica = QStringLiteral("Generic_Text_Only");
    static inline const QString descricaoGenerica = QStringLiteral("Generic / Text Only");

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Fails the test when the suite's server could not start; otherwise no printer chosen yet.
    void SetUp() override;

    static devices::VirtualLabelPrinter& zebra() { return *ambiente_->zebra; }
    static devices::VirtualLabelPrinter& generica() { return *ambiente_->generica; }
    static CupsPrivado& cups() { return *ambiente_->cups; }

    // The bytes of the printer's job number `anteriores + 1`; fails the test when it does not
    // arrive in time.
    static QByteArray proximoTrabalho(const devices::VirtualLabelPrinter& impressora, std::size_t anteriores);

private:
    struct Ambiente {
        QTemporaryDir pasta;
        std::unique_ptr<devices::VirtualLabelPrinter> zebra;
        std::unique_ptr<devices::VirtualLabelPrinter> generica;
        std::unique_ptr<CupsPrivado> cups;
    };
    static inline std::unique_ptr<Ambiente> ambiente_;
    static inline std::string falhaAmbiente_;
};
