// Parity and flow-control texts of the database read into their enumerations: upper-cased
// comparison (accented "ímpar" included) and what any other text gives.
#include "TParametrizacaoPeriferico.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// "ESPAÇO" and an unknown text are both expected as ppEspaco, so that row alone cannot tell a
// match from the fallback.
TEST(TParametrizacaoPeriferico, paridadeDoTexto)
{
    struct Caso {
        QString texto;
        TParidadePeriferico esperada;
    };
    // The text must match whole: " PAR" with its leading space is not trimmed into ppPar, and
    // "IMPAR" without the accent is not taken for ppImpar.
    for (const Caso& c : std::vector<Caso>{{"NENHUM", ppNenhum},
                                           {"nenhum", ppNenhum},
                                           {"PAR", ppPar},
                                           {"ÍMPAR", ppImpar},
                                           {"ímpar", ppImpar},
                                           {"IMPAR", ppEspaco},
                                           {"MARCA", ppMarca},
                                           {"ESPAÇO", ppEspaco},
                                           {"", ppEspaco},
                                           {QString(), ppEspaco},
                                           {" PAR", ppEspaco}}) {
        // Every row fails at the same source line, so the trace is what tells which text went
        // wrong.
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(ParidadeDoTexto(c.texto), c.esperada);
    }
}

// The fallback here is cfNenhum, unlike the parity's ppEspaco; "XON/XOFF" falls into it and is not
// read as cfSoftware.
TEST(TParametrizacaoPeriferico, controleFluxoDoTexto)
{
    struct Caso {
        QString texto;
        TControleFluxo esperado;
    };
    for (const Caso& c : std::vector<Caso>{{"NENHUM", cfNenhum},
                                           {"Hardware", cfHardware},
                                           {"SOFTWARE", cfSoftware},
                                           {"XON/XOFF", cfNenhum},
                                           {QString(), cfNenhum}}) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(ControleFluxoDoTexto(c.texto), c.esperado);
    }
}

} // namespace
