/*
 * Turns schema text in SQLite's spelling into text for a MySQL server. One pass runs left to
 * right: at each position the word table is tried first, then the bracketed default, and otherwise
 * one character is copied, so replaced text is not scanned again. Table creation goes through the
 * same pass and then appends a character set. Text for another dialect comes back unchanged.
 */
#include "data/sql_dialect.h"

#include <cwctype>
#include <string>

namespace {

bool IsWordChar(wchar_t c) { return iswalnum(static_cast<wint_t>(c)) || c == L'_'; }

// Matches the words of `pattern` (single blanks standing for any run of
// blanks) at `pos` without regard to case and at word bounds; returns the
// length matched, 0 for none.
size_t MatchWords(const std::wstring& text, size_t pos, const wchar_t* pattern) {
  // Stops a match that would begin inside a longer word: "print int" keeps its "int int".
  if (pos > 0 && IsWordChar(text[pos - 1])) return 0;
  size_t i = pos;
  for (const wchar_t* p = pattern; *p; ++p) {
    if (*p == L' ') {
      if (i >= text.size() || !iswspace(static_cast<wint_t>(text[i]))) return 0;
      while (i < text.size() && iswspace(static_cast<wint_t>(text[i]))) ++i;
    } else {
      if (i >= text.size() || towlower(static_cast<wint_t>(text[i])) != towlower(static_cast<wint_t>(*p)))
        return 0;
      ++i;
    }
  }
  if (i < text.size() && IsWordChar(text[i]) && IsWordChar(pattern[wcslen(pattern) - 1])) return 0;
  return i - pos;
}

}  // namespace

CString PelkDialectSql(LPCTSTR sqliteText, PELK_DB_DIALECT dialect) {
  // A null pointer has to leave here, because std::wstring cannot be built from one.
  if (dialect != PELK_DIALECT_MYSQL || !sqliteText) return CString(sqliteText);
  static const struct {
    const wchar_t* from;
    const wchar_t* to;
  } kWords[] = {{L"AUTOINCREMENT", L"AUTO_INCREMENT"}, {L"tiny int", L"tinyint"}, {L"int int", L"int"}};
  const std::wstring text(sqliteText);
  std::wstring out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& word : kWords) {
      if (size_t n = MatchWords(text, i, word.from)) {
        out += word.to;
        i += n;
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    // "default(0)" is written "default 0".
    if (size_t n = MatchWords(text, i, L"default")) {
      size_t open = i + n;
      while (open < text.size() && iswspace(static_cast<wint_t>(text[open]))) ++open;
      size_t close = open < text.size() && text[open] == L'(' ? text.find(L')', open) : std::wstring::npos;
      // Only a bracket with no other inside is unwrapped: in "default(f(1))" the second "(" comes
      // before the first ")", so the text is copied as it stands.
      if (close != std::wstring::npos && text.find(L'(', open + 1) > close) {
        out += L"default ";
        out.append(text, open + 1, close - open - 1);
        i = close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return CString(out.c_str());
}

CString PelkCreateTableSql(LPCTSTR sqliteCreate, PELK_DB_DIALECT dialect) {
  CString sql = PelkDialectSql(sqliteCreate, dialect);
  if (dialect != PELK_DIALECT_MYSQL) return sql;
  // The closing semicolon goes first, so that the clause added to "CREATE TABLE t(a int);" still
  // belongs to the statement.
  sql.TrimRight(L" \t\r\n;");
  return sql + L" DEFAULT CHARSET=utf8mb4;";
}
