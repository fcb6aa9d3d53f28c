// The combo box control element: a combo box placed in an element tree, whose
// tag and default control info follow its combo type.
#include <memory>

#include "skin/ctrlskins/combobox_skin.h"
#include "skin/ctrlskins/shared_text.h"

namespace {

// Only the drop-down list type has a tag of its own; every other combo type shares the plain
// "combobox" text.
const CQVString& TagOf(int comboType) {
  return comboType == QVS_COMBO_DROPDOWNLIST ? QvsSharedText<L"comboboxdropdown">()
                                             : QvsSharedText<L"combobox">();
}

}  // namespace

CQVSDrawElementCombobox::CQVSDrawElementCombobox(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeComboboxElm, objId, set, QvsSharedText<L"combobox">()) {
  // Scrolling starts disabled here, against the default of 1 in CQVSCtrlInfoData. These
  // assignments set no bits in m_ullInfoBits, so a copy that goes by the set-bits does not carry
  // the zeros on their account.
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

void CQVSDrawElementCombobox::UpdateTagName() { m_strTagName = TagOf(m_nComboType); }

CQVString CQVSDrawElementCombobox::GetWindowName() const {
  return m_strWindow.IsEmpty() ? TagOf(m_nComboType) : m_strWindow;
}

int CQVSDrawElementCombobox::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                         DWORD* flags) {
  const int code = CQVSKindElement::PutPropText(name, text, origin, flags);
  // The write may have changed the combo type, so the tag is derived again whatever code the base
  // returned.
  UpdateTagName();
  return code;
}

int CQVSDrawElementCombobox::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                        DWORD* flags) {
  const int code = CQVSKindElement::PutPropVar(name, value, origin, flags);
  UpdateTagName();
  return code;
}

void CQVSDrawElementCombobox::CopyTo(CQVSObject* target) {
  auto* combo = dynamic_cast<CQVSDrawElementCombobox*>(target);
  if (combo == nullptr || combo == this) return;
  // Each base copies its own share, and the tag comes last because it is derived from the combo
  // type the target then holds.
  CQVSDrawElementCtrl::CopyTo(combo);
  CQVSComboboxInfoData::CopyTo(combo);
  combo->UpdateTagName();
}

std::unique_ptr<CQVSObject> CQVSDrawElementCombobox::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementCombobox>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
