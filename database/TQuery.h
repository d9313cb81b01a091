#pragma once
// TQuery: a statement on a named connection and, once opened, its result set.
//
// The statement is a list of lines (SQL()), sent joined by line breaks; a line may be an SQL
// comment. Its parameters (":empresa", ":Chave", ":1") are found in order of first appearance
// and matched without regard to case: ParamByName("ID_LAYOUT_EXP") is the parameter written
// ":id_layout_exp". Changing the lines re-reads the parameters at the next use, keeping the
// values of those whose name stays.
//
// Open runs a query and reads its first row; further rows are fetched as Next reaches them, and
// the connection's cursor is let go of at the last row or on Close, whichever comes first (an
// open cursor holds its view of the database). Rows already read stay on the client: First
// goes back, and edits through TField change them there only (cached updates: nothing is
// written back). Writes to the database are statements run with ExecSQL; each commits on its own.
//
// An empty result (IsEmpty) is told apart from a row whose value is null (TField::IsNull).
// Database failures are EDatabaseError with the server's text; so are misuses (an unknown
// connection, parameter or field, a closed dataset). A query belongs to one thread at a time.
#include "DatabaseBackend.h"
#include "TField.h"
#include "TParam.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDatabase;

class TQuery {
public:
    TQuery() = default;
    explicit TQuery(const QString& databaseName) : databaseName_(databaseName) {}
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    // The connection's name, looked up without regard to case when the query runs.
    const QString& DatabaseName() const { return databaseName_; }
    // Only while closed.
    void setDatabaseName(const QString& name);

    QStringList& SQL() { return sql_; }
    const QStringList& SQL() const { return sql_; }

    // The parameters of the current lines. References stay valid until the lines change.
    std::vector<TParam>& Params();
    TParam& ParamByName(const QString& name);

    // Runs the query and reads its first row; nothing when already open.
    void Open();
    // Runs a statement or an anonymous block.
    void ExecSQL();
    // Lets go of the cursor and the rows read.
    void Close();
    bool Active() const { return active_; }
    // Rows a DML statement run by ExecSQL changed.
    qint64 RowsAffected() const { return rowsAffected_; }

    // Eof: a move went past the last row (true at once for an empty result and when closed).
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return rows_.empty(); }
    void First();
    void Next();
    // 1 for the first row; 0 without a current row.
    int RecNo() const { return static_cast<int>(current_ + 1); }
    // Reads every remaining row.
    int RecordCount();

    int FieldCount() const { return static_cast<int>(columns_.size()); }
    TField Fields(int index);
    // The column of that name, without regard to case.
    TField FieldByName(const QString& name);

    // For TField.
    QString fieldName(int index) const;
    const TVariant& currentValue(int index) const;
    void setCurrentValue(int index, const TVariant& value);

private:
    void syncParams();
    QString text() const;
    TBoundParams boundParams() const;
    TDatabase& database() const;
    void requireActive() const;
    bool fetchRow();

    QString databaseName_;
    QStringList sql_;
    QString parsedText_;
    bool parsed_ = false;
    std::vector<TParam> params_;

    bool active_ = false;
    TDatabase* database_ = nullptr;
    std::unique_ptr<TBackendCursor> cursor_;
    QStringList columns_;
    std::vector<std::vector<TVariant>> rows_;
    qsizetype current_ = -1;
    bool eof_ = true;
    qint64 rowsAffected_ = 0;
};
