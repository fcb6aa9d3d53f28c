// The draw element's property table and its accessors by name.
#include <cwchar>

#include "skin/elements/draw_element.h"
#include "skin/elements/element_props.h"

namespace {

// A null name matches nothing, which lets the accessors below pass a caller's name on unchecked.
bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

// The cast is unchecked, so the table built with this function may be used only on draw elements.
ULONGLONG* ElementBits(CQVSObject* o) { return &static_cast<CQVSDrawElement*>(o)->m_ullBits; }

QVS_PROP_ROWS(kRows, QVS_ELEMENT_PROPS)

// The names the element's own accessors answer, with the change flags of a write.
struct Handled {
  const wchar_t* name;
  DWORD flags;
};
// A name absent here is passed on to CQVSObject by the accessors. Each name listed also needs a
// row in kRows, because Write uses the row without testing it for null. Flags of 0 mean that a
// write reports no change.
const Handled kHandled[] = {
    {L"index", 0x12},      {L"visible", 0x1B},    {L"left", 0x12},
    {L"top", 0x12},        {L"right", 0x12},      {L"bottom", 0x12},
    {L"width", 0x16},      {L"height", 0x16},     {L"autowidth", 0x16},
    {L"autoheight", 0x16}, {L"state", 0x19},      {L"horzalign", 0x12},
    {L"vertalign", 0x12},  {L"ctlpart", 0x12},    {L"template", 0x18},
    {L"command", 0},       {L"hit", 0},           {L"cachemode", 0},
    {L"tooltip", 0},       {L"hoverrange", 0x12}, {L"clipsiblings", 0x12},
    {L"colorstyle", 0x19}, {L"disparea", 0x12},   {L"enable", 0x10},
    {L"bkcolor", 0},       {L"cursor", 0},
};

// "bvisible" is a second name of "visible".
const wchar_t* Canonical(const wchar_t* name) { return Is(name, L"bvisible") ? L"visible" : name; }

const Handled* FindHandled(const wchar_t* name) {
  name = Canonical(name);
  for (const Handled& h : kHandled) {
    if (Is(name, h.name)) return &h;
  }
  return nullptr;
}

// Null means the VARIANT holds no string. A null BSTR is a valid empty string and gives "", so
// callers can tell the two apart.
const wchar_t* VarText(const VARIANT* v) {
  return v->vt == VT_BSTR ? (v->bstrVal ? v->bstrVal : L"") : nullptr;
}

// An enumeration whose unaccepted values store `fallback` (unmarked) instead of keeping.
void WriteEnum(UINT kind, int* member, const wchar_t* text, const VARIANT* var, ULONGLONG* bits, DWORD mask,
               bool fallbackOnText) {
  // A number is accepted only if the enumeration has a name for it. Otherwise 0 is stored and the
  // set-bit stays as it was, on or off.
  if (var != nullptr && var->vt == VT_I4) {
    if (QvsEnumName(kind, var->lVal) != nullptr) {
      *member = var->lVal;
      *bits |= mask;
    } else {
      *member = 0;
    }
    return;
  }
  // A VARIANT that is neither a number nor a string stores 0, whatever fallbackOnText says.
  if (var != nullptr) {
    text = VarText(var);
    if (text == nullptr) {
      *member = 0;
      return;
    }
  }
  // An unknown text stores 0 only with fallbackOnText: "cachemode" drops to 0, while "colorstyle"
  // keeps its earlier value.
  const int index = QvsParseEnum(kind, text);
  if (index >= 0) {
    *member = index;
    *bits |= mask;
  } else if (fallbackOnText) {
    *member = 0;
  }
}

}  // namespace

const QvsPropTable& CQVSDrawElement::ElementTable() {
  // Built on the first call and shared by all elements; it holds no element's data, which is why
  // the table functions also take the object.
  static const QvsPropTable table{kRows<CQVSDrawElement>, ElementBits, nullptr};
  return table;
}

int CQVSDrawElement::HasProp(const wchar_t* name) {
  return FindHandled(name) != nullptr ? 1 : CQVSObject::HasProp(name);
}

// For a name of the base class, the text read is called without an output just to get the bits and
// mask. An unknown name also returns QVS_OK with both outputs untouched, so the code does not
// prove that the property exists.
int CQVSDrawElement::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  if (FindHandled(name) != nullptr) return QvsTableFlag(this, ElementTable(), Canonical(name), bits, mask);
  if (CQVSObject::HasProp(name)) return CQVSObject::GetPropText(name, nullptr, bits, mask);
  return QVS_OK;
}

