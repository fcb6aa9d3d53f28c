// The dialog control info, its sizes by name and its root.
#include "skin/ctrlskins/dialog_skin.h"

#include <cwchar>
#include <memory>

#include "skin/ctrlskins/shared_text.h"
#include "skin/model/skin_props.h"

// Keeps a dialog's size values beside the base control data and answers reads of them by name.
// Both read methods go through FindSize, which yields the field and its bit; a name it doesn't
// know goes on to CQVSCtrl. Cloning builds a new info of the same type number and fills it through
// CopyTo.
CQVSDialog::CQVSDialog(DWORD objId, CQVSSet* set) : CQVSDialog(kQvsTypeDialog, objId, set) {}

CQVSDialog::CQVSDialog(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"dialog">();
}

// A target that is null or no dialog gets nothing, not even the base control's part. The bits are
// overwritten along with the sizes, so marks the target had before are lost.
void CQVSDialog::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSDialog*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullDialogBits = m_ullDialogBits;
  info->m_captionHeight = m_captionHeight;
  info->m_minWidth = m_minWidth;
  info->m_maxWidth = m_maxWidth;
  info->m_minHeight = m_minHeight;
  info->m_maxHeight = m_maxHeight;
  info->m_clientStartY = m_clientStartY;
}

std::unique_ptr<CQVSObject> CQVSDialog::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDialog>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// Matches without regard to case and returns a pointer into this object, valid only as long as the
// object lives. The bit is written only on a match, so it must not be null.
CQVSSizeValue* CQVSDialog::FindSize(const wchar_t* name, ULONGLONG* bit) {
  struct Row {
    const wchar_t* name;
    CQVSSizeValue* size;
    ULONGLONG bit;
  } const rows[] = {
      {L"captionheight", &m_captionHeight, 0x1}, {L"clientstarty", &m_clientStartY, 0x2},
      {L"minwidth", &m_minWidth, 0x10},          {L"minheight", &m_minHeight, 0x40},
      {L"maxwidth", &m_maxWidth, 0x20},          {L"maxheight", &m_maxHeight, 0x80},
  };
  if (name == nullptr) return nullptr;
  for (const Row& row : rows) {
    if (wcscasecmp(name, row.name) == 0) {
      *bit = row.bit;
      return row.size;
    }
  }
  return nullptr;
}

// For "MinWidth" with m_value 300 this gives the text "300", the address of m_ullDialogBits and
// the mask 0x10. Each out pointer may be null here.
int CQVSDialog::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  ULONGLONG bit = 0;
  const CQVSSizeValue* size = FindSize(name, &bit);
  if (size == nullptr) return CQVSCtrl::GetPropText(name, out, bits, mask);
  if (out) out->Format(L"%ld", static_cast<LONG>(size->m_value));
  if (bits) *bits = &m_ullDialogBits;
  if (mask) *mask = bit;
  return QVS_OK;
}

int CQVSDialog::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  ULONGLONG bit = 0;
  const CQVSSizeValue* size = FindSize(name, &bit);
  if (size == nullptr) return CQVSCtrl::GetPropVar(name, out, bits, mask);
  QvsVarInt(out, size->m_value);
  if (bits) *bits = &m_ullDialogBits;
  if (mask) *mask = bit;
  return QVS_OK;
}

CQVSDialogRoot::CQVSDialogRoot(DWORD objId, CQVSSet* set) : CQVSDialog(kQvsTypeDialogRoot, objId, set) {
  static const CQVString kId(L"Dialog");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
