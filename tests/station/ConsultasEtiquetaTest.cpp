// The statements that choose a box's label layout, on the demo plant: the order item's layout or
// its reprocessing one, and the material's with whether it is active.
#include "BancoDemo.h"
#include "ConsultasEtiqueta.h"

namespace {

// The base fixture builds a new database for every test, so the updates made here do not carry
// over to another one.
class ConsultasEtiquetaTest : public BancoDemo {
protected:
    // "<layout>/<active>" of each row.
    static QStringList linhas(TQuery& consulta)
    {
        // Runs the query with the parameters the caller has already set and reads it to the end.
        // No rows give an empty list.
        QStringList resultado;
        for (consulta.Open(); !consulta.Eof(); consulta.Next())
            resultado << QStringLiteral("%1/%2")
                             .arg(consulta.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsString(),
                                  consulta.FieldByName(QStringLiteral("ATIVO")).AsString());
        // Closed so that the caller can change a parameter and pass the same query again; the next
        // Open then reads current data.
        consulta.Close();
        return resultado;
    }
};

TEST_F(ConsultasEtiquetaTest, layoutDoItemOuDeReprocessoEDoMaterial)
{
    // Gives the item a reprocessing layout different from its normal one, 2 against 1, so the
    // result shows which was chosen.
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP_REPROCESSO = 2 WHERE ID_ITEM_TABELA_PCP = 11"));
    TQuery ordem(kDataBase);
    ordem.SQL() = ConsultasEtiqueta::LayoutOrdem();
    ordem.ParamByName(QStringLiteral("codigo_produto")).setAsString(QStringLiteral("100001"));
    ordem.ParamByName(QStringLiteral("id_tabela_pcp")).setAsFloat(1001);
    struct Caso {
        const char* reprocesso;
        QStringList esperado;
    };
    // Product and order stay bound from above; only the flag changes, N selecting layout 1 and S
    // layout 2.
    for (const Caso& caso : {Caso{"N", {"1/1"}}, Caso{"S", {"2/1"}}}) {
        SCOPED_TRACE(caso.reprocesso);
        ordem.ParamByName(QStringLiteral("layout_reprocesso")).setAsString(QString::fromLatin1(caso.reprocesso));
        EXPECT_EQ(linhas(ordem), caso.esperado);
    }
    ordem.ParamByName(QStringLiteral("id_tabela_pcp")).setAsFloat(1002);
    ordem.ParamByName(QStringLiteral("layout_reprocesso")).setAsString(QStringLiteral("N"));
    EXPECT_EQ(linhas(ordem), QStringList()) << "an item without a layout gives no row";

    TQuery material(kDataBase);
    material.SQL() = ConsultasEtiqueta::Layout();
    material.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(QStringLiteral("100001"));
    EXPECT_EQ(linhas(material), QStringList{QStringLiteral("1/1")});
    // An inactive layout still comes back, now as 1/0, so it is for the caller to look at ATIVO.
    executar(QStringLiteral("UPDATE ORBIS_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 1"));
    EXPECT_EQ(linhas(material), QStringList{QStringLiteral("1/0")});
}

} // namespace
