// TSQLCreateTable: a declared table definition that creates a missing table or rebuilds an
// existing one whose columns changed. Columns are never dropped; a rebuild keeps every row.
#pragma once

#include <string>
#include <vector>

#include "library/zt_sqlite.h"

namespace zt {

class TSQLCreateTable {
  public:
    explicit TSQLCreateTable(TSQLiteDB& db) : db_(db), query_(db) {}
    // Applies pending changes; a failure there is swallowed, so callers that need to see it
    // end with Table("") first.
    ~TSQLCreateTable();
    TSQLCreateTable(const TSQLCreateTable&) = delete;
    TSQLCreateTable& operator=(const TSQLCreateTable&) = delete;

    // Applies the current table, then makes `name` current and reads its stored columns
    // (EZTSchema when one has a name or type that is not plain).
    void Table(const std::string& name);
    // Declares a column: its name, a blank, its definition ("Value    text").
    void AddColumn(const std::string& column);
    // Creates or rebuilds the current table when a column is new or changed. A rebuild runs
    // in one transaction: when any step fails the table stays exactly as it was. Nothing is
    // changed in a database opened read-only.
    void Apply();

    // Entries name + "=" + definition. A stored definition is read back as its type, then
    // "not null", "primary key" and "unique" where they hold (other constraints are not kept);
    // definitions compare without regard to case and to the width of blanks.
    const std::vector<std::string>& ExistingColumns() const { return existing_; }
    const std::vector<std::string>& ChangedColumns() const { return changed_; }
    const std::vector<std::string>& NewColumns() const { return new_; }
    bool IsNewTable() const { return isNewTable_; }

    // The CREATE text of the current table, one column per line (the layout read back).
    std::string CreateText() const;

  private:
    void ReadStoredColumns();
    std::vector<std::string> StoredUniqueColumns();
    std::vector<std::string> RebuildStatements() const;

    TSQLiteDB& db_;
    TSQLQuery query_;
    std::string table_;
    std::vector<std::string> existing_;
    std::vector<std::string> changed_;
    std::vector<std::string> new_;
    bool isNewTable_ = false;
};

}  // namespace zt
