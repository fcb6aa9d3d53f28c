// The kinds' table-driven accessors: own rows, then the base class.
#include "skin/ctrlskins/kind_props.h"

namespace {

// Tells the rows that have no shared reader, horizontal or vertical, from those the table
// functions can read into a text or a VARIANT.
bool IsScaledSize(const QVS_PROPERTY* row) { return row->kind == QVS_PT_HSIZE || row->kind == QVS_PT_VSIZE; }

}  // namespace

// Finds the row first, so that an unknown name returns kQvsNoRow and the caller can go on to its
// base class. For "itemwidth" of a header only bits and mask are filled and out keeps what it
// held, while "itemtemplate" is read as text.
int QvsKindGetText(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, CQVString* out,
                   ULONGLONG** bits, ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  if (IsScaledSize(row)) return QvsTableFlag(object, table, name, bits, mask);
  return QvsTableGetText(object, table, name, out, bits, mask);
}

// Takes the same path as QvsKindGetText. Since a scaled size leaves the VARIANT untouched, the
// caller has to initialise it before the call and must not take a found row as proof that a value
// was written.
int QvsKindGetVar(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, VARIANT* out,
                  ULONGLONG** bits, ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  if (IsScaledSize(row)) return QvsTableFlag(object, table, name, bits, mask);
  return QvsTableGetVar(object, table, name, out, bits, mask);
}

// KindTable() is still pure virtual while this constructor runs, so no table access by name may be
// made from here.
CQVSKindInfo::CQVSKindInfo(UINT type, DWORD objId, CQVSSet* set, const CQVString& typeName)
    : CQVSCtrl(type, objId, set) {
  m_strType = typeName;
}

// Clears the row's mark through the table. The base control is asked only on kQvsNoRow; every
// other code, whatever it means, ends the search, so a kind's row hides a base property of the
// same name.
int CQVSKindInfo::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, KindTable(), name, false);
  if (code == kQvsNoRow) return CQVSCtrl::RemoveProp(name, origin, flags);
  // The table call takes no flags argument, so a kind row reports 0 here. The pointer may be null.
  if (flags) *flags = 0;
  return code;
}

// The counterpart of RemoveProp: the last argument, true, sets the mark instead of clearing it,
// and no value is passed along.
int CQVSKindInfo::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, KindTable(), name, true);
  if (code == kQvsNoRow) return CQVSCtrl::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

// The same out-parameters go to both steps, so bits and mask come from whichever class knows the
// name.
int CQVSKindInfo::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetText(this, KindTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSCtrl::GetPropText(name, out, bits, mask) : code;
}

int CQVSKindInfo::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetVar(this, KindTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSCtrl::GetPropVar(name, out, bits, mask) : code;
}

int CQVSKindInfo::QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  // A kind that says no to QueriesKindRows() is treated as if the name had no row, which sends
  // every query to the base control by the same return below.
  const int code = QueriesKindRows() ? QueryTableText(KindTable(), name, out, bits, mask) : kQvsNoRow;
  return code == kQvsNoRow ? CQVSCtrl::QueryPropText(name, out, bits, mask) : code;
}

int CQVSKindInfo::QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QueriesKindRows() ? QueryTableVar(KindTable(), name, out, bits, mask) : kQvsNoRow;
  return code == kQvsNoRow ? CQVSCtrl::QueryPropVar(name, out, bits, mask) : code;
}

// The origin is not used for a kind's own row and reaches only the base control. Here flags is
// handed to the table writer, whereas RemoveProp and MarkPropSet zero it themselves.
int CQVSKindInfo::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTablePutText(this, KindTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSCtrl::PutPropText(name, text, origin, flags) : code;
}

int CQVSKindInfo::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  // A null value never reaches the table, even if the name is one of the kind's rows; the base
  // control decides the result.
  if (value == nullptr) return CQVSCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, KindTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSCtrl::PutPropVar(name, value, origin, flags) : code;
}

CQVSKindElement::CQVSKindElement(UINT type, DWORD objId, CQVSSet* set, const CQVString& tagName)
    : CQVSDrawElementCtrl(type, objId, set, tagName) {}

int CQVSKindElement::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // The kind's rows come first, whatever MarksCtrlElementRows() says; that switch matters only for
  // names the table does not have.
  int code = QvsTableMark(this, KindTable(), name, false);
  if (code == kQvsNoRow) {
    // The false branch names CQVSDrawElementCtrlBase explicitly to step over CQVSDrawElementCtrl,
    // so the rows the control element handles itself are not tried.
    return MarksCtrlElementRows() ? CQVSDrawElementCtrl::RemoveProp(name, origin, flags)
                                  : CQVSDrawElementCtrlBase::RemoveProp(name, origin, flags);
  }
  if (flags) *flags = 0;
  return code;
}

// Has to choose the base class in the same way as RemoveProp, or a name could be marked by one
// class and cleared by another.
int CQVSKindElement::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  int code = QvsTableMark(this, KindTable(), name, true);
  if (code == kQvsNoRow) {
    return MarksCtrlElementRows() ? CQVSDrawElementCtrl::MarkPropSet(name, origin, flags)
                                  : CQVSDrawElementCtrlBase::MarkPropSet(name, origin, flags);
  }
  if (flags) *flags = 0;
  return code;
}

// Reading has no such switch: a name without a kind row goes to CQVSDrawElementCtrl in every kind.
// The same holds for the other get and put methods below.
int CQVSKindElement::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetText(this, KindTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropText(name, out, bits, mask) : code;
}

int CQVSKindElement::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsKindGetVar(this, KindTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropVar(name, out, bits, mask) : code;
}

int CQVSKindElement::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                 DWORD* flags) {
  const int code = QvsTablePutText(this, KindTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::PutPropText(name, text, origin, flags) : code;
}

int CQVSKindElement::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                DWORD* flags) {
  // As in CQVSKindInfo, null skips the kind's table and goes to the base class with the name and
  // origin unchanged.
  if (value == nullptr) return CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, KindTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags) : code;
}
