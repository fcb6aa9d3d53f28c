/*
 * Gives elements that host a control their properties, found by name along a chain: the control
 * element's own table, then the control data table, then the plain drawing element. A table that
 * answers kQvsNoRow passes a read or a mark on to the next class, while writes look for the row
 * first and then go to WriteCtrl or WriteData. Names of other skin objects have a cached id beside
 * them that must be renewed whenever the name is written. The window's id is looked up on demand
 * and supplies a size when the element fixes none itself.
 */
#include "skin/elements/draw_ctrl.h"

#include <cwchar>

#include "skin/elements/draw_group.h"
#include "skin/model/skin_set.h"

namespace {

// Names match without regard to case, and a null name matches nothing.
bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

// Null means the variant holds no string. A VT_BSTR with a null pointer is an empty string by
// convention, so it gives L"" and stays distinct from that case.
const wchar_t* VarText(const VARIANT* v) {
  return v != nullptr && v->vt == VT_BSTR ? (v->bstrVal ? v->bstrVal : L"") : nullptr;
}

bool IsDataRow(const wchar_t* name) {
  return QvsFindProp(CQVSCtrlInfoData::DataTable().rows, name) != nullptr;
}

// The fixed size a window definition gives: its control data's width or height when set.
int WindowDefSize(CQVSSet* set, DWORD windowId, bool height, int* size) {
  // The info bits decide, not the value: 0x2 must be set for a width and 0x4 for a height, so a
  // marked size of 0 still counts. When the result is 0, *size is left untouched.
  if (set == nullptr || windowId == 0) return 0;
  auto* data = dynamic_cast<CQVSCtrlInfoData*>(set->FindObject(windowId));
  if (data == nullptr || !(data->m_ullInfoBits & (height ? 0x4 : 0x2))) return 0;
  if (size) *size = height ? data->m_ctlHeight.m_scaled : data->m_ctlWidth.m_scaled;
  return 1;
}

}  // namespace

// ---- control element base ----

CQVSDrawElementCtrlBase::CQVSDrawElementCtrlBase(DWORD objId, CQVSSet* set)
    : CQVSDrawElementCtrlBase(QVS_OBJ_CTRLELM, objId, set) {}

CQVSDrawElementCtrlBase::CQVSDrawElementCtrlBase(UINT type, DWORD objId, CQVSSet* set)
    : CQVSDrawElement(type, objId, set), CQVSCtrlInfoData(set) {}

void CQVSDrawElementCtrlBase::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  CQVSCtrlInfoData::CopyTo(dynamic_cast<CQVSCtrlInfoData*>(target));
}

std::unique_ptr<CQVSObject> CQVSDrawElementCtrlBase::Clone(DWORD newObjId) {
  // Makes an object of exactly this class, so a derived class needs its own Clone or its copies
  // would lose the derived part.
  auto clone = std::make_unique<CQVSDrawElementCtrlBase>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementCtrlBase::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // Removing and marking share one table call; the last argument, false here and true in
  // MarkPropSet, tells them apart.
  const int code = QvsTableMark(this, DataTable(), name, false);
  return code == kQvsNoRow ? CQVSDrawElement::RemoveProp(name, origin, flags) : code;
}

int CQVSDrawElementCtrlBase::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, DataTable(), name, true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElementCtrlBase::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                         ULONGLONG* mask) {
  const int code = QvsTableGetText(this, DataTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementCtrlBase::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits,
                                        ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, DataTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementCtrlBase::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                         DWORD* flags) {
  // The row is looked for up front, not told from a return code, because WriteData handles some of
  // the rows without asking the table.
  if (!IsDataRow(name)) return CQVSDrawElement::PutPropText(name, text, origin, flags);
  return WriteData(name, text, nullptr, flags);
}

int CQVSDrawElementCtrlBase::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                        DWORD* flags) {
  if (!IsDataRow(name)) return CQVSDrawElement::PutPropVar(name, value, origin, flags);
  return WriteData(name, nullptr, value, flags);
}

