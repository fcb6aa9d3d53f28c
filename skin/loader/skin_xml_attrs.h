// Attribute readers of the skin document's loaders. QvsAttribs takes the
// reader's main element's attributes once, so the many look-ups of an element
// cost a short scan each. An absent or empty attribute changes and marks
// nothing (text attributes: present marks, even empty); a value that does not
// parse marks and keeps the member.
#pragma once

#include <string>
#include <vector>

#include "platform/xml/markup.h"
#include "skin/model/skin_values.h"

class QvsAttribs {
 public:
  explicit QvsAttribs(CMarkup* reader);
  // The value, or null when the element has no such attribute (names in any case).
  const wchar_t* Find(const wchar_t* name) const;
  // The value, empty when absent.
  const wchar_t* Get(const wchar_t* name) const {
    const wchar_t* value = Find(name);
    return value ? value : L"";
  }
  // Removes the attribute from the document as well.
  void Remove(const wchar_t* name);

 private:
  int IndexOf(const wchar_t* name) const;  // -1 when absent

  // Names stay as the document has them (UTF-8; attribute names are ASCII);
  // a value becomes wide text the first time it is asked for.
  struct Attrib {
    std::string name;
    std::string utf8;
    mutable CString value;
    mutable bool wide = false;
  };
  CMarkup* m_reader;
  std::vector<Attrib> m_attribs;
};

namespace qvsattr {

inline void Mark(ULONGLONG* bits, ULONGLONG bit) { *bits |= bit; }

// Present: assigned (empty empties it) and marked. Whether it was present.
inline bool Text(const QvsAttribs& a, const wchar_t* name, CQVString* out, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = a.Find(name);
  if (text == nullptr) return false;
  out->Assign(text);
  Mark(bits, bit);
  return true;
}

inline bool Bool(const QvsAttribs& a, const wchar_t* name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  const int parsed = QvsParseBool(text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Int(const QvsAttribs& a, const wchar_t* name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  *out = QvsLeadingInt(text);
  Mark(bits, bit);
  return true;
}

inline bool Enum(const QvsAttribs& a, const wchar_t* name, UINT kind, int* out, ULONGLONG* bits,
                 ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  const int parsed = QvsParseEnum(kind, text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Pos(const QvsAttribs& a, const wchar_t* name, CQVSPosValue* out, bool vertical, ULONGLONG* bits,
                ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  QvsParsePos(out, text, vertical);
  Mark(bits, bit);
  return true;
}

inline bool Size(const QvsAttribs& a, const wchar_t* name, CQVSSizeValue* out, bool vertical, ULONGLONG* bits,
                 ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  QvsParseSize(out, text, vertical);
  Mark(bits, bit);
  return true;
}

// A text that names no colour keeps the colour the member had.
inline bool Color(const QvsAttribs& a, const wchar_t* name, CQVSColorValue* out, ULONGLONG* bits,
                  ULONGLONG bit) {
  const wchar_t* text = a.Get(name);
  if (*text == L'\0') return false;
  QvsParseColorValue(out, text, true);
  Mark(bits, bit);
  return true;
}

}  // namespace qvsattr
