/*
 * Parses, searches and edits ini text line by line, with no parsed model beside the lines. Load
 * splits the bytes into lines and notes the BOM and line-end style; lookups and edits then work on
 * those lines, and Save joins them again. Each lookup classifies lines afresh through ParseSection
 * and ParseKey, so an edit is visible to the next lookup with no index to refresh. FindSection and
 * SectionEnd bound the range that the key functions scan.
 */
#include "platform/win/profile_document.h"

#include <cwctype>

#include "platform/win/codepage.h"

namespace {

constexpr std::wstring_view kBlanks = L" \t\r\n";

// The result is a view into s, so it is valid only while the text behind s is unchanged. Text made
// up of blanks alone gives an empty view.
std::wstring_view Trim(std::wstring_view s) {
  const size_t b = s.find_first_not_of(kBlanks);
  if (b == std::wstring_view::npos) return {};
  const size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// The name ends at the first ']' and whatever follows is ignored: for "[ab] x" close is 3, so two
// characters from index 1 give "ab". With no ']' the rest of the line is the name. The name is a
// view into the line.
bool ParseSection(std::wstring_view line, std::wstring_view* name) {
  line = Trim(line);
  if (line.empty() || line[0] != L'[') return false;
  const size_t close = line.find(L']');
  *name = Trim(line.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1));
  return true;
}

// The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c". A line without '=' is
// a key with an empty value. Blank lines, comments and section headers are refused, which is what
// lets callers skip them.
bool ParseKey(std::wstring_view line, std::wstring_view* key, std::wstring_view* value) {
  line = Trim(line);
  if (line.empty() || line[0] == L';' || line[0] == L'[') return false;
  const size_t eq = line.find(L'=');
  *key = Trim(line.substr(0, eq));
  *value = eq == std::wstring_view::npos ? std::wstring_view() : Trim(line.substr(eq + 1));
  return true;
}

bool HasLineBreak(std::wstring_view s) { return s.find_first_of(L"\r\n") != std::wstring_view::npos; }

// Asks only for the converted length, which is 0 on invalid input. Empty input is tested first
// because its length would be 0 as well.
bool IsValidUtf8(std::string_view bytes) {
  return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                              static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

}  // namespace

namespace win {

void ProfileDocument::Load(std::string_view bytes) {
  lines_.clear();
  bom_ = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (bom_) bytes.remove_prefix(3);
  // One CRLF anywhere makes Save write CRLF after each line, so a file with mixed line ends comes
  // out uniform.
  crlf_ = bytes.find("\r\n") != std::string_view::npos;
  // A BOM settles the encoding without a validity check; without one, text that fails as UTF-8 is
  // read in the ANSI code page.
  const std::wstring text = bom_ || IsValidUtf8(bytes) ? FromUtf8(bytes) : FromAnsi(bytes);
  size_t start = 0;
  // A final line break adds no empty line, because start then equals the size and the loop ends.
  // "a\nb\n" and "a\nb" both give two lines, and Save ends both with a line break.
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = end + 1;
  }
}

std::string ProfileDocument::Save() const {
  std::wstring text;
  const wchar_t* eol = crlf_ ? L"\r\n" : L"\n";
  for (const std::wstring& line : lines_) {
    text += line;
    text += eol;
  }
  std::string out = bom_ ? "\xEF\xBB\xBF" : "";
  out += ToUtf8(text);
  return out;
}

// The first header that matches wins, so lookups do not see keys in a later section of the same
// name.
size_t ProfileDocument::FindSection(std::wstring_view section) const {
  std::wstring_view name;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (ParseSection(lines_[i], &name) && EqualNoCase(name, Trim(section))) return i;
  return std::wstring::npos;
}

// One past the section's last line: the index of the next header, or the line count for the last
// section. Blank lines and comments before the next header therefore belong to this section.
size_t ProfileDocument::SectionEnd(size_t header) const {
  std::wstring_view name;
  size_t i = header + 1;
  while (i < lines_.size() && !ParseSection(lines_[i], &name)) ++i;
  return i;
}

// In file order, with repeated sections listed once for each header.
std::vector<std::wstring> ProfileDocument::SectionNames() const {
  std::vector<std::wstring> names;
  std::wstring_view name;
  for (const std::wstring& line : lines_)
    if (ParseSection(line, &name)) names.emplace_back(name);
  return names;
}

bool ProfileDocument::KeyNames(std::wstring_view section, std::vector<std::wstring>* keys) const {
  const size_t header = FindSection(section);
  if (header == std::wstring::npos) return false;
  std::wstring_view key, value;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (ParseKey(lines_[i], &key, &value)) keys->emplace_back(key);
  return true;
}

bool ProfileDocument::KeyLines(std::wstring_view section, std::vector<std::wstring>* lines) const {
  const size_t header = FindSection(section);
  if (header == std::wstring::npos) return false;
  std::wstring_view key, value;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (ParseKey(lines_[i], &key, &value)) lines->emplace_back(Trim(lines_[i]));
  return true;
}

bool ProfileDocument::Value(std::wstring_view section, std::wstring_view key, std::wstring* value) const {
  const size_t header = FindSection(section);
  if (header == std::wstring::npos) return false;
  std::wstring_view k, v;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
    // The first matching key wins, the same one that Set replaces, so a value just set is the one
    // read back.
    if (!ParseKey(lines_[i], &k, &v) || !EqualNoCase(k, Trim(key))) continue;
    // The length test keeps a lone quote from counting as both ends of a pair. Blanks inside the
    // quotes survive, since trimming came before.
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    value->assign(v);
    return true;
  }
  return false;
}

