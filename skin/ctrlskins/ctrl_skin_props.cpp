// The control info's properties by name: its table over the control data, the
// names whose writes drop or refresh a cached resolution, and the effective
// value that an unset row takes from the derive parent.
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_values.h"

namespace {

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSCtrl*>(o)->m_ullInfoBits; }

#define QVS_CTRL_ROW(name, low, high, field, kind, change)                                              \
  {                                                                                                     \
    name, 0, low, high, [](CQVSObject* o) -> void* { return &static_cast<CQVSCtrl*>(o)->field; }, kind, \
        change, nullptr, nullptr, nullptr, nullptr, 0                                                   \
  }

// Change indexes into kFlags.
enum : UINT { kNone = 0, kPaint = 1, kLayout = 2, kScroll = 3 };
const DWORD kFlags[] = {0, 0x10, 0x12, 0x1b};

const QVS_PROPERTY kRows[] = {
    QVS_CTRL_ROW(L"type", 0, 0x1, m_strType, VT_BSTR, kLayout),
    QVS_CTRL_ROW(L"derive", 0, 0x2, m_strDerive, VT_BSTR, kLayout),
    QVS_CTRL_ROW(L"clipcolor", 0x1, 0, m_clipColor, QVS_PT_COLOR, kPaint),
    QVS_CTRL_ROW(L"bkcolor", 0x100, 0, m_ctlBkColor, QVS_PT_COLOR, kPaint),
    QVS_CTRL_ROW(L"txtcolor", 0x80000, 0, m_txtColor, QVS_PT_COLOR, kPaint),
    QVS_CTRL_ROW(L"txtbkcolor", 0x100000, 0, m_txtBkColor, QVS_PT_COLOR, kPaint),
    QVS_CTRL_ROW(L"layered", 0x800000, 0, m_bLayered, VT_BOOL, kLayout),
    QVS_CTRL_ROW(L"transparent", 0x800, 0, m_bTransparent, VT_BOOL, kPaint),
    QVS_CTRL_ROW(L"txtbktransparent", 0x200000, 0, m_bTxtBkTransparent, VT_BOOL, kPaint),
    QVS_CTRL_ROW(L"width", 0x2, 0, m_ctlWidth, QVS_PT_HSIZE, kLayout),
    QVS_CTRL_ROW(L"height", 0x4, 0, m_ctlHeight, QVS_PT_VSIZE, kLayout),
    QVS_CTRL_ROW(L"hit", 0x200, 0, m_nCtlHit, QVS_PT_HITTEST, kNone),
    QVS_CTRL_ROW(L"command", 0x8000, 0, m_strCtlCommand, VT_BSTR, kNone),
    QVS_CTRL_ROW(L"font", 0x10000, 0, m_strFont, VT_BSTR, kPaint),
    QVS_CTRL_ROW(L"text", 0x20000, 0, m_strText, VT_BSTR, kPaint),
    QVS_CTRL_ROW(L"cursor", 0x1000, 0, m_strCtlCursor, VT_BSTR, kNone),
    QVS_CTRL_ROW(L"tooltips", 0x400, 0, m_strTooltips, VT_BSTR, kNone),
    QVS_CTRL_ROW(L"ncleft", 0x10, 0, m_ncLeft, QVS_PT_HSIZE, kLayout),
    QVS_CTRL_ROW(L"ncright", 0x40, 0, m_ncRight, QVS_PT_HSIZE, kLayout),
    QVS_CTRL_ROW(L"nctop", 0x20, 0, m_ncTop, QVS_PT_VSIZE, kLayout),
    QVS_CTRL_ROW(L"ncbottom", 0x80, 0, m_ncBottom, QVS_PT_VSIZE, kLayout),
    QVS_CTRL_ROW(L"scrollbar", 0x2000, 0, m_strScrollbar, VT_BSTR, kLayout),
    QVS_CTRL_ROW(L"headerctrl", 0x4000, 0, m_strHeaderCtrl, VT_BSTR, kLayout),
    QVS_CTRL_ROW(L"delaydraw", 0x40000, 0, m_bDelayDraw, VT_BOOL, kNone),
    QVS_CTRL_ROW(L"borderleft", 0x1000000, 0, m_borderLeft, QVS_PT_HSIZE, kLayout),
    QVS_CTRL_ROW(L"borderright", 0x2000000, 0, m_borderRight, QVS_PT_HSIZE, kLayout),
    QVS_CTRL_ROW(L"bordertop", 0x4000000, 0, m_borderTop, QVS_PT_VSIZE, kLayout),
    QVS_CTRL_ROW(L"borderbottom", 0x8000000, 0, m_borderBottom, QVS_PT_VSIZE, kLayout),
    QVS_CTRL_ROW(L"keepclient", 0x400000, 0, m_bKeepClient, VT_BOOL, kLayout),
    QVS_CTRL_ROW(L"layout", 0x10000000, 0, m_nLayout, VT_I4, kLayout),
    QVS_CTRL_ROW(L"scrollmode", 0, 0x4, m_nScrollMode, VT_I4, kScroll),
    QVS_CTRL_ROW(L"hscroll", 0x20000000, 0, m_bHScroll, VT_BOOL, kLayout),
    QVS_CTRL_ROW(L"vscroll", 0x40000000, 0, m_bVScroll, VT_BOOL, kLayout),
    QVS_CTRL_ROW(L"enablehscroll", 0, 0x10, m_bEnableHScroll, VT_BOOL, kLayout),
    QVS_CTRL_ROW(L"enablevscroll", 0, 0x20, m_bEnableVScroll, VT_BOOL, kLayout),
    QVS_CTRL_ROW(L"colorstyle", 0, 0x40, m_nCtlColorStyle, QVS_PT_COLORSTYLE, kPaint),
    QVS_CTRL_ROW(L"onload", 0x80000000u, 0, m_strOnLoad, VT_BSTR, kNone),
    QVS_CTRL_ROW(L"disablecommandnotify", 0, 0x80, m_bDisableCommandNotify, VT_BOOL, kNone),
    QVS_PROP_END,
};
#undef QVS_CTRL_ROW

