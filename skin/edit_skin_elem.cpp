// The edit control element: an edit placed in an element tree.
#include <new>

#include "skin/edit_skin.h"

// The tag name "edit" also serves as the window name: GetWindowName falls back to it while the
// element's "window" property is empty.
CQVSDrawElementEditCtrl::CQVSDrawElementEditCtrl(DWORD objId, CQVSSet* set)
    : CQVSDrawElementCtrl(kQvsTypeEditElm, objId, set, L"edit") {}

void CQVSDrawElementEditCtrl::CopyTo(CQVSObject* target) {
  auto* ctrl = dynamic_cast<CQVSDrawElementCtrl*>(target);
  // Nothing is copied when the target is no control element or is this one. A control element of
  // another kind still receives the control fields; only an edit gets the edit data as well.
  if (ctrl == nullptr || ctrl == this) return;
  CQVSDrawElementCtrl::CopyTo(ctrl);
  if (auto* edit = dynamic_cast<CQVSDrawElementEditCtrl*>(ctrl)) CQVSEditInfoData::CopyTo(edit);
}

CQVSObject* CQVSDrawElementEditCtrl::Clone(DWORD newObjId) {
  auto* clone = new (std::nothrow) CQVSDrawElementEditCtrl(newObjId, m_pSet);
  if (clone != nullptr) CopyTo(clone);
  return clone;
}

int CQVSDrawElementEditCtrl::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // The edit table is asked first. kQvsNoRow means it has no such name and the base class takes
  // over; other codes, failures included, end the search here.
  const int code = QvsTableMark(this, EditTable(), name, false);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::RemoveProp(name, origin, flags);
  // For a name found in the edit table the flags are overwritten with 0, not added to, so bits the
  // caller had gathered in them are gone.
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementEditCtrl::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, EditTable(), name, true);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementEditCtrl::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                         ULONGLONG* mask) {
  const int code = QvsTableGetText(this, EditTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementEditCtrl::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits,
                                        ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, EditTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementEditCtrl::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                         DWORD* flags) {
  const int code = QvsTablePutText(this, EditTable(), name, text, flags);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::PutPropText(name, text, origin, flags);
  // Called only after the edit table accepted the value. Names passed on to the base class have
  // returned already.
  if (code == QVS_S_OK) PropWritten(name);
  return code;
}

int CQVSDrawElementEditCtrl::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                        DWORD* flags) {
  // A null value goes to the base class before the edit table is asked, even when the name is an
  // edit property.
  if (value == nullptr) return CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, EditTable(), name, value, flags);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags);
  if (code == QVS_S_OK) PropWritten(name);
  return code;
}
