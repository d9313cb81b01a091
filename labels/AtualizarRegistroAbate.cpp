#include "AtualizarRegistroAbate.h"

#include "TQuery.h"
#include "ValorOpcional.h"

namespace {

// Sets `atribuicao` on the badge's records, those already printed only when `soImpressos`; the
// number of records changed.
qint64 marcar(const TrabalhoEtiqueta& trabalho, const QString& atribuicao, bool soImpressos)
{
    const TEtiqueta& e = trabalho.etiqueta;
    TQuery q(trabalho.dataBaseNameThread);
    q.SQL() << QStringLiteral("UPDATE ORBIS_PEC.REGISTRO_ABATE SET ") + atribuicao
            << QStringLiteral(" WHERE SUBSTR(CRACHA, 1, 4) = SUBSTR(:cracha, 1, 4) AND TRUNC(DATA_ABATE) = TRUNC(:data_abate)")
            << QStringLiteral("   AND CODIGO_EMPRESA = :codigo_empresa");
    if (soImpressos)
        q.SQL() << QStringLiteral("   AND NVL(IMPRIMIU, 0) = 1");
    q.ParamByName(QStringLiteral("cracha")).setAsString(e.cracha);
    q.ParamByName(QStringLiteral("data_abate")).setValue(NuloSeAusente(e.dataAbate));
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(NuloSeAusente(e.codigoEmpresa));
    q.ExecSQL();
    return q.RowsAffected();
}

} // namespace

void AtualizarRegistroAbate(const TrabalhoEtiqueta& trabalho)
{
    const TEtiqueta& e = trabalho.etiqueta;
    if (!e.setaImpressaoClassificacaoFinalRastreabilidade || e.cracha.trimmed().isEmpty())
        return;
    if (e.seta2ViaImpressa && marcar(trabalho, QStringLiteral("SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = TRIM(USER)"), true) > 0)
        return;
    marcar(trabalho, QStringLiteral("IMPRIMIU = 1"), false);
}
