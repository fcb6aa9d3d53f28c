// The edit control element: an edit placed in an element tree.
#include <memory>

#include "skin/ctrlskins/edit_skin.h"
#include "skin/ctrlskins/shared_text.h"

// Gives an element tree its edit control, joining the control element's base data with the shared
// edit data. Copies and clones carry both parts. Writes by name go to the base first and then
// clear the cached prompt font id if "promptfont" was written.
CQVSDrawElementEditCtrl::CQVSDrawElementEditCtrl(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeEditElm, objId, set, QvsSharedText<L"edit">()) {}

// A control element of another kind still receives the base part; only an edit element gets the
// edit data too.
void CQVSDrawElementEditCtrl::CopyTo(CQVSObject* target) {
  auto* ctrl = dynamic_cast<CQVSDrawElementCtrl*>(target);
  if (ctrl == nullptr || ctrl == this) return;
  CQVSDrawElementCtrl::CopyTo(ctrl);
  if (auto* edit = dynamic_cast<CQVSDrawElementEditCtrl*>(ctrl)) CQVSEditInfoData::CopyTo(edit);
}

std::unique_ptr<CQVSObject> CQVSDrawElementEditCtrl::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementEditCtrl>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementEditCtrl::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                         DWORD* flags) {
  const int code = CQVSKindElement::PutPropText(name, text, origin, flags);
  // CQVSEdit::CopyInfoDataTo hands the id on together with the name, so a stale id here would
  // reach the info as well.
  if (code == QVS_OK) PropWritten(name);
  return code;
}

int CQVSDrawElementEditCtrl::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                        DWORD* flags) {
  const int code = CQVSKindElement::PutPropVar(name, value, origin, flags);
  if (code == QVS_OK && value != nullptr) PropWritten(name);
  return code;
}
