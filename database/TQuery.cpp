#include "TQuery.h"

#include "DatabaseRegistry.h"
#include "EDatabaseError.h"
#include "SqlParams.h"
#include "TDatabase.h"

namespace {

const TVariant& noValue()
{
    static const TVariant null = TVariant::null();
    return null;
}

} // namespace

TQuery::~TQuery()
{
    Close();
}

void TQuery::setDatabaseName(const QString& name)
{
    if (active_)
        throw EDatabaseError(QStringLiteral("Não é possível trocar o banco de dados de uma consulta aberta"));
    databaseName_ = name;
}

QString TQuery::text() const
{
    return sql_.join(u'\n');
}

void TQuery::syncParams()
{
    const QString current = text();
    if (parsed_ && current == parsedText_)
        return;
    std::vector<TParam> params;
    for (const QString& name : sqlParamNames(current)) {
        params.emplace_back(name);
        for (const TParam& old : params_) {
            if (old.Name().compare(name, Qt::CaseInsensitive) == 0) {
                params.back().setValue(old.Value());
                break;
            }
        }
    }
    params_ = std::move(params);
    parsedText_ = current;
    parsed_ = true;
}

std::vector<TParam>& TQuery::Params()
{
    syncParams();
    return params_;
}

TParam& TQuery::ParamByName(const QString& name)
{
    for (TParam& param : Params())
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0)
            return param;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

TBoundParams TQuery::boundParams() const
{
    TBoundParams bound;
    for (const TParam& param : params_)
        if (param.Bound())
            bound.push_back({param.Name(), param.Value()});
    return bound;
}

TDatabase& TQuery::database() const
{
    if (database_)
        return *database_;
    return databaseNamed(databaseName_);
}

void TQuery::Open()
{
    if (active_)
        return;
    syncParams();
    TDatabase& db = database();
    cursor_ = db.openCursor(*this, text(), boundParams());
    database_ = &db;
    active_ = true;
    columns_ = cursor_->columns();
    try {
        eof_ = !fetchRow();
        current_ = eof_ ? -1 : 0;
    } catch (...) {
        Close();
        throw;
    }
}

void TQuery::ExecSQL()
{
    syncParams();
    rowsAffected_ = database().execute(text(), boundParams());
}

void TQuery::Close()
{
    if (database_) {
        database_->releaseCursor(std::move(cursor_));
        database_->forgetDataSet(*this);
    }
    database_ = nullptr;
    cursor_.reset();
    active_ = false;
    columns_.clear();
    rows_.clear();
    current_ = -1;
    eof_ = true;
}

void TQuery::requireActive() const
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
}

// Fetches one more row into the client's rows; lets go of the cursor at the end.
bool TQuery::fetchRow()
{
    if (!cursor_)
        return false;
    std::vector<TVariant> row;
    if (database_->fetch(*cursor_, row)) {
        rows_.push_back(std::move(row));
        return true;
    }
    database_->releaseCursor(std::move(cursor_));
    return false;
}

void TQuery::First()
{
    requireActive();
    current_ = rows_.empty() ? -1 : 0;
    eof_ = rows_.empty();
}

void TQuery::Next()
{
    requireActive();
    if (current_ + 1 < static_cast<qsizetype>(rows_.size()) || fetchRow())
        ++current_;
    else
        eof_ = true;
}

int TQuery::RecordCount()
{
    requireActive();
    while (fetchRow()) {
    }
    return static_cast<int>(rows_.size());
}

TField TQuery::Fields(int index)
{
    requireActive();
    if (index < 0 || index >= columns_.size())
        throw EDatabaseError(QStringLiteral("Campo de índice %1 não existe").arg(index));
    return TField(*this, index);
}

TField TQuery::FieldByName(const QString& name)
{
    requireActive();
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return TField(*this, static_cast<int>(i));
    throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

QString TQuery::fieldName(int index) const
{
    return columns_.value(index);
}

const TVariant& TQuery::currentValue(int index) const
{
    if (current_ < 0 || current_ >= static_cast<qsizetype>(rows_.size()))
        return noValue();
    const std::vector<TVariant>& row = rows_[current_];
    return index >= 0 && index < static_cast<int>(row.size()) ? row[index] : noValue();
}

void TQuery::setCurrentValue(int index, const TVariant& value)
{
    requireActive();
    if (current_ < 0 || index < 0 || index >= columns_.size())
        throw EDatabaseError(QStringLiteral("Não há registro atual para alterar"));
    rows_[current_][index] = value;
}