const QvsPropTable& Table() {
  static const QvsPropTable table{kRows, InfoBits, kFlags};
  return table;
}

// Screen-scaled sizes have no shared reader: the caller's value stays.
bool IsScaledSize(const QVS_PROPERTY* row) { return row->kind == QVS_PT_HSIZE || row->kind == QVS_PT_VSIZE; }

// The text a write gives: a VARIANT's text (empty unless a BSTR), else the
// plain text; null when nothing is given.
const wchar_t* GivenText(const wchar_t* text, const VARIANT* var, bool isVar) {
  if (!isVar) return text;
  if (var == nullptr) return nullptr;
  return var->vt == VT_BSTR && var->bstrVal != nullptr ? var->bstrVal : L"";
}

}  // namespace

int CQVSCtrl::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, Table(), name, false);
  if (code == kQvsNoRow) return CQVSObject::RemoveProp(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSCtrl::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, Table(), name, true);
  if (code == kQvsNoRow) return CQVSObject::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSCtrl::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(kRows, name);
  if (row == nullptr) return CQVSObject::GetPropText(name, out, bits, mask);
  if (IsScaledSize(row)) return QvsTableFlag(this, Table(), name, bits, mask);
  return QvsTableGetText(this, Table(), name, out, bits, mask);
}

int CQVSCtrl::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(kRows, name);
  if (row == nullptr) return CQVSObject::GetPropVar(name, out, bits, mask);
  if (IsScaledSize(row)) return QvsTableFlag(this, Table(), name, bits, mask);
  return QvsTableGetVar(this, Table(), name, out, bits, mask);
}

