/*
 * Lets INSERTs that differ only in their values share one prepared statement. Acquire has Parse
 * split the text into a shape, with a ? for each literal, and the list of literals; it then finds
 * or prepares the statement for that shape and has Bind attach the values. The literals are views
 * into the caller's text and may be bound without a copy, so that text must live until Release. A
 * statement must be released before the next Acquire, which may bind it anew or finalize it to
 * make room.
 */
#include "database/sqlite/sqlite_insert_cache.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsIdent(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the SQL from left to right. When Word or Char does not match, i stays at the start of the
// token, so another form can be tried there.
struct Cursor {
  std::string_view s;
  size_t i = 0;
  void SkipSpace() {
    while (i < s.size() && IsSpace(s[i])) ++i;
  }
  // `word` must be in capitals, since only the text is folded. The whole word has to match:
  // NULLABLE is not taken for NULL.
  bool Word(const char* word) {
    SkipSpace();
    size_t k = 0;
    for (; word[k]; ++k) {
      if (i + k >= s.size()) return false;
      char c = s[i + k];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (c != word[k]) return false;
    }
    if (i + k < s.size() && IsIdent(s[i + k])) return false;
    i += k;
    return true;
  }
  bool Char(char c) {
    SkipSpace();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  bool Ident() {
    SkipSpace();
    size_t start = i;
    while (i < s.size() && IsIdent(s[i])) ++i;
    return i > start && !IsDigit(s[start]);
  }
};

}  // namespace

bool CSqliteInsertCache::Parse(std::string_view sql, std::string& shape, std::vector<Literal>& values) {
  values.clear();
  Cursor c{sql};
  if (!c.Word("INSERT") || !c.Word("INTO") || !c.Ident() || !c.Char('(')) return false;
  size_t columns = 0;
  do {
    if (!c.Ident()) return false;
    ++columns;
  } while (c.Char(','));
  if (!c.Char(')') || !c.Word("VALUES") || !c.Char('(')) return false;
  // The start is kept exactly as written, so other spacing or letter case makes another shape.
  // "INSERT INTO t (a,b) VALUES(1,'x')" becomes "INSERT INTO t (a,b) VALUES(?,?)".
  shape.assign(sql.data(), c.i);
  do {
    c.SkipSpace();
    if (c.i >= sql.size()) return false;
    Literal v{Literal::kNull, {}, false};
    const size_t start = c.i;
    if (sql[c.i] == '\'') {
      // Looks for the closing quote, stepping over doubled ones: 'O''Neil' is kept as O''Neil with
      // doubledQuotes set, and Bind undoes the doubling.
      size_t j = c.i + 1;
      for (;;) {
        if (j >= sql.size()) return false;
        if (sql[j] == '\'') {
          if (j + 1 < sql.size() && sql[j + 1] == '\'') {
            v.doubledQuotes = true;
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      v.kind = Literal::kText;
      v.text = sql.substr(c.i + 1, j - c.i - 1);
      c.i = j + 1;
    } else if (c.Word("NULL")) {
      v.kind = Literal::kNull;
    } else {
      size_t j = c.i;
      if (sql[j] == '-') ++j;
      const size_t digits = j;
      while (j < sql.size() && IsDigit(sql[j])) ++j;
      // At least one digit must come first, so .5, +1 and function calls are refused.
      if (j == digits) return false;
      v.kind = Literal::kInteger;
      if (j < sql.size() && sql[j] == '.') {
        ++j;
        while (j < sql.size() && IsDigit(sql[j])) ++j;
        v.kind = Literal::kReal;
      }
      if (j < sql.size() && (IsIdent(sql[j]) || sql[j] == '.')) return false;  // 1e5, 0x10, 1.2.3
      v.text = sql.substr(start, j - start);
      c.i = j;
    }
    values.push_back(v);
    shape += values.size() > 1 ? ",?" : "?";
  } while (c.Char(','));
  if (!c.Char(')')) return false;
  c.SkipSpace();
  // Leftover text, such as a semicolon or a second list of values, means another form of
  // statement.
  if (c.i != sql.size() || values.size() != columns) return false;
  shape += ')';
  return true;
}

bool CSqliteInsertCache::Bind(sqlite3_stmt* stmt, const std::vector<Literal>& values) {
  for (size_t k = 0; k < values.size(); ++k) {
    const Literal& v = values[k];
    const int index = static_cast<int>(k + 1);
    int rc = SQLITE_OK;
    switch (v.kind) {
      case Literal::kNull: rc = sqlite3_bind_null(stmt, index); break;
      case Literal::kInteger: {
        // strtoll needs a terminated string, and a view into the SQL is not one.
        std::string digits(v.text);
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // be misread.
        errno = 0;
        long long n = strtoll(digits.c_str(), nullptr, 10);
        if (errno == ERANGE) return false;  // SQLite would read it as a real
        rc = sqlite3_bind_int64(stmt, index, n);
        break;
      }
      case Literal::kReal: {
        std::string digits(v.text);
        rc = sqlite3_bind_double(stmt, index, strtod(digits.c_str(), nullptr));
        break;
      }
      case Literal::kText:
        if (v.doubledQuotes) {
          m_text.clear();
          for (size_t i = 0; i < v.text.size(); ++i) {
            m_text += v.text[i];
            // Skips the second quote of a pair; Parse accepts quotes inside a literal only in
            // pairs.
            if (v.text[i] == '\'') ++i;
          }
          // m_text is overwritten by the next such literal, so SQLite has to take a copy.
          rc = sqlite3_bind_text(stmt, index, m_text.data(), static_cast<int>(m_text.size()),
                                 SQLITE_TRANSIENT);
        } else {
          rc = sqlite3_bind_text(stmt, index, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
        }
        break;
    }
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

sqlite3_stmt* CSqliteInsertCache::Acquire(sqlite3* db, std::string_view sql) {
  if (!db || !Parse(sql, m_shape, m_values)) return nullptr;
  auto it = m_entries.begin();
  while (it != m_entries.end() && it->shape != m_shape) ++it;
  if (it == m_entries.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, m_shape.data(), static_cast<int>(m_shape.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, nullptr) != SQLITE_OK ||
        !stmt) {
      if (stmt) sqlite3_finalize(stmt);
      return nullptr;  // the caller's own prepare reports the error
    }
    // Room is made only after the new statement has compiled, so a faulty INSERT pushes nothing
    // out.
    if (m_entries.size() >= kCapacity) {
      sqlite3_finalize(m_entries.back().stmt);
      m_entries.pop_back();
    }
    m_entries.push_front({m_shape, stmt});
  } else if (it != m_entries.begin()) {
    // Moves the entry without copying it, so in every case the wanted one is now at the front.
    m_entries.splice(m_entries.begin(), m_entries, it);
  }
  sqlite3_stmt* stmt = m_entries.front().stmt;
  if (!Bind(stmt, m_values)) {
    // Drops pointers into the caller's text that were already bound; the statement stays cached.
    sqlite3_clear_bindings(stmt);
    return nullptr;
  }
  return stmt;
}

void CSqliteInsertCache::Release(sqlite3_stmt* stmt) {
  // SQLite refuses to bind to a statement that has been stepped and not reset. A reset keeps the
  // old values, so they are cleared separately.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

void CSqliteInsertCache::Clear() {
  for (Entry& e : m_entries) sqlite3_finalize(e.stmt);
  m_entries.clear();
}
