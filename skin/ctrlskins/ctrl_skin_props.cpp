// The control info's properties by name: its table over the control data, the
// names whose writes drop or refresh a cached resolution, and the effective
// value that an unset row takes from the derive parent.
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_values.h"

namespace {

// Ignores case and accepts a null name, which matches nothing.
bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

// A static_cast is enough here because this table is used only with CQVSCtrl objects.
ULONGLONG* InfoBits(CQVSObject* o) { return &static_cast<CQVSCtrl*>(o)->m_ullInfoBits; }

// The change flags of the list's change indexes: none, repaint, re-layout, scroll mode.
const DWORD kFlags[] = {0, 0x10, 0x12, 0x1b};

// Expands the complete shared list for CQVSCtrl, so this table also has the five rows that the
// data's own table for control elements leaves out.
QVS_PROP_ROWS(kRowsOf, QVS_CTRL_DATA_PROPS)
constexpr const QVS_PROPERTY* kRows = kRowsOf<CQVSCtrl>;

const QvsPropTable& Table() {
  static const QvsPropTable table{kRows, InfoBits, kFlags};
  return table;
}

// Screen-scaled sizes have no shared reader: the caller's value stays.
bool IsScaledSize(const QVS_PROPERTY* row) { return row->kind == QVS_PT_HSIZE || row->kind == QVS_PT_VSIZE; }

// The text a write gives: a VARIANT's text (empty unless a BSTR), else the
// plain text; null when nothing is given.
const wchar_t* GivenText(const wchar_t* text, const VARIANT* var, bool isVar) {
  // A VARIANT of another type counts as given but empty: a VT_I4 written to "font" stores an empty
  // text. Only a null pointer means that nothing was given.
  if (!isVar) return text;
  if (var == nullptr) return nullptr;
  return var->vt == VT_BSTR && var->bstrVal != nullptr ? var->bstrVal : L"";
}

}  // namespace

int CQVSCtrl::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, Table(), name, false);
  if (code == kQvsNoRow) return CQVSObject::RemoveProp(name, origin, flags);
  // Changing only the mark reports no repaint or re-layout, so the flags are overwritten with 0;
  // Write adds to them instead.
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
  // For a scaled size only the row's bit information is reported, and out is left untouched.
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
  // The object's type number serves as the kind character of the lookup. The second attempt uses
  // '-', whose code is 45, the same as kQvsTypeOtherCtrl, so a control of a specific kind can also
  // derive from a plain control info.
  CQVSObject* parent = m_pSet->FindWindowObj(m_strDerive, static_cast<wchar_t>(m_nType));
  if (parent == nullptr) parent = m_pSet->FindWindowObj(m_strDerive, L'-');
  return parent;
}

int CQVSCtrl::QueryTableText(const QvsPropTable& table, const wchar_t* name, CQVString* out, ULONGLONG** bits,
                             ULONGLONG* mask) {
  // This call fills bits and mask from this object's own row. The value reads below pass null for
  // both, so the caller learns whether the property is set here even when the value comes from the
  // parent. With "font" unset and a derive name given, the text is the parent's but the bits are
  // this info's.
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
  // Follows the same rule as QueryTableText: a set row or an empty derive name means the own
  // value, and a derive name that finds no parent gives QVS_E_NOTFOUND.
  if (m_strDerive.IsEmpty() || QvsTableIsSet(this, table, name))
    return GetPropVar(name, out, nullptr, nullptr);
  CQVSObject* parent = FindDeriveParent();
  return parent ? parent->GetPropVar(name, out, nullptr, nullptr) : QVS_E_NOTFOUND;
}

int CQVSCtrl::QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableText(Table(), name, out, bits, mask);
  // Names outside the table are answered by the base class directly, without asking the derive
  // parent.
  return code == kQvsNoRow ? CQVSObject::GetPropText(name, out, bits, mask) : code;
}

int CQVSCtrl::QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueryTableVar(Table(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSObject::GetPropVar(name, out, bits, mask) : code;
}

int CQVSCtrl::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  // The table is checked first because Write handles only names that have a row; the rest belong
  // to the base class.
  if (QvsFindProp(kRows, name) == nullptr) return CQVSObject::PutPropText(name, text, origin, flags);
  return Write(name, text, nullptr, false, flags);
}

int CQVSCtrl::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  if (QvsFindProp(kRows, name) == nullptr) return CQVSObject::PutPropVar(name, value, origin, flags);
  return Write(name, nullptr, value, true, flags);
}

// Handles the names with a cached resolution itself and passes the others to the generic table
// writers. A cached id must not outlive its name, or the control would go on using the old
// resource.
int CQVSCtrl::Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, bool isVar, DWORD* flags) {
  const wchar_t* given = GivenText(text, var, isVar);
  // Names whose writes also drop (or, for the cursor, refresh) a cached resolution.
  auto store = [&](CQVString* field, ULONGLONG bit) {
    // Null leaves both the field and its bit alone, though the callers below still reset the
    // cached id. An empty text is stored and marked as set, so it hides the derive parent's value.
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
    // The flag is added with OR, so flags the caller has already gathered survive.
    if (flags) *flags |= 0x10;
    return QVS_OK;
  }
  if (Is(name, L"cursor")) {
    store(&m_strCtlCursor, 0x1000);
    // Unlike the other names, the cursor is looked up at once; without a set or a given text the
    // id becomes 0. The system cursor index is left for later resolution.
    m_dwCtlCursorId = given != nullptr && m_pSet != nullptr ? m_pSet->FindCursorId(given) : 0;
    m_nSysCursor = -1;
    return QVS_OK;
  }
  if (Is(name, L"scrollbar") || Is(name, L"headerctrl")) {
    const bool scrollbar = Is(name, L"scrollbar");
    // The literals are the bits of the two rows, 13 for "scrollbar" and 14 for "headerctrl", and
    // must change with the list.
    store(scrollbar ? &m_strScrollbar : &m_strHeaderCtrl, scrollbar ? 0x2000 : 0x4000);
    (scrollbar ? m_dwScrollbarId : m_dwHeaderCtrlId) = 0;
    if (flags) *flags |= 0x12;
    return QVS_OK;
  }
  // A null VARIANT changes nothing and still counts as success.
  if (isVar) return var ? QvsTablePutVar(this, Table(), name, var, flags) : QVS_OK;
  return QvsTablePutText(this, Table(), name, text, flags);
}
