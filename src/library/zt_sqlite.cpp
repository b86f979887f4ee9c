// The SQLite wrapper: result codes become EZTSQL in one place, CheckResult.
#include "library/zt_sqlite.h"

#include <sqlite3.h>

#include <cctype>

#include "util/text.h"

namespace zt {

namespace {

// A call without a connection or statement is a fault of the calling code, not of the data.
void Require(bool condition, const char* what) {
    // A std::logic_error is not a std::runtime_error, so a handler that catches EZTSQL lets these
    // faults through.
    if (!condition) throw std::logic_error(std::string("Assertion failed in ZTSQLite: ") + what);
}

// An empty string counts as blank. Only white space passes, so a trailing SQL comment after a
// statement counts as text.
bool IsBlankText(const char* text) {
    for (; *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text))) return false;
    return true;
}

}  // namespace

// Example: ab"c becomes "ab""c".
std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// --- TSQLiteDB ---

TSQLiteDB::~TSQLiteDB() {
    Close();
}

void TSQLiteDB::Open() {
    // Because a second call does nothing, Exec and SetSQL can call Open before every use.
    if (handle_) return;
    sqlite3* db = nullptr;
    int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(fileName_.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle whose message is more precise than the code's
        // generic text. Closing a null handle does nothing in SQLite.
        std::string message = std::to_string(rc) + " - " +
                              (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ": " + fileName_;
        sqlite3_close(db);
        throw EZTSQL(message);
    }
    // Databases travel between machines: their schema is not trusted.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    handle_ = db;
}

void TSQLiteDB::Close() {
    if (!handle_) return;
    // Statements still prepared keep the connection alive until they are finalised.
    sqlite3_close_v2(handle_);
    // Nulled so that a later Close, such as the destructor's after an explicit one, does nothing.
    handle_ = nullptr;
}

sqlite3* TSQLiteDB::Handle() const {
    Require(handle_ != nullptr, "no open connection");
    return handle_;
}

int TSQLiteDB::CheckResult(int code, bool busyAllowed) const {
    // ROW and DONE are outcomes of a step, not failures. Example: SQLITE_CONSTRAINT (19) raises
    // EZTSQL with the text "19 - " followed by the connection's message.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return code;
    if (code == SQLITE_BUSY && busyAllowed) return code;
    const char* message = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(code);
    throw EZTSQL(std::to_string(code) + " - " + message);
}

void TSQLiteDB::Exec(const std::string& sql) {
    Open();
    // sqlite3_exec runs each statement of the text in turn, whereas SetSQL refuses more than one.
    CheckResult(sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr));
}

void TSQLiteDB::ExecStatement(const std::string& sql) {
    TSQLQuery q(*this);
    q.SetSQL(sql);
    q.Execute();
}

std::int64_t TSQLiteDB::CountRows(const std::string& tableOrQuery) {
    // The choice rests on a single blank. "Items" is counted as a quoted table name, while "SELECT
    // * FROM x" becomes a subquery in parentheses. A table name that holds a blank is therefore
    // taken as a query.
    bool isQuery = tableOrQuery.find(' ') != std::string::npos;
    TSQLQuery q(*this);
    std::string sql = "SELECT COUNT(*) AS N FROM " +
                      (isQuery ? "(" + tableOrQuery + ")" : QuoteIdentifier(tableOrQuery));
    if (!q.Open(sql)) return 0;
    return q.FieldAsInteger("N");
}

bool TSQLiteDB::TableExists(const std::string& name) {
    TSQLQuery q(*this);
    q.SetSQL(
        "SELECT COUNT(*) AS N FROM sqlite_master WHERE type = 'table' AND name = ?1 "
        "COLLATE NOCASE");
    // The name is bound as ?1 rather than quoted into the text.
    q.BindText(1, name);
    return q.Open() && q.FieldAsInteger("N") > 0;
}

// --- TSQLQuery ---

TSQLQuery::~TSQLQuery() {
    Close();
}

sqlite3_stmt* TSQLQuery::Statement() const {
    Require(stmt_ != nullptr, "no prepared statement");
    return stmt_;
}

void TSQLQuery::SetSQL(const std::string& sql) {
    // The earlier statement is finalised first, so a prepare that fails leaves stmt_ null.
    Close();
    sql_ = sql;
    db_.Open();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc =
        sqlite3_prepare_v2(db_.Handle(), sql_.c_str(), static_cast<int>(sql_.size()), &stmt, &tail);
    db_.CheckResult(rc);
    Require(stmt != nullptr, "no statement in the SQL text");
    // After the last statement, tail points at the text's end, an empty string, which is accepted
    // as blank.
    if (tail && !IsBlankText(tail)) {
        sqlite3_finalize(stmt);
        throw EZTSQL("More than one statement: " + sql_);
    }
    stmt_ = stmt;
}