// Exactly one source counts: var when it is not null, otherwise text. Plain rows go through the
// table; the four rows naming other skin objects are written by hand so that what is cached for
// the old name goes with it.
int CQVSDrawElementCtrlBase::WriteData(const wchar_t* name, const wchar_t* text, const VARIANT* var,
                                       DWORD* flags) {
  const bool named =
      Is(name, L"font") || Is(name, L"cursor") || Is(name, L"scrollbar") || Is(name, L"headerctrl");
  if (!named) {
    return var ? QvsTablePutVar(this, DataTable(), name, var, flags)
               : QvsTablePutText(this, DataTable(), name, text, flags);
  }
  // Names of other skin objects: their cached ids follow the name.
  const wchar_t* value = var ? VarText(var) : text;
  // A variant without a string, or a null text, leaves the property and its mark as they were and
  // still reports QVS_OK.
  if (value == nullptr) return QVS_OK;
  if (Is(name, L"font")) {
    m_strFont.Assign(value);
    // The id belongs to the old name, so it must not survive the new one. The flags below are
    // or-ed in, which keeps those the caller has already gathered.
    m_dwFontId = 0;
    m_ullInfoBits |= QvsCtrlDataProp::m_strFont;
    if (flags) *flags |= 0x10;
  } else if (Is(name, L"cursor")) {
    m_strCtlCursor.Assign(value);
    m_ullInfoBits |= QvsCtrlDataProp::m_strCtlCursor;
    // The cursor's id is looked up at once, while the other three are only reset to 0. An empty
    // name or a missing set gives 0 without a search.
    m_dwCtlCursorId = *value && m_pSet ? m_pSet->FindCursorId(value) : 0;
    m_hCtlCursor = reinterpret_cast<HCURSOR>(-1);
  } else if (Is(name, L"scrollbar")) {
    m_strScrollbar.Assign(value);
    m_dwScrollbarId = 0;
    m_ullInfoBits |= QvsCtrlDataProp::m_strScrollbar;
    if (flags) *flags |= 0x12;
  } else {
    // Only "headerctrl" can arrive here, as the test of `named` let through just four names.
    m_strHeaderCtrl.Assign(value);
    m_dwHeaderCtrlId = 0;
    m_ullInfoBits |= QvsCtrlDataProp::m_strHeaderCtrl;
    if (flags) *flags |= 0x12;
  }
  return QVS_OK;
}

// ---- control element ----

namespace {

using C = CQVSDrawElementCtrl;
// The cast is unchecked: this table may only be used with an object that is a CQVSDrawElementCtrl,
// as the methods below do by passing `this`.
ULONGLONG* CtrlBits(CQVSObject* o) { return &static_cast<C*>(o)->m_ullCtrlBits; }
const DWORD kCtrlChanges[] = {0x10};
QVS_PROP_ROWS(kCtrlRows, QVS_CTRL_ELEMENT_PROPS)

}  // namespace

CQVSDrawElementCtrl::CQVSDrawElementCtrl(DWORD objId, CQVSSet* set, const CQVString& tagName)
    : CQVSDrawElementCtrl(QVS_OBJ_CTRLELM, objId, set, tagName) {}

CQVSDrawElementCtrl::CQVSDrawElementCtrl(UINT type, DWORD objId, CQVSSet* set, const CQVString& tagName)
    : CQVSDrawElementCtrlBase(type, objId, set), m_strTagName(tagName) {}

CQVSDrawElementCtrl::~CQVSDrawElementCtrl() = default;

// The table is a local static, built on the first call and shared by all elements from then on.
const QvsPropTable& CQVSDrawElementCtrl::CtrlTable() {
  static const QvsPropTable table{kCtrlRows<CQVSDrawElementCtrl>, CtrlBits, kCtrlChanges};
  return table;
}

void CQVSDrawElementCtrl::CopyTo(CQVSObject* target) {
  CQVSDrawElementCtrlBase::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementCtrl*>(target);
  // The base part has been copied by now, so a target that is no control element still goes
  // through that step. Only the fields below need the exact type.
  if (t == nullptr || t == this) return;
  t->m_ullCtrlBits = m_ullCtrlBits;
  t->m_nWndId = m_nWndId;
  t->m_bWndless = m_bWndless;
  t->m_strWindow = m_strWindow;
  t->m_bCreate = m_bCreate;
  t->m_strPxyId = m_strPxyId;
  t->m_bSkin = m_bSkin;
  t->m_strTagName = m_strTagName;
  t->m_dwWindowId = m_dwWindowId;
  t->m_propMap = m_propMap;
  QvsCopyOverrides(m_overrides, &t->m_overrides);
}

std::unique_ptr<CQVSObject> CQVSDrawElementCtrl::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementCtrl>(newObjId, m_pSet, m_strTagName);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementCtrl::HasProp(const wchar_t* name) {
  // Tells whether the name is known, not whether it has been set: the mark bits are not consulted.
  if (Is(name, L"wndid") || Is(name, L"wndless") || Is(name, L"window") || Is(name, L"create") ||
      Is(name, L"skin"))
    return 1;
  return CQVSDrawElement::HasProp(name);
}

