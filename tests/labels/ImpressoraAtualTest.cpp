// Which printer the process prints to before and after a routine chooses one, against a private
// CUPS server set up per case.
#include "CupsPrivado.h"
#include "ImpressoraAtual.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <ostream>

namespace {

// One starting situation and what it must lead to. The fields from filas to escolhida are applied
// in that order, and an empty padrao or escolhida skips its step.
struct CasoImpressoraAtual {
    const char* caso;
    QStringList filas; // added in this order
    QString padrao;    // CUPS default destination, none when empty
    QString escolhida; // DefinirImpressoraAtual, none when empty
    QStringList instaladasEsperadas;
    QString atualEsperada;
};

// GoogleTest finds this overload by argument type and shows the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const CasoImpressoraAtual& c, std::ostream* os)
{
    *os << c.caso;
}

class ImpressoraAtual : public testing::TestWithParam<CasoImpressoraAtual> {
protected:
    void SetUp() override
    {
        try {
            cups_ = std::make_unique<CupsPrivado>();
        } catch (const std::exception& e) {
            // Turns the exception into a fatal failure, so the test body, which uses cups_, does
            // not run.
            FAIL() << "private CUPS server not started: " << e.what();
        }
        // The choice belongs to the process, not to the CUPS server, so one left over would win
        // over this case's default.
        DefinirImpressoraAtual(QString());
    }
    void TearDown() override { DefinirImpressoraAtual(QString()); }

    std::unique_ptr<CupsPrivado> cups_;
};

TEST_P(ImpressoraAtual, FollowsChoiceThenCupsDefaultThenFirstQueue)
{
    const CasoImpressoraAtual& caso = GetParam();
    // Nothing listens there: no case prints.
    constexpr quint16 portaSemImpressora = 9;
    for (const QString& fila : caso.filas)
        cups_->adicionarFila(fila, portaSemImpressora);
    if (!caso.padrao.isEmpty())
        cups_->definirPadrao(caso.padrao);
    if (!caso.escolhida.isEmpty())
        DefinirImpressoraAtual(caso.escolhida);

    // The list follows CUPS's order, not the order of adding: zebra, generica, argox come back as
    // argox, generica, zebra.
    EXPECT_EQ(ImpressorasInstaladas(), caso.instaladasEsperadas);
    EXPECT_EQ(NomeImpressoraAtual(), caso.atualEsperada);
}

const QString zebra = QStringLiteral("Zebra_Expedicao");
const QString argox = QStringLiteral("Argox_Desossa");
const QString generica = QStringLiteral("Generic_Text_Only");

// The cases climb the precedence: no queue gives an empty name, no default gives argox as first in
// the list, a default gives generica, and a choice of zebra beats that default. The case names
// become part of the test names, so they must stay free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImpressoraAtual,
    testing::Values(
        CasoImpressoraAtual{"NoQueues", {}, {}, {}, {}, {}},
        CasoImpressoraAtual{"FirstInCupsOrderWithoutDefault", {zebra, generica, argox}, {}, {},
                            {argox, generica, zebra}, argox},
        CasoImpressoraAtual{"CupsDefault", {zebra, generica, argox}, generica, {},
                            {argox, generica, zebra}, generica},
        CasoImpressoraAtual{"ChoiceOverDefault", {zebra, generica, argox}, generica, zebra,
                            {argox, generica, zebra}, zebra}),
    [](const testing::TestParamInfo<CasoImpressoraAtual>& caso) { return caso.param.caso; });

} // namespace