// Goes by the table's rows, not by kHandled; only a name without a row reaches the base class.
int CQVSDrawElement::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, ElementTable(), Canonical(name), true);
  return code == kQvsNoRow ? CQVSObject::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElement::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  if (FindHandled(name) == nullptr) return CQVSObject::GetPropText(name, out, bits, mask);
  name = Canonical(name);
  // Bits and mask are filled here for every branch, so the table read below gets null for them.
  QvsTableFlag(this, ElementTable(), name, bits, mask);
  CQVString text;
  if (Is(name, L"width") || Is(name, L"height")) {
    // Sizes read back as the number that was written, not the scaled one.
    text.Format(L"%ld", Is(name, L"width") ? m_width.m_value : m_height.m_value);
  } else if (Is(name, L"hit")) {
    text = QvsHitTestName(m_nHit);
  } else if (Is(name, L"bkcolor")) {
    text = QvsFormatRgb(m_bkColor.GetColor());
  } else {
    const int code = QvsTableGetText(this, ElementTable(), name, &text, nullptr, nullptr);
    // On failure the caller's text is left as it was.
    if (code != QVS_OK) return code;
  }
  if (out) *out = text;
  return QVS_OK;
}

// Differs from the text form for "hit" and "bkcolor", which come back as plain numbers here
// instead of a name and a formatted colour.
int CQVSDrawElement::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  if (FindHandled(name) == nullptr) return CQVSObject::GetPropVar(name, out, bits, mask);
  name = Canonical(name);
  QvsTableFlag(this, ElementTable(), name, bits, mask);
  if (Is(name, L"width") || Is(name, L"height")) {
    QvsVarInt(out, Is(name, L"width") ? m_width.m_value : m_height.m_value);
  } else if (Is(name, L"hit")) {
    QvsVarInt(out, m_nHit);
  } else if (Is(name, L"bkcolor")) {
    QvsVarInt(out, static_cast<LONG>(m_bkColor.GetColor()));
  } else {
    return QvsTableGetVar(this, ElementTable(), name, out, nullptr, nullptr);
  }
  return QVS_OK;
}

int CQVSDrawElement::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                 DWORD* flags) {
  if (FindHandled(name) == nullptr) return CQVSObject::PutPropText(name, text, origin, flags);
  return Write(Canonical(name), text, nullptr, flags);
}

int CQVSDrawElement::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                DWORD* flags) {
  if (FindHandled(name) == nullptr) return CQVSObject::PutPropVar(name, value, origin, flags);
  return Write(Canonical(name), nullptr, value, flags);
}

// The name must be canonical and listed in kHandled, as both callers ensure: the row and the
// FindHandled result at the end are used without a null test.
int CQVSDrawElement::Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, DWORD* flags) {
  const QVS_PROPERTY* row = QvsFindProp(kRows<CQVSDrawElement>, name);
  const DWORD mask = row->maskLow;
  // The stamp moves before the value is judged, so a refused value costs a needless recomputation
  // but an accepted one can never leave stale layout behind.
  OnPropWritten();
  if (Is(name, L"state")) {
    const wchar_t* list = var ? VarText(var) : text;
    // A VARIANT without a string leaves the state alone. An empty list is stored too, but does not
    // turn the set-bit on.
    if (list != nullptr) {
      m_dwState = QvsParseStateList(list);
      if (*list != L'\0') m_ullBits |= mask;
    }
  } else if (Is(name, L"ctlpart") || Is(name, L"command") || Is(name, L"tooltip") || Is(name, L"cursor")) {
    // Marked always; an absent text stores empty text.
    const wchar_t* value = var ? VarText(var) : text;
    // The row gives an untyped pointer to the field, so these four names must stay CQVString
    // members.
    static_cast<CQVString*>(row->member(this))->Assign(value ? value : L"");
    m_ullBits |= mask;
    // Forgets the id of the old text, which GetCmd would otherwise go on using.
    if (Is(name, L"command")) m_dwCmdId = 0;
    // Both results of the old text must go: with an index other than -1, GetCursor would not look
    // at the new text.
    if (Is(name, L"cursor")) {
      m_dwCursorId = 0;
      m_nSysCursor = -1;
    }
  } else if (Is(name, L"hit")) {
    if (var == nullptr) {
      SetSpecicalMemberProp2(this, QVS_PT_HITTEST, &m_nHit, text, &m_ullBits, mask, 0);
    } else if (var->vt == VT_I4) {
      // A number is stored without checking that it names a hit-test value.
      m_nHit = var->lVal;
      m_ullBits |= mask;
    } else if (var->vt == VT_BSTR) {
      SetSpecicalMemberProp2(this, QVS_PT_HITTEST, &m_nHit, VarText(var), &m_ullBits, mask, 0);
    } else {
      // Any other VARIANT type puts back the field's initial -300 and leaves the set-bit as it is.
      m_nHit = -300;
    }
  } else if (Is(name, L"cachemode")) {
    WriteEnum(QVS_PT_CACHEMODE, &m_nCacheMode, text, var, &m_ullBits, mask, true);
  } else if (Is(name, L"hoverrange")) {
    // Integers bypass WriteEnum here, so a number without a name is kept and marked, where
    // "cachemode" would turn it into 0.
    if (var != nullptr && var->vt == VT_I4) {
      m_nHoverRange = var->lVal;
      m_ullBits |= mask;
    } else {
      WriteEnum(QVS_PT_HOVERRANGE, &m_nHoverRange, text, var, &m_ullBits, mask, true);
    }
  } else if (Is(name, L"colorstyle")) {
    WriteEnum(QVS_PT_COLORSTYLE, &m_nColorStyle, text, var, &m_ullBits, mask, false);
  } else if (Is(name, L"disparea")) {
    WriteEnum(QVS_PT_DISPAREA, &m_nDispArea, text, var, &m_ullBits, mask, false);
    // Must follow WriteEnum, as it derives the second field from the first: 2 stays 2, while 5
    // would give 0.
    m_nDisplayArea = m_nDispArea >= 0 && m_nDispArea <= 3 ? m_nDispArea : 0;
  } else if (Is(name, L"bkcolor") && var == nullptr) {
    // An empty text keeps the earlier colour and its mark, yet the write still returns QVS_OK.
    if (!QvsIsEmpty(text)) {
      QvsParseColorValue(&m_bkColor, text, true);
      m_ullBits |= mask;
    }
  } else {
    // The generic rules of the row's kind.
    const int code =
        var ? QvsSetMemberProp(m_pSet, this, row->kind, row->member(this), var, &m_ullBits, mask, 0)
            : QvsSetMemberProp(m_pSet, this, row->kind, row->member(this), text, &m_ullBits, mask, 0);
    // A refused value returns before any change flag is reported.
    if (code != QVS_OK) return code;
  }
  if (flags) *flags |= FindHandled(name)->flags;
  return QVS_OK;
}

