/*
 * Holds registry keys in memory and converts them to and from a line-based UTF-8 text. Load fills
 * the ordered map keys_, the other methods query or change it, and Save writes it out; reading and
 * locking the file is left to the caller. The map is indexed by the lower-case full path, while
 * each key keeps its spelling in path and its values in order. Because the index is sorted, a
 * key's descendants follow one another under a common prefix, which HasKey and SubKeys use. The
 * methods that take a path normalise it themselves.
 */
#include "platform/win/registry_store.h"

#include <algorithm>
#include <cwctype>

#include "platform/win/codepage.h"

namespace {

// The same numbers as REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ in registry.h. Values of these types
// are saved as quoted text, others as hex bytes.
constexpr DWORD kRegSz = 1, kRegExpandSz = 2, kRegMultiSz = 7;

// Maps one character to one character, so the length never changes; SubKeys depends on that.
std::wstring Lower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && Lower(a) == Lower(b);
}

bool IsText(DWORD type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// Keeps a value on one line and inside its quotes: a raw line break would end the line in Load and
// a raw '"' would end the text in Unescape. Unescape must undo each case added here.
std::wstring Escape(std::wstring_view s) {
  std::wstring out;
  for (wchar_t c : s) {
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'"': out += L"\\\""; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\0': out += L"\\0"; break;
      default: out += c;
    }
  }
  return out;
}

// Reads an escaped text up to an unescaped '"' (or the end); pos moves past it.
std::wstring Unescape(std::wstring_view s, size_t* pos) {
  std::wstring out;
  size_t i = *pos;
  for (; i < s.size() && s[i] != L'"'; ++i) {
    // A backslash with nothing after it is kept as it is.
    if (s[i] != L'\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    switch (s[++i]) {
      case L'n': out += L'\n'; break;
      case L'r': out += L'\r'; break;
      case L'0': out += L'\0'; break;
      // Covers the escaped backslash and quote, which stand for themselves.
      default: out += s[i];
    }
  }
  *pos = i < s.size() ? i + 1 : i;
  return out;
}

std::string WideBytes(std::wstring_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Copies bytes instead of viewing the string as wide characters, since its storage need not be
// aligned for wchar_t.
std::wstring BytesWide(const std::string& bytes) {
  std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
  std::copy_n(bytes.data(), out.size() * sizeof(wchar_t), reinterpret_cast<char*>(out.data()));
  return out;
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

namespace win {

// Drops empty parts, so "\A\\B\" becomes "A\B". Letter case is kept; callers apply Lower for the
// index.
std::wstring RegistryStore::Normalise(std::wstring_view path) {
  std::wstring out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find(L'\\', i);
    if (j == std::wstring_view::npos) j = path.size();
    if (j > i) {
      if (!out.empty()) out += L'\\';
      out.append(path.substr(i, j - i));
    }
    i = j + 1;
  }
  return out;
}

void RegistryStore::Load(std::string_view bytes) {
  keys_.clear();
  const std::wstring text = FromUtf8(bytes);
  Key* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.front() == L'[' && line.back() == L']') {
      const std::wstring path = Normalise(line.substr(1, line.size() - 2));
      // A repeated header, in whatever case, continues the same key: the last spelling wins and
      // further values are appended.
      Key& key = keys_[Lower(path)];
      key.path = path;
      current = &key;
      continue;
    }
    // Value lines before the first header belong to no key and are skipped.
    if (!current) continue;
    RegistryValue value;
    size_t pos = 0;
    // '@' stands for the default value, whose name is empty. A value really named "@" is written
    // in quotes and so stays distinct.
    if (line.front() == L'@') {
      pos = 1;
    } else if (line.front() == L'"') {
      pos = 1;
      value.name = Unescape(line, &pos);
    } else {
      continue;
    }
    if (pos >= line.size() || line[pos] != L'=') continue;
    // The search starts after the name, so a colon in the name does no harm: "a:b"=sz:"x" still
    // gives the kind sz.
    const size_t colon = line.find(L':', pos);
    if (colon == std::wstring_view::npos) continue;
    const std::wstring_view kind = line.substr(pos + 1, colon - pos - 1);
    std::wstring_view data = line.substr(colon + 1);
    if (kind == L"sz" || kind == L"expand_sz" || kind == L"multi_sz") {
      value.type = kind == L"sz" ? kRegSz : (kind == L"expand_sz" ? kRegExpandSz : kRegMultiSz);
      size_t p = data.empty() || data.front() != L'"' ? 0 : 1;
      value.data = WideBytes(Unescape(data, &p));
    } else if (kind.substr(0, 4) == L"hex(" && kind.back() == L')') {
      // The number is hexadecimal and wcstoul stops at the ')', so "hex(b)" gives type 11.
      value.type = static_cast<DWORD>(wcstoul(std::wstring(kind.substr(4)).c_str(), nullptr, 16));
      // Each byte takes two digits and a comma, hence steps of 3: "01,ff" gives 1 at i = 0 and 255
      // at i = 3. The first pair that is not hex ends the data, keeping the bytes read so far.
      for (size_t i = 0; i + 1 < data.size(); i += 3) {
        const int hi = HexDigit(data[i]), lo = HexDigit(data[i + 1]);
        if (hi < 0 || lo < 0) break;
        value.data += static_cast<char>(hi * 16 + lo);
      }
    } else {
      // Lines of an unknown kind are not kept, so they are gone after the next Save.
      continue;
    }
    current->values.push_back(std::move(value));
  }
}

