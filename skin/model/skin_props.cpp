/*
 * Reads, writes and marks properties by looking up a name in a class's table of rows. The row
 * found supplies the member's address, its value kind, its set-bit mask and optional hooks, and
 * these choose the reader or writer that does the conversion. An unknown name gives kQvsNoRow with
 * nothing touched, which lets the calling class ask its base. The VARIANT helpers at the end
 * replace an output's content.
 */
#include "skin/model/skin_props.h"

#include <cwchar>

#include "skin/model/skin_object.h"
#include "skin/toolkit/skin_log.h"

const QVS_PROPERTY* QvsFindProp(const QVS_PROPERTY* rows, const wchar_t* name) {
  if (rows == nullptr || name == nullptr) return nullptr;
  // The walk ends at the row with a null name, so each table needs QVS_PROP_END last. The first
  // match wins.
  for (const QVS_PROPERTY* row = rows; row->name != nullptr; ++row) {
    if (wcscasecmp(row->name, name) == 0) return row;
  }
  return nullptr;
}

namespace {

void Locate(CQVSObject* object, const QvsPropTable& table, const QVS_PROPERTY* row, ULONGLONG** bits,
            ULONGLONG* mask) {
  // The mask joins two halves: maskLow 0x4 with maskHigh 0x1 gives 0x100000004.
  if (bits) *bits = table.bits(object);
  if (mask) *mask = QvsRowMask(row);
}

}  // namespace

int QvsTableGetText(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, CQVString* out,
                    ULONGLONG** bits, ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  Locate(object, table, row, bits, mask);
  // Stands in for a null out, so hooks and readers always get a real target.
  CQVString ignored;
  CQVString* target = out ? out : &ignored;
  void* member = row->member(object);
  if (row->getText) return row->getText(object, row->kind, member, target);
  if (row->kind > 0x1001F) return GetSpecicalMemberProp2(object, row->kind, member, target);
  return QvsGetMemberProp(object, row->kind, member, target);
}

int QvsTableGetVar(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, VARIANT* out,
                   ULONGLONG** bits, ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  Locate(object, table, row, bits, mask);
  VARIANT ignored;
  // Needed before a reader may clear or fill it. An out given by the caller must be initialised
  // likewise.
  VariantInit(&ignored);
  VARIANT* target = out ? out : &ignored;
  void* member = row->member(object);
  int code;
  if (row->getVar)
    code = row->getVar(object, row->kind, member, target);
  else if (row->kind > 0x1001F)
    code = GetSpecicalMemberProp1(object, row->kind, member, target);
  else
    code = QvsGetMemberProp(object, row->kind, member, target);
  VariantClear(&ignored);
  return code;
}

namespace {

int Report(const QvsPropTable& table, const QVS_PROPERTY* row, int code, DWORD* flags) {
  // Only a successful write adds flags. changeIndex is not checked, so it must lie within the
  // class's changeFlags.
  if (code == QVS_OK && flags && table.changeFlags) *flags |= table.changeFlags[row->changeIndex];
  return code;
}

// A row's writer for either value form: its own hook, the special kinds'
// writer, else the shared one.
template <class Value, class Hook>
int PutRow(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, Value value,
           Hook QVS_PROPERTY::*hook, Hook special, DWORD* flags) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  // Comes before the write, so the object is told even if the value is then refused. SetProp tells
  // it once more on success.
  object->OnPropWritten();
  void* member = row->member(object);
  ULONGLONG* bits = table.bits(object);
  int code;
  // hook is a pointer to a QVS_PROPERTY field, which lets one template serve both putText and
  // putVar.
  if (row->*hook)
    code = (row->*hook)(object, row->kind, member, value, bits, row->maskLow, row->maskHigh);
  else if (row->kind >= QVS_PT_SPECIAL)
    code = special(object, row->kind, member, value, bits, row->maskLow, row->maskHigh);
  else
    code = QvsSetMemberProp(object->GetSet(), object, row->kind, member, value, bits, row->maskLow,
                            row->maskHigh);
  return Report(table, row, code, flags);
}

}  // namespace

int QvsTablePutText(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, const wchar_t* text,
                    DWORD* flags) {
  return PutRow(object, table, name, text, &QVS_PROPERTY::putText, &SetSpecicalMemberProp2, flags);
}

int QvsTablePutVar(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, const VARIANT* value,
                   DWORD* flags) {
  return PutRow(object, table, name, value, &QVS_PROPERTY::putVar, &SetSpecicalMemberProp1, flags);
}

// Changes only the set-bit; the stored value stays as it is in both directions.
int QvsTableMark(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, bool set) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  object->OnPropWritten();
  ULONGLONG* bits = table.bits(object);
  if (set)
    *bits |= QvsRowMask(row);
  else
    *bits &= ~QvsRowMask(row);
  return QVS_OK;
}

int QvsTableFlag(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, ULONGLONG** bits,
                 ULONGLONG* mask) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  if (row == nullptr) return kQvsNoRow;
  Locate(object, table, row, bits, mask);
  return QVS_OK;
}

// An unknown name counts as not set.
bool QvsTableIsSet(CQVSObject* object, const QvsPropTable& table, const wchar_t* name) {
  const QVS_PROPERTY* row = QvsFindProp(table.rows, name);
  return row != nullptr && (*table.bits(object) & QvsRowMask(row)) != 0;
}

void QvsVarInt(VARIANT* out, LONG value) {
  if (out == nullptr) return;
  VariantClear(out);
  out->vt = VT_I4;
  out->lVal = value;
}

void QvsVarText(VARIANT* out, const wchar_t* text) {
  if (out == nullptr) return;
  // Releases what out held, so out must already be a valid VARIANT. The new string then belongs to
  // it and is freed by VariantClear.
  VariantClear(out);
  out->vt = VT_BSTR;
  out->bstrVal = SysAllocString(text ? text : L"");
}

void QvsVarBool(VARIANT* out, int value) {
  if (out == nullptr) return;
  VariantClear(out);
  out->vt = VT_BOOL;
  out->boolVal = static_cast<VARIANT_BOOL>(value);
}

int QvsKindNotSupported(const wchar_t* function, UINT kind) {
  // The logged line number is this helper's own, so the function name is what identifies the
  // caller.
  CQVMlog::Write(g_pQVMlog, L'E', nullptr, function, __LINE__, L"not support prop type=%d\n",
                 static_cast<int>(kind));
  return QVS_E_NOTSUPPORTED;
}
