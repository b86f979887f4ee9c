// Declared tables: reading the stored columns back into entries, and migrating.
#include "library/sql_create_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "util/text.h"

namespace zt {

namespace {

bool IsIdentifier(const std::string& name) {
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

// Declared table and column names are program text; only plain identifiers are accepted.
void RequireIdentifier(const std::string& name, const char* what) {
    if (!IsIdentifier(name)) throw EZTSQL(std::string("Invalid ") + what + " name: " + name);
}

// A stored column type as SQLite's type names go: words, then at most one parenthesised
// list of numbers ("char(80)", "decimal(10, 2)"), or nothing at all.
bool IsPlainType(const std::string& type) {
    std::size_t open = type.find('(');
    auto wordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ';
    };
    if (!std::all_of(type.begin(), type.begin() + std::min(open, type.size()), wordChar))
        return false;
    if (open == std::string::npos) return true;
    if (type.back() != ')') return false;
    return std::all_of(type.begin() + open + 1, type.end() - 1, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c != 0 && std::strchr(" ,+-.", c));
    });
}

std::string EntryName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

std::string EntryDefinition(const std::string& entry) {
    std::size_t eq = entry.find('=');
    return eq == std::string::npos ? std::string() : entry.substr(eq + 1);
}

// Definitions compare without regard to case and to the width of blanks between words.
std::string NormalDefinition(const std::string& definition) {
    std::string out;
    for (char c : definition) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The column line of a CREATE text: quoted name, blank, definition.
std::string EntryLine(const std::string& entry) {
    std::string definition = EntryDefinition(entry);
    return QuoteIdentifier(EntryName(entry)) + (definition.empty() ? "" : " " + definition);
}

}  // namespace

TSQLCreateTable::~TSQLCreateTable() {
    try {
        Table("");
    } catch (...) {
        // A destructor must not throw; CreateSchema and other callers apply explicitly.
    }
}

void TSQLCreateTable::Table(const std::string& name) {
    if (name == table_) return;
    if (!IsBlank(table_)) Apply();
    table_ = name;
    existing_.clear();
    changed_.clear();
    new_.clear();
    isNewTable_ = false;
    if (IsBlank(name)) return;
    RequireIdentifier(name, "table");
    if (db_.TableExists(name))
        ReadStoredColumns();
    else
        isNewTable_ = true;
}

// The stored columns come from SQLite's own reading of the schema, never from the stored
// CREATE text: that text belongs to the database, which may come from anywhere.
void TSQLCreateTable::ReadStoredColumns() {
    const std::vector<std::string> unique = StoredUniqueColumns();
    struct TStored {
        std::string Name, Type;
        bool NotNull, Key;
    };
    std::vector<TStored> columns;
    query_.SetSQL("SELECT name, type, \"notnull\" AS not_null, pk FROM pragma_table_info(?1)");
    query_.BindText(1, table_);
    if (query_.Open()) {
        do {
            columns.push_back({query_.FieldAsString("name"), query_.FieldAsString("type"),
                               query_.FieldAsInteger("not_null") != 0,
                               query_.FieldAsInteger("pk") != 0});
        } while (query_.Next() == TSQLQuery::kRow);
    }
    query_.Close();
    // A key of several columns is a table constraint, not one of each column.
    const bool oneKey =
        std::count_if(columns.begin(), columns.end(), [](const TStored& c) { return c.Key; }) == 1;
    for (const TStored& c : columns) {
        if (!IsIdentifier(c.Name) || !IsPlainType(c.Type))
            throw EZTSchema("Table " + table_ + ": the stored column " + QuoteIdentifier(c.Name) +
                            " " + c.Type + " is not a plain name");
        std::string definition = NormalDefinition(c.Type);  // some come back in capitals
        if (c.NotNull) definition += " not null";
        if (c.Key && oneKey) definition += " primary key";
        if (std::find(unique.begin(), unique.end(), c.Name) != unique.end())
            definition += " unique";
        existing_.push_back(c.Name + "=" + Trim(definition));
    }
}

