// Attribute readers of the skin document's loaders, over the reader's main
// element. An absent or empty attribute changes and marks nothing (text
// attributes: present marks, even empty); a value that does not parse marks and
// keeps the member.
#pragma once

#include "platform/xml/markup.h"
#include "skin/skin_values.h"

namespace qvsxml {

inline void Mark(ULONGLONG* bits, ULONGLONG bit) { *bits |= bit; }

// Present: assigned (empty empties it) and marked. Whether it was present.
inline bool Text(CMarkup* r, const wchar_t* name, CQVString* out, ULONGLONG* bits, ULONGLONG bit) {
  if (!r->HasAttrib(name)) return false;
  out->Assign(r->GetAttrib(name));
  Mark(bits, bit);
  return true;
}

inline bool Bool(CMarkup* r, const wchar_t* name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const CString text = r->GetAttrib(name);
  if (text.IsEmpty()) return false;
  const int parsed = QvsParseBool(text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Int(CMarkup* r, const wchar_t* name, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const CString text = r->GetAttrib(name);
  if (text.IsEmpty()) return false;
  *out = QvsLeadingInt(text);
  Mark(bits, bit);
  return true;
}

inline bool Enum(CMarkup* r, const wchar_t* name, UINT kind, int* out, ULONGLONG* bits, ULONGLONG bit) {
  const CString text = r->GetAttrib(name);
  if (text.IsEmpty()) return false;
  const int parsed = QvsParseEnum(kind, text);
  if (parsed >= 0) *out = parsed;
  Mark(bits, bit);
  return true;
}

inline bool Pos(CMarkup* r, const wchar_t* name, CQVSPosValue* out, bool vertical, ULONGLONG* bits,
                ULONGLONG bit) {
  const CString text = r->GetAttrib(name);
  if (text.IsEmpty()) return false;
  QvsParsePos(out, text, vertical);
  Mark(bits, bit);
  return true;
}

inline bool Size(CMarkup* r, const wchar_t* name, CQVSSizeValue* out, bool vertical, ULONGLONG* bits,
                 ULONGLONG bit) {
  const CString text = r->GetAttrib(name);
  if (text.IsEmpty()) return false;
  QvsParseSize(out, text, vertical);
  Mark(bits, bit);
  return true;
}

// A text that names no colour keeps the colour the member had.
inline bool Color(CMarkup* r, const wchar_t* name, CQVSColorValue* out, ULONGLONG* bits, ULONGLONG bit) {
  const CString text = r->GetAttrib(name);
  if (text.IsEmpty()) return false;
  QvsParseColorValue(out, text, true);
  Mark(bits, bit);
  return true;
}

}  // namespace qvsxml
