// TModeloConsulta: a grid's rows read from an open query a lot at a time as the view asks for
// more, with each column's title, alignment and text, and a statement that fails or is reopened
// with other parameters.
#include "../database/BancoOrbisTeste.h"
#include "../peripherals/AplicacaoTeste.h"
#include "DatabaseRegistry.h"
#include "TModeloConsulta.h"
#include "TQuery.h"

#include <QTableView>
#include <QTest>

#include <stdexcept>

namespace {

// Feeds 150 known rows to the model and checks how many it holds after opening, fetching,
// reopening and failing. Each test hands the model a query that is not yet open, and the model
// opens it and reads the first lot. Further lots come through canFetchMore and fetchMore, the pair
// a Qt view also uses. The row count is therefore the main evidence throughout.
class TModeloConsultaTest : public BancoOrbisTeste {
protected:
    void SetUp() override
    {
        BancoOrbisTeste::SetUp();
        AplicacaoTeste();
        sessaoHost->transaction([&] {
            // Odd keys go to company 2 and even keys to company 1, 75 rows each. DOCUMENTO is left
            // out, so it is null in each row.
            for (int chave = 1; chave <= 150; ++chave)
                sessaoHost->execute("INSERT INTO ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
                                    "ESPECIE, DESCRICAO_ERRO) VALUES (MOD(:chave, 2) + 1, TRUNC(SYSDATE), :chave, 'NF', "
                                    "'Conta ' || :chave)",
                                    {{"chave", oracle::Value::integer(chave)}});
        });
    }

    static std::unique_ptr<TQuery> consulta()
    {
        auto q = std::make_unique<TQuery>(kDataBase);
        q->SQL() << QStringLiteral("SELECT CHAVE, DOCUMENTO, DESCRICAO_ERRO FROM ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO")
                 << QStringLiteral(" WHERE (:empresa IS NULL OR CODIGO_EMPRESA = :empresa) ORDER BY CHAVE");
        // A null parameter makes the first half of the condition true, so rows of both companies
        // are returned until a test sets a value.
        q->ParamByName(QStringLiteral("empresa")).Clear();
        return q;
    }

    // Only the key has a formatting function, which turns 1 into "#1"; the empty ones leave the
    // model's default text.
    TModeloConsulta modelo{{{QStringLiteral("Chave"), QStringLiteral("CHAVE"), Qt::AlignRight | Qt::AlignVCenter,
                             [](const TVariant& v) { return QStringLiteral("#") + v.toString(); }},
                            {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), Qt::AlignLeft | Qt::AlignVCenter, {}},
                            {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO_ERRO"), Qt::AlignLeft | Qt::AlignVCenter, {}}}};
};

TEST_F(TModeloConsultaTest, LinhasLidasALoteConformeAGradePede)
{
    modelo.Abrir(consulta());
    EXPECT_EQ(modelo.rowCount(), TModeloConsulta::kLote) << "only the first lot is read";
    EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("#1"));
    EXPECT_EQ(modelo.data(modelo.index(0, 1), Qt::DisplayRole).toString(), QString()) << "a null is blank";
    EXPECT_EQ(modelo.data(modelo.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("Conta 1"));
    EXPECT_EQ(modelo.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(modelo.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).isValid()) << "the header's own centring";

    // A view scrolled to the end asks for the rest.
    QTableView grade;
    grade.setModel(&modelo);
    grade.resize(400, 200);
    grade.show();
    // Scrolling and processing events let the view ask for rows by itself; the direct fetch makes
    // sure the loop advances even if it does not.
    while (modelo.canFetchMore({})) {
        grade.scrollToBottom();
        QCoreApplication::processEvents();
        modelo.fetchMore({});
    }
    EXPECT_EQ(modelo.rowCount(), 150);
    EXPECT_EQ(modelo.data(modelo.index(149, 0), Qt::DisplayRole).toString(), QStringLiteral("#150"));
}

TEST_F(TModeloConsultaTest, ReabertaComOutrosParametrosEConsultaQueFalha)
{
    modelo.Abrir(consulta());
    // The parameter is changed on the query the model already holds, and takes effect when it is
    // reopened. Company 2 owns keys 1, 3 and so on up to 149: 75 rows, starting at "#1".
    modelo.Consulta()->ParamByName(QStringLiteral("empresa")).setAsInteger(2);
    modelo.Reabrir();
    while (modelo.canFetchMore({}))
        modelo.fetchMore({});
    EXPECT_EQ(modelo.rowCount(), 75);
    EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("#1"));

    auto falha = std::make_unique<TQuery>(kDataBase);
    falha->SQL() << QStringLiteral("SELECT CHAVE FROM ORBIS_FIS.TABELA_QUE_NAO_EXISTE");
    // The model held 75 rows before this call. After the failure it must be empty and offer
    // nothing more, or a view would go on fetching from a query that never opened.
    EXPECT_ANY_THROW(modelo.Abrir(std::move(falha)));
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_FALSE(modelo.canFetchMore({}));

    // This statement is valid in itself but lacks DOCUMENTO and DESCRICAO_ERRO, which the model's
    // columns name, so opening must fail at once.
    auto semColuna = std::make_unique<TQuery>(kDataBase);
    semColuna->SQL() << QStringLiteral("SELECT CHAVE FROM ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO");
    EXPECT_ANY_THROW(modelo.Abrir(std::move(semColuna))) << "a column the statement does not have";
    EXPECT_EQ(modelo.rowCount(), 0);
}

} // namespace
