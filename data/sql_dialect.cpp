#include "data/sql_dialect.h"

#include <regex>
#include <string>

CString PelkDialectSql(LPCTSTR sqliteText, PELK_DB_DIALECT dialect) {
  if (dialect != PELK_DIALECT_MYSQL || !sqliteText) return CString(sqliteText);
  // Whole words only, in any case.
  static const struct {
    std::wregex from;
    const wchar_t* to;
  } kRules[] = {
      {std::wregex(L"\\bAUTOINCREMENT\\b", std::regex_constants::icase), L"AUTO_INCREMENT"},
      {std::wregex(L"\\btiny\\s+int\\b", std::regex_constants::icase), L"tinyint"},
      {std::wregex(L"\\bint\\s+int\\b", std::regex_constants::icase), L"int"},
      // "default(0)" is written "default 0".
      {std::wregex(L"\\bdefault\\s*\\(([^()]*)\\)", std::regex_constants::icase), L"default $1"},
  };
  std::wstring text(sqliteText);
  for (const auto& rule : kRules) text = std::regex_replace(text, rule.from, rule.to);
  return CString(text.c_str());
}
