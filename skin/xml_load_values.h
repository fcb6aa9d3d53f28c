// The attribute rules the element loaders share: an absent or empty attribute
// leaves a value as it was and unmarked, except that a present text attribute
// is stored and marked even when empty.
#pragma once

#include "platform/xml/markup.h"
#include "skin/qv_string.h"
#include "skin/skin_values.h"

namespace qvsxml {

// Present text: stored and marked.
inline bool ReadText(CMarkup* reader, const wchar_t* name, CQVString* out, ULONGLONG* bits, ULONGLONG bit) {
  if (!reader->HasAttrib(name)) return false;
  out->Assign(reader->GetAttrib(name).GetString());
  *bits |= bit;
  return true;
}

// "true" or "false" in any case; another non-empty text marks and keeps the value.
inline void ReadBool(CMarkup* reader, const wchar_t* name, int* value, ULONGLONG* bits, ULONGLONG bit) {
  const CString text = reader->GetAttrib(name);
  if (text.IsEmpty()) return;
  *bits |= bit;
  const int parsed = QvsParseBool(text);
  if (parsed >= 0) *value = parsed;
}

inline bool ReadInt(CMarkup* reader, const wchar_t* name, int* value, ULONGLONG* bits, ULONGLONG bit) {
  const CString text = reader->GetAttrib(name);
  if (text.IsEmpty()) return false;
  *value = QvsLeadingInt(text);
  *bits |= bit;
  return true;
}

// A size as written and times the horizontal or vertical screen scale.
inline void ReadSize(CMarkup* reader, const wchar_t* name, CQVSSizeValue* value, bool vertical,
                     ULONGLONG* bits, ULONGLONG bit) {
  const CString text = reader->GetAttrib(name);
  if (text.IsEmpty()) return;
  QvsParseSize(value, text, vertical);
  *bits |= bit;
}

inline void ReadPos(CMarkup* reader, const wchar_t* name, CQVSPosValue* value, bool vertical, ULONGLONG* bits,
                    ULONGLONG bit) {
  const CString text = reader->GetAttrib(name);
  if (text.IsEmpty()) return;
  QvsParsePos(value, text, vertical);
  *bits |= bit;
}

// The index of a non-empty name of the kind's list, or -1.
inline int ReadEnum(CMarkup* reader, const wchar_t* name, UINT kind) {
  const CString text = reader->GetAttrib(name);
  return text.IsEmpty() ? -1 : QvsParseEnum(kind, text);
}

}  // namespace qvsxml

class CQVList2;
// The "element" child nodes of the reader's main element as override entries
// (CQVSGroupElement) appended in document order: 0 when one was read, else 18.
int QvsLoadOverrideNodes(CMarkup* reader, CQVList2* list);