int TSQLQuery::Step() {
    int rc = sqlite3_step(Statement());
    try {
        return db_.CheckResult(rc);
    } catch (...) {
        sqlite3_reset(stmt_);  // releases what the failed step held; the connection goes on
        throw;
    }
}

bool TSQLQuery::Open(const std::string& sql) {
    SetSQL(sql);
    return Open();
}

bool TSQLQuery::Open() {
    // A query that returns no row is finalised at once. IsPrepared then answers false, and reading
    // a field raises logic_error.
    if (Step() == SQLITE_DONE) {
        Close();
        return false;
    }
    // Recorded after the first step, so ColumnTypes holds the storage types of the first row.
    RecordColumns();
    return true;
}

void TSQLQuery::RecordColumns() {
    int n = sqlite3_column_count(stmt_);
    columnNames_.assign(n, {});
    columnDeclTypes_.assign(n, {});
    columnTypes_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt_, i);
        const char* decl = sqlite3_column_decltype(stmt_, i);
        // Upper-cased here and in FieldIndex, so "n" and "N" both find a column named n.
        columnNames_[i] = UpperCase(name ? name : "");
        columnDeclTypes_[i] = decl ? decl : "";
        columnTypes_[i] = sqlite3_column_type(stmt_, i);
    }
}

int TSQLQuery::Next() {
    return Step();
}

void TSQLQuery::Execute() {
    while (Step() == SQLITE_ROW) {
    }
    // A reset keeps the bindings, so a second Execute runs with the same values.
    sqlite3_reset(stmt_);
}

void TSQLQuery::Close() {
    if (!stmt_) return;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void TSQLQuery::Restart() {
    // The new statement carries no bindings, so every parameter must be bound again.
    SetSQL(sql_);
}

void TSQLQuery::ReadParamNames() {
    int n = sqlite3_bind_parameter_count(Statement());
    paramNames_.clear();
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt_, i);
        Require(name != nullptr, "a parameter without a name");
        // name + 1 drops the one-character prefix. A plain "?" parameter has no name and fails the
        // check above.
        paramNames_.push_back(std::string(name + 1).substr(0, 80));
    }
}

void TSQLQuery::BindText(int position, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text may end after the call.
    db_.CheckResult(sqlite3_bind_text64(Statement(), position, text.data(), text.size(),
                                        SQLITE_TRANSIENT, SQLITE_UTF8));
}

void TSQLQuery::BindBlob(int position, std::string_view bytes) {
    db_.CheckResult(
        sqlite3_bind_blob64(Statement(), position, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

void TSQLQuery::BindInteger(int position, std::int64_t value) {
    db_.CheckResult(sqlite3_bind_int64(Statement(), position, value));
}

int TSQLQuery::FieldIndex(std::string_view name) const {
    std::string wanted = UpperCase(name);
    for (std::size_t i = 0; i < columnNames_.size(); ++i)
        if (columnNames_[i] == wanted) return static_cast<int>(i);
    return -1;
}

int TSQLQuery::RequireField(std::string_view name) const {
    // Called only for its check: on a closed query it raises logic_error before any lookup by
    // name.
    Statement();
    int i = FieldIndex(name);
    if (i < 0) throw EZTSQL("No field named " + std::string(name));
    return i;
}

std::int64_t TSQLQuery::FieldAsInteger(std::string_view name) const {
    // SQLite reads a NULL field as 0.
    return sqlite3_column_int64(stmt_, RequireField(name));
}

std::string TSQLQuery::FieldAsString(std::string_view name) const {
    int i = RequireField(name);
    const unsigned char* text = sqlite3_column_text(stmt_, i);
    // The size is taken after the text, so it counts the bytes of the text as converted.
    int size = sqlite3_column_bytes(stmt_, i);
    // A NULL field and an empty text both give an empty string; FieldIsNull tells them apart.
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

std::string TSQLQuery::FieldAsBlob(std::string_view name) const {
    return FieldAsBlob(RequireField(name));
}

std::string TSQLQuery::FieldAsBlob(int index) const {
    const void* bytes = sqlite3_column_blob(Statement(), index);
    int size = sqlite3_column_bytes(stmt_, index);
    return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

bool TSQLQuery::FieldIsNull(std::string_view name) const {
    return sqlite3_column_type(stmt_, RequireField(name)) == SQLITE_NULL;
}

}  // namespace zt