int CQVSDrawElementCtrl::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableFlag(this, CtrlTable(), name, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElement::GetPropFlag(name, bits, mask) : code;
}

int CQVSDrawElementCtrl::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, CtrlTable(), name, false);
  return code == kQvsNoRow ? CQVSDrawElementCtrlBase::RemoveProp(name, origin, flags) : code;
}

int CQVSDrawElementCtrl::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, CtrlTable(), name, true);
  return code == kQvsNoRow ? CQVSDrawElementCtrlBase::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElementCtrl::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetText(this, CtrlTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrlBase::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementCtrl::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, CtrlTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrlBase::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementCtrl::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                     DWORD* flags) {
  if (QvsFindProp(kCtrlRows<CQVSDrawElementCtrl>, name) == nullptr)
    return CQVSDrawElementCtrlBase::PutPropText(name, text, origin, flags);
  return WriteCtrl(name, text, nullptr, flags);
}

int CQVSDrawElementCtrl::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                    DWORD* flags) {
  if (QvsFindProp(kCtrlRows<CQVSDrawElementCtrl>, name) == nullptr)
    return CQVSDrawElementCtrlBase::PutPropVar(name, value, origin, flags);
  return WriteCtrl(name, nullptr, value, flags);
}

// Writes one property from var, or from text when var is null, and marks it in m_ullCtrlBits. A
// refused variant returns before the value, the mark or the flags have changed.
int CQVSDrawElementCtrl::WriteCtrl(const wchar_t* name, const wchar_t* text, const VARIANT* var,
                                   DWORD* flags) {
  // Used without a null test: both callers have found the row for this name before they call.
  const QVS_PROPERTY* row = QvsFindProp(kCtrlRows<CQVSDrawElementCtrl>, name);
  const DWORD bit = row->maskLow;
  if (Is(name, L"wndid")) {
    if (var != nullptr) {
      VARIANT number;
      VariantInit(&number);
      // Converts where the system can, so a string variant "12" gives 12. The result is a plain
      // VT_I4 that owns no memory and needs no VariantClear.
      if (FAILED(VariantChangeType(&number, var, 0, VT_I4))) return QVS_E_NOTSUPPORTED;
      m_nWndId = number.lVal;
      m_ullCtrlBits |= bit;
    } else if (QvsIsEmpty(text)) {
      m_nWndId = 0;  // an empty id is no id, and not marked
    } else {
      m_nWndId = QvsLeadingInt(text);
      m_ullCtrlBits |= bit;
    }
  } else if (row->kind == VT_BOOL) {
    int* value = static_cast<int*>(row->member(this));
    if (var != nullptr) {
      // Unlike the id above, nothing is converted: a string variant is refused even if it reads
      // "1". Any number but 0 is stored as 1, and so is VARIANT_TRUE, which is -1.
      if (var->vt != VT_BOOL && var->vt != VT_I4) return QVS_E_NOTSUPPORTED;
      *value = (var->vt == VT_BOOL ? var->boolVal : var->lVal) != 0 ? 1 : 0;
      m_ullCtrlBits |= bit;
    } else {
      *value = QvsParseBool(text) == 1 ? 1 : 0;
      // An empty text writes the value without marking it, and a mark set earlier stays.
      if (!QvsIsEmpty(text)) m_ullCtrlBits |= bit;
    }
  } else {
    const wchar_t* value = var ? VarText(var) : text;
    if (var != nullptr && value == nullptr) return QVS_E_NOTSUPPORTED;
    // A null text empties the string and, unlike the empty texts in the branches above, still
    // marks the property as set.
    static_cast<CQVString*>(row->member(this))->Assign(value ? value : L"");
    m_ullCtrlBits |= bit;
    // With the id back at 0, the next GetWindowObjId searches for the new name.
    if (Is(name, L"window")) m_dwWindowId = 0;
  }
  if (flags) *flags |= 0x10;
  return QVS_OK;
}