std::string RegistryStore::Save() const {
  std::wstring text;
  for (const auto& [lower, key] : keys_) {
    text += L"[" + key.path + L"]\n";
    for (const RegistryValue& v : key.values) {
      text += v.name.empty() ? std::wstring(L"@") : L"\"" + Escape(v.name) + L"\"";
      if (IsText(v.type)) {
        text += v.type == kRegSz ? L"=sz:\"" : (v.type == kRegExpandSz ? L"=expand_sz:\"" : L"=multi_sz:\"");
        // Nuls in the data, including a final one, are written as \0, so the stored size survives
        // a save and load.
        text += Escape(BytesWide(v.data)) + L"\"";
      } else {
        // Just large enough: "=hex(ffffffff):" is 15 characters plus the nul.
        wchar_t buf[16];
        swprintf(buf, 16, L"=hex(%x):", static_cast<unsigned>(v.type));
        text += buf;
        for (size_t i = 0; i < v.data.size(); ++i) {
          // The cast to unsigned char keeps a negative char from printing as more than two digits.
          // Bytes after the first get a leading comma, so type 3 with bytes 1 and 255 is saved as
          // =hex(3):01,ff.
          swprintf(buf, 16, i ? L",%02x" : L"%02x", static_cast<unsigned char>(v.data[i]));
          text += buf;
        }
      }
      text += L"\n";
    }
    text += L"\n";
  }
  return ToUtf8(text);
}

bool RegistryStore::HasKey(std::wstring_view path) const {
  const std::wstring lower = Lower(Normalise(path));
  if (keys_.count(lower)) return true;
  // A key also exists when only a key below it is listed. The backslash in the prefix keeps "a\bc"
  // from counting as a child of "a\b".
  const std::wstring prefix = lower + L"\\";
  auto it = keys_.lower_bound(prefix);
  return it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

bool RegistryStore::CreateKey(std::wstring_view path) {
  const std::wstring norm = Normalise(path);
  const bool isNew = !keys_.count(Lower(norm));
  // Creates the ancestors too: "A\B\C" enters "A", then "A\B", and last the whole path, when find
  // returns npos. Keys already there keep their values but take the new spelling.
  for (size_t i = norm.find(L'\\');; i = norm.find(L'\\', i + 1)) {
    const std::wstring part = norm.substr(0, i);
    Key& key = keys_[Lower(part)];
    key.path = part;
    if (i == std::wstring::npos) break;
  }
  return isNew;
}

// The pointer leads into the store and is valid only until the key or its values change.
const RegistryValue* RegistryStore::FindValue(std::wstring_view path, std::wstring_view name) const {
  auto it = keys_.find(Lower(Normalise(path)));
  if (it == keys_.end()) return nullptr;
  for (const RegistryValue& v : it->second.values)
    if (EqualNoCase(v.name, name)) return &v;
  return nullptr;
}

void RegistryStore::SetValue(std::wstring_view path, const RegistryValue& value) {
  // Must come first: it gives a new entry its path, which the lookup by index below would leave
  // empty.
  CreateKey(path);
  Key& key = keys_[Lower(Normalise(path))];
  for (RegistryValue& v : key.values) {
    // Replaces type and data in place, so the value keeps its position and the spelling of its
    // name.
    if (EqualNoCase(v.name, value.name)) {
      v.type = value.type;
      v.data = value.data;
      return;
    }
  }
  key.values.push_back(value);
}

bool RegistryStore::DeleteValue(std::wstring_view path, std::wstring_view name) {
  auto it = keys_.find(Lower(Normalise(path)));
  if (it == keys_.end()) return false;
  auto& values = it->second.values;
  const auto old = values.size();
  values.erase(std::remove_if(values.begin(), values.end(),
                              [name](const RegistryValue& v) { return EqualNoCase(v.name, name); }),
               values.end());
  // False for a missing key and for a missing value alike.
  return values.size() != old;
}

LONG RegistryStore::DeleteKey(std::wstring_view path) {
  if (!HasKey(path)) return ERROR_FILE_NOT_FOUND;
  // Sub keys must go first; otherwise HasKey would still find this key through them.
  if (!SubKeys(path).empty()) return ERROR_ACCESS_DENIED;
  keys_.erase(Lower(Normalise(path)));
  return ERROR_SUCCESS;
}

std::vector<std::wstring> RegistryStore::SubKeys(std::wstring_view path) const {
  const std::wstring prefix = Lower(Normalise(path)) + L"\\";
  std::map<std::wstring, std::wstring> children;  // by lower-case name
  for (auto it = keys_.lower_bound(prefix);
       it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    // The prefix was measured on the lower-case path but is cut from the original spelling, which
    // works because both have the same length. For "A\B\C" below "A", rest is "B\C" and child is
    // "B".
    const std::wstring rest = it->second.path.substr(prefix.size());
    const std::wstring child = rest.substr(0, rest.find(L'\\'));
    // Deeper keys repeat their ancestor's name, and emplace keeps the first, so each child is
    // listed once. The result is sorted by lower-case name, which gives RegEnumKeyExW a stable
    // order.
    children.emplace(Lower(child), child);
  }
  std::vector<std::wstring> names;
  for (auto& [lower, name] : children) names.push_back(name);
  return names;
}

}  // namespace win
