#include "SincronizacaoSessao.h"

#include "CargaModulo.h"
#include "DatabaseRegistry.h"
#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "TQuery.h"
#include "TratadorExcecoes.h"

namespace {

const QString kPrefixoSessao = QStringLiteral("*BDE*");

int idiomaDosParametros(const TDatabase& banco)
{
    bool inteiro = false;
    const int idioma = banco.ParamValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&inteiro);
    return inteiro ? idioma : 1;
}

} // namespace

void SincronizarSessao(quintptr sessao)
{
    ExigirModuloInicializado();
    // Qt's application needs no window handle of its own: InicializarModulo made sure there is a
    // widget application.
    DefinirTratadorExcecoes([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });

    TDatabase& banco = DataModule_Library->Database1;
    banco.CloseDataSets();
    banco.Close();
    banco.AttachHandle(sessao);
    const QStringList parametros = ParametrosSessao();
    // The list can only be replaced while the connection holds no session.
    banco.DetachHandle();
    banco.setParams(parametros);
    banco.AttachHandle(sessao);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(idiomaDosParametros(banco));
}

QStringList ParametrosSessao()
{
    QStringList linhas;
    TQuery query(kDataBase);
    query.SQL() = QStringList{QStringLiteral("select * from orbis.orbis_session where name like '*BDE*%' order by n_value")};
    for (query.Open(); !query.Eof(); query.Next())
        linhas << query.FieldByName(QStringLiteral("name")).AsString().remove(kPrefixoSessao) + u'='
                + query.FieldByName(QStringLiteral("c_value")).AsString();
    query.Close();
    query.SQL() = QStringList{QStringLiteral("delete orbis.orbis_session where name like '*BDE*%'")};
    query.ExecSQL();
    return linhas;
}