CQVSObject* CQVSCtrl::FindDeriveParent() const {
  if (m_pSet == nullptr) return nullptr;
  CQVSObject* parent = m_pSet->FindWindowObj(m_strDerive, static_cast<wchar_t>(m_nType));
  if (parent == nullptr) parent = m_pSet->FindWindowObj(m_strDerive, L'-');
  return parent;
}

int CQVSCtrl::QueryTableText(const QvsPropTable& table, const wchar_t* name, CQVString* out, ULONGLONG** bits,
                             ULONGLONG* mask) {
  if (QvsTableFlag(this, table, name, bits, mask) == kQvsNoRow) return kQvsNoRow;
  if (m_strDerive.IsEmpty() || QvsTableIsSet(this, table, name))
    return GetPropText(name, out, nullptr, nullptr);
  // One level only: the parent answers with its own value, set or default.
  CQVSObject* parent = FindDeriveParent();
  return parent ? parent->GetPropText(name, out, nullptr, nullptr) : QVS_E_NOTFOUND;
}

int CQVSCtrl::QueryTableVar(const QvsPropTable& table, const wchar_t* name, VARIANT* out, ULONGLONG** bits,
                            ULONGLONG* mask) {
  if (QvsTableFlag(this, table, name, bits, mask) == kQvsNoRow) return kQvsNoRow;
  if (m_strDerive.IsEmpty() || QvsTableIsSet(this, table, name))
    return GetPropVar(name, out, nullptr, nullptr);
  CQVSObject* parent = FindDeriveParent();
  return parent ? parent->GetPropVar(name, out, nullptr, nullptr) : QVS_E_NOTFOUND;
}

int CQVSCtrl::QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableText(Table(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSObject::GetPropText(name, out, bits, mask) : code;
}

int CQVSCtrl::QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableVar(Table(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSObject::GetPropVar(name, out, bits, mask) : code;
}

int CQVSCtrl::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  if (QvsFindProp(kRows, name) == nullptr) return CQVSObject::PutPropText(name, text, origin, flags);
  return Write(name, text, nullptr, false, flags);
}

int CQVSCtrl::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  if (QvsFindProp(kRows, name) == nullptr) return CQVSObject::PutPropVar(name, value, origin, flags);
  return Write(name, nullptr, value, true, flags);
}

int CQVSCtrl::Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, bool isVar, DWORD* flags) {
  const wchar_t* given = GivenText(text, var, isVar);
  // Names whose writes also drop (or, for the cursor, refresh) a cached resolution.
  auto store = [&](CQVString* field, ULONGLONG bit) {
    if (given == nullptr) return;
    field->Assign(given);
    m_ullInfoBits |= bit;
  };
  if (Is(name, L"command")) {
    store(&m_strCtlCommand, 0x8000);
    m_dwCtlCmdId = 0;
    return QVS_OK;
  }
  if (Is(name, L"font")) {
    store(&m_strFont, 0x10000);
    m_dwFontId = 0;
    if (flags) *flags |= 0x10;
    return QVS_OK;
  }
  if (Is(name, L"cursor")) {
    store(&m_strCtlCursor, 0x1000);
    m_dwCtlCursorId = given != nullptr && m_pSet != nullptr ? m_pSet->FindCursorId(given) : 0;
    m_nSysCursor = -1;
    return QVS_OK;
  }
  if (Is(name, L"scrollbar") || Is(name, L"headerctrl")) {
    const bool scrollbar = Is(name, L"scrollbar");
    store(scrollbar ? &m_strScrollbar : &m_strHeaderCtrl, scrollbar ? 0x2000 : 0x4000);
    (scrollbar ? m_dwScrollbarId : m_dwHeaderCtrlId) = 0;
    if (flags) *flags |= 0x12;
    return QVS_OK;
  }
  if (isVar) return var ? QvsTablePutVar(this, Table(), name, var, flags) : QVS_OK;
  return QvsTablePutText(this, Table(), name, text, flags);
}