// Takes over several fields in one call and sends one notice for them. A field is stored and
// marked only if its bit is in ctlmask: 0x5 writes the text and wndless and leaves the other
// fields alone. SetElmInfo then gets the same info and the same change flags.
int CQVSDrawElementCtrl::SetElmCtlInfo(const QVSELMCTLINFO* info, const wchar_t* origin) {
  if (info == nullptr) return QVS_E_NOTSUPPORTED;
  const DWORD m = info->ctlmask;
  DWORD changed = 0;
  auto apply = [&](DWORD maskBit, ULONGLONG* bits, ULONGLONG bit, auto&& store) {
    if (!(m & maskBit)) return;
    store();
    *bits |= bit;
    changed |= 0x10;
  };
  // The text belongs to the control data, so its mark goes to m_ullInfoBits; the fields after it
  // are marked in m_ullCtrlBits.
  apply(0x1, &m_ullInfoBits, 0x20000, [&] { m_strText.Assign(info->text ? info->text : L""); });
  apply(0x2, &m_ullCtrlBits, 0x2, [&] { m_nWndId = info->wndid; });
  apply(0x4, &m_ullCtrlBits, 0x4, [&] { m_bWndless = info->wndless ? 1 : 0; });
  apply(0x8, &m_ullCtrlBits, 0x8, [&] {
    m_strWindow.Assign(info->window ? info->window : L"");
    m_dwWindowId = 0;
  });
  apply(0x10, &m_ullCtrlBits, 0x10, [&] { m_bCreate = info->create ? 1 : 0; });
  apply(0x20, &m_ullCtrlBits, 0x20, [&] { m_strPxyId.Assign(info->proxy ? info->proxy : L""); });
  apply(0x40, &m_ullCtrlBits, 0x40, [&] { m_bSkin = info->skin ? 1 : 0; });
  const int element = SetElmInfo(info, &changed);
  QVS_PROPCHANGE change{nullptr, nullptr, 0, origin, changed, this, nullptr};
  // Sent whatever the mask held, and only after the fields are stored, so that a listener reading
  // the element finds the new values.
  NotifyChanged(change);
  // 0x7F joins the seven mask bits applied above. One of them is enough for success, even when
  // SetElmInfo returns something other than QVS_OK.
  return (m & 0x7F) != 0 || element == QVS_OK ? QVS_OK : QVS_E_NOTSUPPORTED;
}

CQVString CQVSDrawElementCtrl::GetWindowName() const {
  return m_strWindow.IsEmpty() ? m_strTagName : m_strWindow;
}

DWORD CQVSDrawElementCtrl::GetWindowObjId() {
  // 0 stands for not found yet, so a failed search is not remembered and the next call tries
  // again. A found id is reused until a new window name resets it.
  if (m_dwWindowId != 0 || m_pSet == nullptr) return m_dwWindowId;
  const CQVString name = GetWindowName();
  if (!name.IsEmpty()) m_dwWindowId = m_pSet->FindWindowObjId(name, L'c');
  return m_dwWindowId;
}

// Also accepts the definition found through the tag name, whereas GetFixedWidth and GetFixedHeight
// consult one only when "window" is not empty.
int CQVSDrawElementCtrl::GetWindowSkinSize(bool height, int* size) {
  return WindowDefSize(m_pSet, GetWindowObjId(), height, size);
}

int CQVSDrawElementCtrl::GetFixedWidth(int* width) {
  // The element's own fixed width comes first; the window definition is only the fallback.
  if (CQVSDrawElement::GetFixedWidth(width)) return 1;
  return m_strWindow.IsEmpty() ? 0 : WindowDefSize(m_pSet, GetWindowObjId(), false, width);
}

int CQVSDrawElementCtrl::GetFixedHeight(int* height) {
  if (CQVSDrawElement::GetFixedHeight(height)) return 1;
  return m_strWindow.IsEmpty() ? 0 : WindowDefSize(m_pSet, GetWindowObjId(), true, height);
}

void CQVSDrawElementCtrl::SetMapProp(const wchar_t* name, const wchar_t* value) {
  // A null value is stored as an empty text; it does not remove the entry.
  if (QvsIsEmpty(name)) return;
  SetMapProp(CQVString(name), CQVString(value ? value : L""));
}

void CQVSDrawElementCtrl::SetMapProp(const CQVString& name, const CQVString& value) {
  if (name.IsEmpty()) return;
  // Keeps names unique regardless of case, and the first spelling stays: setting "Color" and then
  // "color" leaves one entry "Color" with the second value.
  for (auto& [key, text] : m_propMap) {
    if (Is(key, name)) {
      text = value;
      return;
    }
  }
  if (m_propMap.empty()) m_propMap.reserve(4);  // a "property" child seldom names more
  m_propMap.emplace_back(name, value);
}

// Null means the name is missing, while an entry without text gives an empty string. The pointer
// refers to the stored text, so use it before the next SetMapProp, which may replace or move that
// text.
const wchar_t* CQVSDrawElementCtrl::GetMapProp(const wchar_t* name) const {
  for (const auto& [key, text] : m_propMap) {
    if (Is(key, name)) return text.GetString();
  }
  return nullptr;
}
