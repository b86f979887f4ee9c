// Declared tables: reading the stored CREATE text back into column entries, and migrating.
#include "library/sql_create_table.h"

#include <algorithm>
#include <cctype>

#include "util/text.h"

namespace zt {

namespace {

// Table and column names are spliced into DDL, so only plain identifiers are accepted.
void RequireIdentifier(const std::string& name, const char* what) {
    bool ok = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
              std::all_of(name.begin(), name.end(), [](char c) {
                  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
              });
    if (!ok) throw EZTSQL(std::string("Invalid ") + what + " name: " + name);
}

std::string EntryName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

std::string EntryLine(std::string entry) {
    std::size_t eq = entry.find('=');
    if (eq != std::string::npos) entry[eq] = ' ';
    return entry;
}

// One column line of a stored CREATE text, as Apply writes it, into an entry.
std::string StoredColumnEntry(const std::string& line) {
    std::string s = Trim(line);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ',')) s.pop_back();
    std::size_t blank = s.find(' ');
    if (blank != std::string::npos) s[blank] = '=';
    if (!s.empty() && s[0] == '"') {
        s.erase(0, 1);
        std::size_t eq = s.find('=');
        if (eq != std::string::npos && eq > 0) s.erase(eq - 1, 1);
    }
    return s;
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

void TSQLCreateTable::ReadStoredColumns() {
    query_.SetSQL(
        "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    query_.BindText(1, table_);
    std::string sql;
    if (query_.Open()) sql = query_.FieldAsString("sql");
    query_.Close();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = sql.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(sql.substr(start, lf - start));
    lines.push_back(sql.substr(start));
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        existing_.push_back(StoredColumnEntry(lines[i]));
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
    } else if (*same != entry) {
        existing_.erase(same);
        changed_.push_back(entry);
    }
}

std::string TSQLCreateTable::CreateText() const {
    std::vector<std::string> all = existing_;
    all.insert(all.end(), changed_.begin(), changed_.end());
    all.insert(all.end(), new_.begin(), new_.end());
    std::string text = "CREATE TABLE " + table_ + " ( \r\n";
    for (std::size_t i = 0; i < all.size(); ++i)
        text += EntryLine(all[i]) + (i + 1 < all.size() ? "," : "") + "\r\n";
    return text + ");";
}

std::string TSQLCreateTable::RebuildText() const {
    std::string columns;
    for (const auto* list : {&existing_, &changed_})
        for (const std::string& e : *list) columns += (columns.empty() ? "" : ", ") + EntryName(e);
    const std::string bak = table_ + "_BAK";
    return "CREATE TABLE " + bak + " AS SELECT * FROM " + table_ + ";\r\n" + "DROP TABLE " +
           table_ + ";\r\n" + CreateText() + "\r\n" + "INSERT INTO " + table_ + "(" + columns +
           ") SELECT " + columns + " FROM " + bak + ";" + "\r\n" + "DROP TABLE " + bak + ";";
}

void TSQLCreateTable::Apply() {
    if (IsBlank(table_) || (new_.empty() && changed_.empty())) return;
    try {
        if (isNewTable_) {
            db_.Exec(CreateText());
        } else {
            db_.Exec("SAVEPOINT zt_rebuild");
            try {
                db_.Exec(RebuildText());
                db_.Exec("RELEASE zt_rebuild");
            } catch (...) {
                db_.Exec("ROLLBACK TO zt_rebuild; RELEASE zt_rebuild");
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