bool ProfileDocument::IsStorableKey(std::wstring_view key) {
  if (HasLineBreak(key)) return false;  // before trimming, which would drop one at the ends
  key = Trim(key);
  return !key.empty() && key[0] != L'[' && key[0] != L';' && key.find(L'=') == std::wstring_view::npos;
}

// ParseSection stops at the first ']', so a name "a]b" would read back as "a".
bool ProfileDocument::IsStorableSection(std::wstring_view section) {
  return section.find(L']') == std::wstring_view::npos && !HasLineBreak(section);
}

bool ProfileDocument::IsStorableValue(std::wstring_view value) { return !HasLineBreak(value); }

void ProfileDocument::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  const std::wstring_view sectionName = Trim(section), keyName = Trim(key);
  const size_t header = FindSection(sectionName);
  // A missing section goes at the end of the file, header first, so the new key falls under it.
  if (header == std::wstring::npos) {
    lines_.push_back(L"[" + std::wstring(sectionName) + L"]");
    lines_.push_back(std::wstring(keyName) + L"=" + std::wstring(value));
    return;
  }
  const size_t end = SectionEnd(header);
  std::wstring_view k, v;
  size_t last = header;
  for (size_t i = header + 1; i < end; ++i) {
    if (ParseKey(lines_[i], &k, &v)) {
      if (EqualNoCase(k, keyName)) {
        // The right side is built as a new string before the assignment, which matters because k
        // points into the line being replaced. The key keeps the spelling it has in the file.
        lines_[i] = std::wstring(k) + L"=" + std::wstring(value);
        return;
      }
      last = i;
    } else if (!Trim(lines_[i]).empty()) {
      last = i;
    }
  }
  // The new key goes after the last line that is not blank, keeping the blank lines before the
  // next section in place. With "[a]", "x=1", "", "[b]", last is 1 and the key is inserted at
  // index 2. In an empty section it directly follows the header.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1),
                std::wstring(keyName) + L"=" + std::wstring(value));
}

void ProfileDocument::DeleteKey(std::wstring_view section, std::wstring_view key) {
  const size_t header = FindSection(section);
  if (header == std::wstring::npos) return;
  std::wstring_view k, v;
  // Removes repeated keys too. After an erase the next line has moved to i, so i stays and end
  // shrinks by one.
  for (size_t i = header + 1, end = SectionEnd(header); i < end;) {
    if (ParseKey(lines_[i], &k, &v) && EqualNoCase(k, Trim(key))) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
    } else {
      ++i;
    }
  }
}

void ProfileDocument::DeleteSection(std::wstring_view section) {
  // Searches again after each erase because the indices have moved, and so removes all sections of
  // that name with their comments. Each pass drops at least the header, so the loop ends.
  for (size_t header = FindSection(section); header != std::wstring::npos; header = FindSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  }
}

}  // namespace win
