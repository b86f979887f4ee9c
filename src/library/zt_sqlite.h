// The program's only access to SQLite: one connection (TSQLiteDB), prepared statements with
// named columns and positional parameters (TSQLQuery), and EZTSQL for every SQLite failure.
// Values always reach SQLite as bound parameters, never spliced into statement text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zt {

// A failure reported by SQLite: its result code + " - " + its message.
class EZTSQL : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A stored table that a library database cannot have (a name or type that is not plain):
// the file is no library database of ours, whatever else it holds.
class EZTSchema : public EZTSQL {
  public:
    using EZTSQL::EZTSQL;
};

// The name as an SQL identifier in double quotes (inner quotes doubled).
std::string QuoteIdentifier(std::string_view name);

class TSQLiteDB {
  public:
    // A read-only database is opened without write access and never changed.
    explicit TSQLiteDB(std::string fileName, bool readOnly = false)
        : fileName_(std::move(fileName)), readOnly_(readOnly) {}
    ~TSQLiteDB();
    TSQLiteDB(const TSQLiteDB&) = delete;
    TSQLiteDB& operator=(const TSQLiteDB&) = delete;

    const std::string& FileName() const { return fileName_; }
    bool IsOpen() const { return handle_ != nullptr; }
    bool ReadOnly() const { return readOnly_; }

    // Opens the file (SQLite creates a missing one); no-op when open. A database's own schema
    // (triggers, views) may not call functions with side effects, nor write the schema table.
    void Open();
    void Close();

    // Runs one or more statements without parameters (program text only).
    void Exec(const std::string& sql);
    // Runs exactly one statement; text after it is refused. For statements that carry
    // names read from a database, so that no name can add a statement of its own.
    void ExecStatement(const std::string& sql);
    // Passes SQLITE_OK, ROW, DONE (and BUSY when allowed) through; raises EZTSQL otherwise.
    int CheckResult(int code, bool busyAllowed = false) const;

    // Rows of a table (a text without a blank) or of a query (a text with one); 0 when none.
    std::int64_t CountRows(const std::string& tableOrQuery);
    // Whether a table of that name exists, the name compared without regard to case.
    bool TableExists(const std::string& name);

    sqlite3* Handle() const;  // the open connection

  private:
    std::string fileName_;
    bool readOnly_ = false;
    sqlite3* handle_ = nullptr;
};

// One prepared statement. The read loop: if Open() answers true, read the fields, call Next()
// until it answers 101 (done), then Close().
class TSQLQuery {
  public:
    static constexpr int kRow = 100;
    static constexpr int kDone = 101;

    explicit TSQLQuery(TSQLiteDB& db) : db_(db) {}
    ~TSQLQuery();
    TSQLQuery(const TSQLQuery&) = delete;
    TSQLQuery& operator=(const TSQLQuery&) = delete;

    // Stores and prepares the text (one statement: more raises), finalising an earlier one.
    void SetSQL(const std::string& sql);
    // SetSQL and the first step: false (and finalised) when no row comes back.
    bool Open(const std::string& sql);
    // The first step of the prepared statement with its current bindings, as Open(sql).
    bool Open();
    // Steps once: kRow when a row is current, kDone when the result is exhausted.
    int Next();
    // Steps a prepared statement to its end and resets it; its bindings stay.
    void Execute();
    void Close();
    // Prepares the stored text anew, ready for new bindings.
    void Restart();
    bool IsPrepared() const { return stmt_ != nullptr; }

    // Reads the parameters' names (without their ":" prefix, at most 80 characters).
    void ReadParamNames();
    const std::vector<std::string>& ParamNames() const { return paramNames_; }  // [0] is param 1

    void BindText(int position, std::string_view text);
    void BindBlob(int position, std::string_view bytes);
    void BindInteger(int position, std::int64_t value);

    // The first column whose name equals `name` without regard to case; -1 when none.
    int FieldIndex(std::string_view name) const;
    std::int64_t FieldAsInteger(std::string_view name) const;
    std::string FieldAsString(std::string_view name) const;
    std::string FieldAsBlob(std::string_view name) const;
    std::string FieldAsBlob(int index) const;
    bool FieldIsNull(std::string_view name) const;

    // The current result's columns, recorded by Open: upper-cased names, declared types and
    // storage types (SQLite's type codes) of the first row.
    const std::vector<std::string>& ColumnNames() const { return columnNames_; }
    const std::vector<std::string>& ColumnDeclTypes() const { return columnDeclTypes_; }
    const std::vector<int>& ColumnTypes() const { return columnTypes_; }

  private:
    sqlite3_stmt* Statement() const;
    int Step();
    int RequireField(std::string_view name) const;
    void RecordColumns();

    TSQLiteDB& db_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<std::string> columnNames_;
    std::vector<std::string> columnDeclTypes_;
    std::vector<int> columnTypes_;
    std::vector<std::string> paramNames_;
};

}  // namespace zt
