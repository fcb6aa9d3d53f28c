// An ini file in memory: its lines as they were, plus the lookups and edits
// the profile functions need. Lines the edits do not touch (comments, blank
// lines, text before the first section) are kept as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

class ProfileDocument {
 public:
  // Decodes file bytes: UTF-8 with or without BOM, otherwise the ANSI code page.
  void Load(std::string_view bytes);
  // UTF-8, with the BOM when the loaded file had one, line ends as loaded.
  std::string Save() const;

  std::vector<std::wstring> SectionNames() const;
  // False when the section is missing.
  bool KeyNames(std::wstring_view section, std::vector<std::wstring>* keys) const;
  // The section's "key=value" lines (trimmed), comments left out.
  bool KeyLines(std::wstring_view section, std::vector<std::wstring>* lines) const;
  // The value, trimmed and stripped of one pair of surrounding quotes.
  bool Value(std::wstring_view section, std::wstring_view key, std::wstring* value) const;

  // Whether Set can store a name or value so that it reads back as itself
  // and changes no other line. None may hold a line break. A key, once
  // trimmed as Set stores it, must not be empty, hold '=', or start with '['
  // or ';' (it would read as a section header or a comment); a section name
  // must hold no ']'.
  static bool IsStorableKey(std::wstring_view key);
  static bool IsStorableSection(std::wstring_view section);
  static bool IsStorableValue(std::wstring_view value);

  // Callers check the names and the value with the IsStorable functions first.
  void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  void DeleteKey(std::wstring_view section, std::wstring_view key);
  void DeleteSection(std::wstring_view section);

 private:
  size_t FindSection(std::wstring_view section) const;
  size_t SectionEnd(size_t header) const;

  std::vector<std::wstring> lines_;
  bool bom_ = false;
  bool crlf_ = false;
};

}  // namespace win
