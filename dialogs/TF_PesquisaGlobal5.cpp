/*
 * Lets the user pick one row of a caller's statement and hands back one of its fields. Open wraps
 * the statement and leaves the modal run to AbrirEnvolvida, and each model reset hides the ROWID
 * column again.
 */
#include "TF_PesquisaGlobal5.h"

#include "ConsultaMarcada.h"
#include "TModeloConsulta.h"

#include <QTableView>

namespace {

bool EhRowid(const QString& campo)
{
    return campo.toUpper() == QLatin1String("ROWID");
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaLocalizar(new TModeloConsulta, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    DBGrid1 = Grade();
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    OrdenarPeloTitulo();
    connect(Modelo(), &QAbstractItemModel::modelReset, this, [this] { OcultarRowid(); });
}

TVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    // Cleared before the window shows, because showEvent picks the first focus by it;
    // AoPreencherListas sets it when the style offers the search.
    pesquisando_ = false;
    return AbrirEnvolvida(ConsultaMarcada::Envolver(SQL, OrderField), ResultField, DefaultField, DefaultOperator,
                          Style);
}

void TF_PesquisaGlobal5::AoPreencherListas()
{
    RetirarDaListaDeColunas(QStringLiteral("ROWID"));
    pesquisando_ = true;
}

void TF_PesquisaGlobal5::OcultarRowid()
{
    const QStringList campos = Modelo()->Campos();
    for (int coluna = 0; coluna < campos.size(); ++coluna)
        DBGrid1->setColumnHidden(coluna, EhRowid(campos[coluna]));
}
