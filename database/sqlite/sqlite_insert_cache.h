// Prepared statements for the INSERTs the builders make. Such a statement
// differs from the last one of its table only in its values, so its values
// are read back out of the text and bound to a statement prepared once:
// SQLite then does not parse and compile the same INSERT for every row.
// Text of any other form is not touched (the caller prepares it as usual).
#pragma once

#include <sqlite3.h>

#include <list>
#include <string>
#include <string_view>
#include <vector>

class CSqliteInsertCache {
 public:
  CSqliteInsertCache() = default;
  ~CSqliteInsertCache() { Clear(); }
  CSqliteInsertCache(const CSqliteInsertCache&) = delete;
  CSqliteInsertCache& operator=(const CSqliteInsertCache&) = delete;

  // A statement standing ready with the values of `sql` bound, or null when
  // the text is not a plain "INSERT INTO t (columns) VALUES(literals)".
  // The caller steps it once and then gives it back with Release.
  sqlite3_stmt* Acquire(sqlite3* db, std::string_view sql);
  void Release(sqlite3_stmt* stmt);
  // Finalizes every statement (before the connection closes).
  void Clear();

 private:
  struct Literal {
    enum Kind { kInteger, kReal, kText, kNull } kind;
    std::string_view text;  // the literal as written (quotes stripped for text)
    bool doubledQuotes = false;
  };
  struct Entry {
    std::string shape;
    sqlite3_stmt* stmt;
  };
  static bool Parse(std::string_view sql, std::string& shape, std::vector<Literal>& values);
  bool Bind(sqlite3_stmt* stmt, const std::vector<Literal>& values);

  static constexpr size_t kCapacity = 32;
  std::list<Entry> m_entries;  // most recently used first
  std::string m_shape;
  std::vector<Literal> m_values;
  std::string m_text;
};
