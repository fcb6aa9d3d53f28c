// The text element: content, lines, colour, fonts and alignment.
#include <cwchar>

#include "platform/win/codepage.h"
#include "skin/elements/draw_elements.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

using T = CQVSDrawElementText;
ULONGLONG* TextBits(CQVSObject* o) { return &static_cast<T*>(o)->m_ullTextBits; }
QVS_PROP_ROWS(kTextRows, QVS_TEXT_PROPS)
const DWORD kTextFlags[] = {0x12, 0x12, 0x10, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12};
// The change index of a row picks its entry in kTextFlags: index 2, "textcolor", gives 0x10 and
// the others give 0x12. SetElmTxtInfo reports the same values by hand, so the two must be changed
// together.
const QvsPropTable kTable{kTextRows<CQVSDrawElementText>, TextBits, kTextFlags};

// "singleline" shares the set-bit of "multiline".
const wchar_t* RowName(const wchar_t* name) { return Is(name, L"singleline") ? L"multiline" : name; }

// A boolean text or VARIANT: 1, 0, or -1 when it is not recognised.
int ParseBoolValue(const wchar_t* text, const VARIANT* var) {
  if (var == nullptr) return QvsParseBool(text);
  // VARIANT_TRUE is -1, which would read as "not recognised" if it were returned unchanged.
  if (var->vt == VT_BOOL) return var->boolVal != 0 ? 1 : 0;
  // A null BSTR stands for an empty string by COM convention, so it is parsed as one.
  if (var->vt == VT_BSTR) return QvsParseBool(var->bstrVal ? var->bstrVal : L"");
  // Numeric types such as VT_I4 are not converted and count as not recognised.
  return -1;
}

}  // namespace

CQVSDrawElementText::CQVSDrawElementText(DWORD objId, CQVSSet* set)
    : CQVSDrawElement(QVS_OBJ_TEXT, objId, set) {
  m_textColor.m_pSet = set;
}

void CQVSDrawElementText::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementText*>(target);
  if (t == nullptr) return;
  t->m_ullTextBits = m_ullTextBits;
  t->m_strContent = m_strContent;
  t->m_bMultiline = m_bMultiline;
  t->m_textColor = m_textColor;
  // The assignment above took the source's set pointer; the colour must refer to the set of the
  // element that now owns it.
  t->m_textColor.m_pSet = t->GetSet();
  t->m_strFont = m_strFont;
  t->m_strDisableFont = m_strDisableFont;
  t->m_nTxtHorzAlign = m_nTxtHorzAlign;
  t->m_nTxtVertAlign = m_nTxtVertAlign;
  t->m_bEllipsis = m_bEllipsis;
  t->m_bFitFont = m_bFitFont;
  t->m_dwFontId = m_dwFontId;
  t->m_dwDisableFontId = m_dwDisableFontId;
}

std::unique_ptr<CQVSObject> CQVSDrawElementText::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementText>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementText::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  // The row is sought under RowName, so "singleline" answers with bit 0 of "multiline". "ellipsis"
  // is passed to the base although it has a row.
  if (Is(name, L"ellipsis") || QvsFindProp(kTextRows<CQVSDrawElementText>, RowName(name)) == nullptr)
    return CQVSDrawElement::GetPropFlag(name, bits, mask);
  return QvsTableFlag(this, kTable, RowName(name), bits, mask);
}

int CQVSDrawElementText::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // Removing either line property clears the one bit they share.
  const int code = QvsTableMark(this, kTable, RowName(name), false);
  return code == kQvsNoRow ? CQVSDrawElement::RemoveProp(name, origin, flags) : code;  // no change reported
}

int CQVSDrawElementText::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, kTable, RowName(name), true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElementText::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetText(this, kTable, name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementText::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, kTable, name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropVar(name, out, bits, mask) : code;
}

// Stores both line properties in m_bMultiline, inverted for "singleline". "singleline" parsed as 0
// gives value 0 and m_bMultiline 1; with parsed -1 it gives value 1 and m_bMultiline 0.
// "multiline" with parsed -1 also ends at 0.
int CQVSDrawElementText::WriteLines(const wchar_t* name, int parsed, DWORD* flags) {
  // "singleline" defaults to true, "multiline" to false: unrecognised text makes one line.
  const bool single = Is(name, L"singleline");
  const int value = parsed >= 0 ? parsed : (single ? 1 : 0);
  m_bMultiline = single ? !value : value;
  // Unrecognised input changes the value but does not mark it as set; a bit set earlier stays.
  if (parsed >= 0) m_ullTextBits |= QvsTextProp::m_bMultiline;
  if (flags) *flags |= 0x12;
  return QVS_OK;
}

