/*
 * Gives the XML cursor a wide-character face over m_core, which works in UTF-8. Text arguments go
 * in through a temporary Utf8, and text results come back through Wide and WideText; numbers,
 * flags and booleans pass straight through. A Utf8 temporary lives until the end of the full
 * expression, so the pointer it hands to the core holds for that one call. The cursor and the
 * document live in m_core, and nothing is cached here between calls.
 */
#include <cstdint>
#include <optional>

#include "platform/win/codepage.h"
#include "platform/xml/markup.h"

namespace {

// A wide argument as UTF-8 for the core. Names are short ASCII nearly always
// (a search by name runs for every element a loader reads): those are copied
// on the stack; anything else goes through the converter. Null stays null: it
// means "any name" to the finders.
class Utf8 {
 public:
  // Copies while the units are ASCII and a place for the terminator remains, so 63 characters fit
  // in m_short and 64 go to the converter. A text whose third character is not ASCII stops the
  // loop at index 2; the two bytes copied so far are dropped and the whole text is converted from
  // its start.
  explicit Utf8(LPCWSTR text) {
    // An empty text is not null: it ends as an empty string in m_short, so the core can tell it
    // from "any name".
    if (text == nullptr) return;
    size_t i = 0;
    // The unsigned cast keeps a negative value, where wchar_t is signed, from passing as ASCII.
    for (; i + 1 < sizeof m_short && text[i] != 0 && static_cast<uint32_t>(text[i]) < 0x80; ++i)
      m_short[i] = static_cast<char>(text[i]);
    if (text[i] == 0) {
      m_short[i] = '\0';
      m_text = m_short;
    } else {
      m_text = m_converted.emplace(text, CP_UTF8);
    }
  }
  // m_text may point into this object's own m_short or m_converted, so a copied pointer would
  // still lead into the source.
  Utf8(const Utf8&) = delete;
  Utf8& operator=(const Utf8&) = delete;
  operator const char*() const { return m_text; }  // NOLINT: stands in for the wide argument

 private:
  const char* m_text = nullptr;
  char m_short[64];
  std::optional<CW2A> m_converted;
};

CString Wide(const std::string& text) { return CMarkup::WideText(text.c_str()); }

}  // namespace

// CString copies the text before the temporary result of FromUtf8 goes away.
CString CMarkup::WideText(const char* utf8) { return CString(win::FromUtf8(utf8).c_str()); }

CMarkup::CMarkup(LPCWSTR doc) { SetDoc(doc); }

bool CMarkup::SetDoc(LPCWSTR doc) { return m_core.SetDoc(Utf8(doc)); }
CString CMarkup::GetDoc() const { return Wide(m_core.GetDoc()); }

bool CMarkup::AddElem(LPCWSTR name, LPCWSTR data, int flags) {
  return m_core.AddElem(Utf8(name), Utf8(data), flags);
}
bool CMarkup::AddChildElem(LPCWSTR name, LPCWSTR data, int flags) {
  return m_core.AddChildElem(Utf8(name), Utf8(data), flags);
}

bool CMarkup::AddElem(LPCWSTR name, int value, int flags) { return m_core.AddElem(Utf8(name), value, flags); }

bool CMarkup::SetAttrib(LPCWSTR name, LPCWSTR value) { return m_core.SetAttrib(Utf8(name), Utf8(value)); }
// The integer overloads keep width and sign up to the core, so UINT64_MAX is written as
// 18446744073709551615 and not as -1.
bool CMarkup::SetAttrib(LPCWSTR name, int32_t value) { return m_core.SetAttrib(Utf8(name), value); }
bool CMarkup::SetAttrib(LPCWSTR name, uint32_t value) { return m_core.SetAttrib(Utf8(name), value); }
bool CMarkup::SetAttrib(LPCWSTR name, int64_t value) { return m_core.SetAttrib(Utf8(name), value); }
bool CMarkup::SetAttrib(LPCWSTR name, uint64_t value) { return m_core.SetAttrib(Utf8(name), value); }
bool CMarkup::SetChildAttrib(LPCWSTR name, LPCWSTR value) {
  return m_core.SetChildAttrib(Utf8(name), Utf8(value));
}
bool CMarkup::SetChildAttrib(LPCWSTR name, int32_t value) { return m_core.SetChildAttrib(Utf8(name), value); }
bool CMarkup::SetChildAttrib(LPCWSTR name, uint32_t value) {
  return m_core.SetChildAttrib(Utf8(name), value);
}
bool CMarkup::SetChildAttrib(LPCWSTR name, int64_t value) { return m_core.SetChildAttrib(Utf8(name), value); }
bool CMarkup::SetChildAttrib(LPCWSTR name, uint64_t value) {
  return m_core.SetChildAttrib(Utf8(name), value);
}
bool CMarkup::SetData(LPCWSTR data, int flags) { return m_core.SetData(Utf8(data), flags); }
CString CMarkup::GetElemContent() const { return Wide(m_core.GetElemContent()); }
bool CMarkup::SetElemContent(LPCWSTR markup) { return m_core.SetElemContent(Utf8(markup)); }

bool CMarkup::FindElem(LPCWSTR name) { return m_core.FindElem(Utf8(name)); }
bool CMarkup::FindChildElem(LPCWSTR name) { return m_core.FindChildElem(Utf8(name)); }

CString CMarkup::GetAttrib(LPCWSTR name) const { return Wide(m_core.GetAttrib(Utf8(name))); }
CString CMarkup::GetChildAttrib(LPCWSTR name) const { return Wide(m_core.GetChildAttrib(Utf8(name))); }
CString CMarkup::GetData() const { return Wide(m_core.GetData()); }
CString CMarkup::GetChildData() const { return Wide(m_core.GetChildData()); }
CString CMarkup::GetTagName() const { return Wide(m_core.GetTagName()); }
CString CMarkup::GetChildTagName() const { return Wide(m_core.GetChildTagName()); }

LONG CMarkup::GetAttribLong(LPCWSTR name) const { return m_core.GetAttribLong(Utf8(name)); }
int CMarkup::GetAttribInt(LPCWSTR name, int missing) const {
  return m_core.GetAttribInt(Utf8(name), missing);
}
float CMarkup::GetAttribFloat(LPCWSTR name, float missing) const {
  return m_core.GetAttribFloat(Utf8(name), missing);
}
CString CMarkup::FindElemData(LPCWSTR name) const { return Wide(m_core.FindElemData(Utf8(name))); }
LONG CMarkup::FindElemLong(LPCWSTR name) const { return m_core.FindElemLong(Utf8(name)); }

bool CMarkup::RemoveAttrib(LPCWSTR name) { return m_core.RemoveAttrib(Utf8(name)); }
bool CMarkup::RemoveChildAttrib(LPCWSTR name) { return m_core.RemoveChildAttrib(Utf8(name)); }
bool CMarkup::HasAttrib(LPCWSTR name) const { return m_core.HasAttrib(Utf8(name)); }
CString CMarkup::GetAttribName(int index) const { return Wide(m_core.GetAttribName(index)); }
CString CMarkup::GetAttribValue(int index) const { return Wide(m_core.GetAttribValue(index)); }