// Columns that a UNIQUE constraint of their own covers.
std::vector<std::string> TSQLCreateTable::StoredUniqueColumns() {
    query_.SetSQL(
        "SELECT ii.name AS name FROM pragma_index_list(?1) AS il, pragma_index_info(il.name) AS ii "
        "WHERE il.\"unique\" AND il.origin = 'u' AND il.partial = 0 "
        "AND (SELECT COUNT(*) FROM pragma_index_info(il.name)) = 1");
    query_.BindText(1, table_);
    std::vector<std::string> names;
    if (query_.Open()) {
        do names.push_back(query_.FieldAsString("name"));
        while (query_.Next() == TSQLQuery::kRow);
    }
    query_.Close();
    return names;
}

void TSQLCreateTable::AddColumn(const std::string& column) {
    std::size_t blank = column.find(' ');
    std::string name = column.substr(0, blank);
    std::string definition = blank == std::string::npos ? "" : Trim(column.substr(blank + 1));
    RequireIdentifier(name, "column");
    std::string entry = name + "=" + definition;
    auto same = std::find_if(existing_.begin(), existing_.end(),
                             [&](const std::string& e) { return SameText(EntryName(e), name); });
    if (same == existing_.end()) {
        new_.push_back(entry);
    } else if (NormalDefinition(EntryDefinition(*same)) != NormalDefinition(definition)) {
        existing_.erase(same);
        changed_.push_back(entry);
    }
}

std::string TSQLCreateTable::CreateText() const {
    std::vector<std::string> all = existing_;
    all.insert(all.end(), changed_.begin(), changed_.end());
    all.insert(all.end(), new_.begin(), new_.end());
    std::string text = "CREATE TABLE " + QuoteIdentifier(table_) + " ( \r\n";
    for (std::size_t i = 0; i < all.size(); ++i)
        text += EntryLine(all[i]) + (i + 1 < all.size() ? "," : "") + "\r\n";
    return text + ");";
}

// Copy aside, drop, create anew, copy back, drop the copy: one statement each.
std::vector<std::string> TSQLCreateTable::RebuildStatements() const {
    std::string columns;
    for (const auto* list : {&existing_, &changed_})
        for (const std::string& e : *list)
            columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(EntryName(e));
    const std::string table = QuoteIdentifier(table_);
    const std::string bak = QuoteIdentifier(table_ + "_BAK");
    return {
        "CREATE TABLE " + bak + " AS SELECT * FROM " + table,
        "DROP TABLE " + table,
        CreateText(),
        "INSERT INTO " + table + "(" + columns + ") SELECT " + columns + " FROM " + bak,
        "DROP TABLE " + bak,
    };
}

void TSQLCreateTable::Apply() {
    if (IsBlank(table_) || (new_.empty() && changed_.empty())) return;
    // A database opened read-only is read as it is: its names are checked, nothing is rebuilt.
    if (db_.ReadOnly()) return;
    try {
        if (isNewTable_) {
            db_.ExecStatement(CreateText());
        } else {
            db_.ExecStatement("SAVEPOINT zt_rebuild");
            try {
                for (const std::string& statement : RebuildStatements())
                    db_.ExecStatement(statement);
                db_.ExecStatement("RELEASE zt_rebuild");
            } catch (...) {
                db_.ExecStatement("ROLLBACK TO zt_rebuild");
                db_.ExecStatement("RELEASE zt_rebuild");
                throw;
            }
        }
    } catch (...) {
        // Nothing changed; forget the declaration so that it is not tried again.
        table_.clear();
        existing_.clear();
        changed_.clear();
        new_.clear();
        isNewTable_ = false;
        throw;
    }
    existing_.insert(existing_.end(), changed_.begin(), changed_.end());
    existing_.insert(existing_.end(), new_.begin(), new_.end());
    changed_.clear();
    new_.clear();
    isNewTable_ = false;
}

}  // namespace zt