int CQVSDrawElementText::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                     DWORD* flags) {
  // These two names must be caught before the table, because "singleline" has no row and stores
  // the opposite value.
  if (Is(name, L"singleline") || Is(name, L"multiline")) return WriteLines(name, QvsParseBool(text), flags);
  const int code = QvsTablePutText(this, kTable, name, text, flags);
  if (code == kQvsNoRow) return CQVSDrawElement::PutPropText(name, text, origin, flags);
  // The cached id belongs to the old font name; zero makes ResolveFont look the new name up on
  // next use.
  if (Is(name, L"font")) m_dwFontId = 0;
  if (Is(name, L"disablefont")) m_dwDisableFontId = 0;
  return code;
}

int CQVSDrawElementText::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                    DWORD* flags) {
  if (Is(name, L"singleline") || Is(name, L"multiline"))
    return WriteLines(name, ParseBoolValue(nullptr, value), flags);
  const int code = QvsTablePutVar(this, kTable, name, value, flags);
  if (code == kQvsNoRow) return CQVSDrawElement::PutPropVar(name, value, origin, flags);
  // As in PutPropText, a font id found for the old name must not outlive it.
  if (Is(name, L"font")) m_dwFontId = 0;
  if (Is(name, L"disablefont")) m_dwDisableFontId = 0;
  return code;
}

int CQVSDrawElementText::TogglePropValue(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  if (!Is(name, L"singleline") && !Is(name, L"multiline"))
    return CQVSDrawElement::TogglePropValue(name, origin, flags);
  // Both names flip the same member, so toggling "singleline" and toggling "multiline" have the
  // same effect.
  m_bMultiline = m_bMultiline ? 0 : 1;
  m_ullTextBits |= QvsTextProp::m_bMultiline;
  if (flags) *flags |= 0x12;
  return QVS_OK;
}

// Looks a font up by name and keeps its id in cachedId, where 0 means not found yet. A failed
// lookup leaves 0, so the next call tries again. Whoever changes the name must zero the id, or the
// old font stays in use.
CQVSResFont* CQVSDrawElementText::ResolveFont(const CQVString& name, DWORD* cachedId) {
  if (m_pSet == nullptr || name.IsEmpty()) return nullptr;
  if (*cachedId == 0) {
    // The font of the system's ANSI code page first, then the plain name.
    *cachedId = m_pSet->FindFontId(name, static_cast<int>(GetACP()));
    if (*cachedId == 0) *cachedId = m_pSet->FindFontId(name, 0);
  }
  // The cast gives null when the id belongs to an object that is not a font, so callers must check
  // the result.
  return *cachedId ? dynamic_cast<CQVSResFont*>(m_pSet->FindObject(*cachedId)) : nullptr;
}

CQVSResFont* CQVSDrawElementText::GetFontRes() { return ResolveFont(m_strFont, &m_dwFontId); }
CQVSResFont* CQVSDrawElementText::GetDisableFontRes() {
  return ResolveFont(m_strDisableFont, &m_dwDisableFontId);
}

// Uses the same order as GetTextColor: the disabled font's colour, the element's own, then the
// normal font's. Keep the two in step, or this answer will not match the colour returned there.
int CQVSDrawElementText::HasTextColor(int enabled) {
  if (!enabled && (m_ullTextBits & QvsTextProp::m_strDisableFont)) {
    CQVSResFont* font = GetDisableFontRes();
    if (font && (font->m_ullBits & QvsFontProp::m_color)) return 1;
  }
  if (m_ullTextBits & QvsTextProp::m_textColor) return 1;
  if (m_ullTextBits & QvsTextProp::m_strFont) {
    CQVSResFont* font = GetFontRes();
    if (font && (font->m_ullBits & QvsFontProp::m_color)) return 1;
  }
  return 0;
}

// For a disabled element, a disabled font with a colour wins even over the element's own colour. A
// disabled font that is missing or has no colour falls through to the choices for an enabled
// element.
COLORREF CQVSDrawElementText::GetTextColor(int enabled) {
  if (!enabled && (m_ullTextBits & QvsTextProp::m_strDisableFont)) {
    CQVSResFont* font = GetDisableFontRes();
    if (font == nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementText::GetTextColor", __LINE__,
                     L"cannot get disable font:element=%s\n", m_strName.GetString());
    else if (font->m_ullBits & QvsFontProp::m_color)
      return font->GetTextColor();
  }
  // The normal font's colour counts only while the element has none of its own.
  if (!(m_ullTextBits & QvsTextProp::m_textColor) && (m_ullTextBits & QvsTextProp::m_strFont)) {
    CQVSResFont* font = GetFontRes();
    if (font && (font->m_ullBits & QvsFontProp::m_color)) return font->GetTextColor();
  }
  // Reached with the element's colour set, or with no source offering one; then the member's
  // current value serves as the default.
  return m_textColor.GetColor();
}