// Only the five names below can be switched; others give QVS_E_NOTSUPPORTED. Any nonzero value
// becomes 0, and 0 becomes 1.
int CQVSDrawElement::TogglePropValue(const wchar_t* name, const wchar_t*, DWORD* flags) {
  name = Canonical(name);
  int* value = nullptr;
  DWORD changed = 0;
  if (Is(name, L"visible")) {
    value = &m_bVisible;
    changed = 0x1B;
  } else if (Is(name, L"autoheight")) {
    value = &m_bAutoHeight;
    changed = 0x16;
  } else if (Is(name, L"template")) {
    value = &m_bTemplate;
    changed = 0x18;
  } else if (Is(name, L"clipsiblings")) {
    value = &m_bClipSiblings;
    changed = 0x12;
  } else if (Is(name, L"enable")) {
    value = &m_bEnable;
    changed = 0x10;
  } else {
    return QVS_E_NOTSUPPORTED;
  }
  *value = *value == 0 ? 1 : 0;
  // The switched value counts as explicitly given from here on, just like a written one.
  QvsTableMark(this, ElementTable(), name, true);
  if (flags) *flags |= changed;
  return QVS_OK;
}

// Clears the set-bit, but puts a field back to its initial value only in some branches. After
// removing a width of 100, GetPropText still gives "100", while GetFixedWidth returns 0 because it
// goes by the bit.
int CQVSDrawElement::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  if (FindHandled(name) == nullptr) return CQVSObject::RemoveProp(name, origin, flags);
  name = Canonical(name);
  QvsTableMark(this, ElementTable(), name, false);
  DWORD changed = 0;
  // The branches down to "state" only report, with the same flags kHandled lists for a write of
  // these names; keep the two in step.
  if (Is(name, L"index") || Is(name, L"left") || Is(name, L"top") || Is(name, L"right") ||
      Is(name, L"bottom") || Is(name, L"horzalign") || Is(name, L"vertalign") || Is(name, L"ctlpart")) {
    changed = 0x12;
  } else if (Is(name, L"visible")) {
    changed = 0x1B;
  } else if (Is(name, L"width") || Is(name, L"height") || Is(name, L"autowidth") || Is(name, L"autoheight")) {
    changed = 0x16;
  } else if (Is(name, L"state")) {
    changed = 0x19;
  } else if (Is(name, L"cachemode")) {
    m_nCacheMode = 0;
  } else if (Is(name, L"tooltip")) {
    m_strTooltip.Clear();
  } else if (Is(name, L"hoverrange")) {
    m_nHoverRange = 0;
  } else if (Is(name, L"clipsiblings")) {
    m_bClipSiblings = 0;
  } else if (Is(name, L"colorstyle")) {
    m_nColorStyle = 0;
  } else if (Is(name, L"disparea")) {
    // Both fields go back together, since m_nDisplayArea is derived from m_nDispArea.
    m_nDispArea = 0;
    m_nDisplayArea = 0;
  } else if (Is(name, L"enable")) {
    // An element starts out enabled, so the value to return to is 1, not 0.
    m_bEnable = 1;
  } else if (Is(name, L"cursor")) {
    m_dwCursorId = 0;
    m_nSysCursor = -1;
  }
  if (flags) *flags |= changed;
  return QVS_OK;
}
