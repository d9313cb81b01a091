#include "RotinasAuxiliares.h"

#include "DatabaseRegistry.h"
#include "DateFormat.h"
#include "EDatabaseError.h"
#include "TQuery.h"

#include <QDir>
#include <QSysInfo>

namespace {

// The longest computer name.
constexpr qsizetype kComputerNameLength = 15;
constexpr qsizetype kShortestClientName = 4;

// Blanks and control characters off both ends.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] <= u' ')
        ++begin;
    while (end > begin && text[end - 1] <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Only a to z: names keep their accented letters as stored.
QString upperAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return text;
}

void setLines(TQuery& query, std::initializer_list<QString> lines)
{
    query.SQL() = QStringList(lines);
}

bool acceptedClientName(const QString& name)
{
    const QString trimmed = trimBlanks(name);
    if (trimmed.isEmpty() || trimmed == u"Console" || trimmed == u"MS Sans Serif" ||
        trimmed.size() < kShortestClientName)
        return false;
    // A name the system could not decode shows "?" or "ÿ" where its characters were.
    return !name.contains(u'?') && !name.contains(u'ÿ') && !name.contains(QChar::ReplacementCharacter);
}

} // namespace

TDateTime DataServidor()
{
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query.Open();
    return query.FieldByName(QStringLiteral("Data")).AsDateTime();
}

double ProximoSequencial(const QString& nome, const QString& banco)
{
    const QString sequence = trimBlanks(nome);
    try {
        TQuery query(banco);
        setLines(query, {QStringLiteral("SELECT ") + sequence + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        query.Open();
        return query.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const std::exception&) {
        throw EDatabaseError(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
    }
}

TVariant RetornaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                           const QString& condicao, const TVariant& valorChave)
{
    TQuery query(kDataBase);
    query.SQL().append(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
                       QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1"));
    if (!condicao.isEmpty())
        query.SQL().append(QStringLiteral("AND (") + condicao + u')');
    query.ParamByName(QStringLiteral("1")).setAsString(valorChave.toString());
    query.Open();
    return query.IsEmpty() ? TVariant::null() : query.Fields(0).AsVariant();
}

TVariant RetornaConfiguracao(const QString& coluna)
{
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ORBIS.CONFIG_ORBIS")});
    query.Open();
    return query.IsEmpty() ? TVariant::null() : query.FieldByName(coluna).AsVariant();
}

TVariant RetornaEmpresaAtual()
{
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual")});
    query.Open();
    return TVariant(int(query.FieldByName(QStringLiteral("EMPRESA")).AsInteger()));
}

QString RetornaNomeEmpresa(double codigo)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("select RAZAO_SOCIAL NOME from ORBIS_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(codigo);
    query.Open();
    return upperAscii(query.FieldByName(QStringLiteral("NOME")).AsString());
}

QImage RetornaLogotipoEmpresa()
{
    try {
        TQuery query(kDataBase);
        setLines(query, {QStringLiteral("SELECT LOGOTIPO FROM ORBIS_FIS.EMPRESA"),
                         QStringLiteral(" WHERE CODIGO_EMPRESA = ORBIS.PKG_ORBIS.GET_EMPRESA")});
        query.Open();
        const TField logo = query.FieldByName(QStringLiteral("LOGOTIPO"));
        if (query.IsEmpty() || logo.IsNull())
            return {};
        QImage image;
        if (!image.loadFromData(logo.AsBytes(), "BMP"))
            return {};
        return image;
    } catch (...) {
        return {};
    }
}

QString RetornaUsuarioBanco()
{
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("select user \"USER\" from dual")});
    query.Open();
    return query.FieldByName(QStringLiteral("USER")).AsString();
}

void LimpaClausulaIn(qint32 chave)
{
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("DELETE ORBIS.CLAUSULA_IN WHERE CHAVE = :Chave")});
    query.ParamByName(QStringLiteral("Chave")).setAsInteger(chave);
    query.ExecSQL();
}

void InsereClausulaIn(qint32 chave, const TVariant& valor)
{
    QString column;
    QString text;
    switch (valor.type()) {
    case TVarType::Smallint:
    case TVarType::Integer:
    case TVarType::Single:
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Byte:
        column = QStringLiteral("NUMERO ) ");
        text = valor.toString();
        break;
    case TVarType::Date:
        column = QStringLiteral("DATA )");
        text = dateToStr(valor.toDateTime());
        break;
    case TVarType::String:
    case TVarType::UString:
        column = QStringLiteral("CARACTER ) ");
        text = valor.toString();
        break;
    default:
        throw EDatabaseError(QStringLiteral("Tipo de dado inválido!"));
    }
    TQuery query(kDataBase);
    setLines(query, {QStringLiteral("INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , "), column,
                     QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query.ParamByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    query.ParamByName(QStringLiteral("DADOS")).setAsString(text);
    query.ExecSQL();
}

void SetarDataUtilizacaoLayout(const QString& banco, double idLayout)
{
    TQuery query(banco);
    setLines(query, {QStringLiteral(" begin "),
                     QStringLiteral("   orbis_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); "),
                     QStringLiteral(" end; ")});
    query.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(idLayout);
    query.ExecSQL();
}

QString RetornaNomeEstacao()
{
    const QString clientName = qEnvironmentVariable("ClientName");
    const QString name =
        acceptedClientName(clientName) ? clientName : QSysInfo::machineHostName().left(kComputerNameLength);
    return upperAscii(name);
}

QString DiretorioTemporario()
{
    return QDir::toNativeSeparators(QDir::tempPath() + u'/');
}