// Returns 1 and writes the colour only when a font supplies one; otherwise it returns 0 and leaves
// *color alone. Null color is allowed and just asks whether there is one. Unlike GetTextColor, a
// disabled element with a disabled font set does not fall back to the normal font.
int CQVSDrawElementText::GetTextBackColor(int enabled, COLORREF* color) {
  if (!enabled && (m_ullTextBits & QvsTextProp::m_strDisableFont)) {
    CQVSResFont* font = GetDisableFontRes();
    if (font == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementText::GetTextBackColor", __LINE__,
                     L"cannot get disable font:element=%s\n", m_strName.GetString());
    } else if (font->m_ullBits & QvsFontProp::m_bkColor) {
      if (color) *color = font->m_bkColor.GetColor();
      return 1;
    }
  } else if (m_ullTextBits & QvsTextProp::m_strFont) {
    CQVSResFont* font = GetFontRes();
    if (font && (font->m_ullBits & QvsFontProp::m_bkColor)) {
      if (color) *color = font->m_bkColor.GetColor();
      return 1;
    }
  }
  return 0;
}

// Applies the fields chosen by txtmask, marking each as set, then passes the same structure to
// SetElmInfo for the base part. Null strings become empty ones.
int CQVSDrawElementText::SetElmTxtInfo(const QVSELMTXTINFO* info, DWORD* flags) {
  if (info == nullptr) return QVS_E_NOTSUPPORTED;
  const DWORD m = info->txtmask;
  MarkLayoutChanged();  // multi-line text measures anew
  // Collected apart from *flags, so the notification carries this call's changes and not bits the
  // caller already had.
  DWORD changed = 0;
  auto text = [](const wchar_t* p) { return p ? p : L""; };
  if (m & 0x1) {
    m_bMultiline = info->multiline;
    m_ullTextBits |= QvsTextProp::m_bMultiline;
    changed |= 0x12;
  }
  if (m & 0x2) {
    // A colour name takes precedence over the numeric value.
    if (info->textcolorname) {
      QvsParseColorValue(&m_textColor, info->textcolorname);
    } else {
      // The text and resource id of an earlier named colour are cleared, so that only the plain
      // value remains.
      m_textColor.m_strText.Clear();
      m_textColor.m_dwResId = 0;
      m_textColor.m_color = info->textcolor;
    }
    m_ullTextBits |= QvsTextProp::m_textColor;
    changed |= 0x10;
  }
  if (m & 0x4) {
    m_strFont.Assign(text(info->font));
    m_dwFontId = 0;
    m_ullTextBits |= QvsTextProp::m_strFont;
    changed |= 0x12;
  }
  if (m & 0x8) {
    m_strDisableFont.Assign(text(info->disablefont));
    m_dwDisableFontId = 0;
    m_ullTextBits |= QvsTextProp::m_strDisableFont;
    changed |= 0x12;
  }
  if (m & 0x10) {
    m_strContent.Assign(text(info->content));
    m_ullTextBits |= QvsTextProp::m_strContent;
    changed |= 0x12;
  }
  if (m & 0x20) {
    m_nTxtHorzAlign = info->txthorzalign;
    m_ullTextBits |= QvsTextProp::m_nTxtHorzAlign;
    changed |= 0x12;
  }
  if (m & 0x40) {
    m_nTxtVertAlign = info->txtvertalign;
    m_ullTextBits |= QvsTextProp::m_nTxtVertAlign;
    changed |= 0x12;
  }
  // The base adds its own changes to the same mask, so this must come before flags and the
  // notification are filled.
  const int element = SetElmInfo(info, &changed);
  if (flags) *flags |= changed;
  // Sent after the members are updated, so a receiver that reads the element sees the new values.
  NotifyChanged(QVS_PROPCHANGE{nullptr, L"", 0, L"API", changed, this, nullptr});
  // 0x7F is the sum of the seven text bits, 0x1 to 0x40. One of them is enough for success even if
  // the base part fails; with txtmask 0 the result rests on SetElmInfo.
  return (m & 0x7F) != 0 || element == QVS_OK ? QVS_OK : QVS_E_NOTSUPPORTED;
}
