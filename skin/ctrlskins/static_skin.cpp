// The static control info with its one row, and its root.
#include "skin/ctrlskins/static_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

namespace {

// Builds, copies and clones the control info that names a static control's text element, and gives
// the generic property code a table to reach that one property through. The table joins the row,
// this getter for the set-bits word and the change flags.
ULONGLONG* StaticBits(CQVSObject* o) { return &static_cast<CQVSStatic*>(o)->m_ullStaticBits; }

// "textelement" has change index 1 and so gets 0x1b; the entry at 0 keeps that index in place.
const DWORD kFlags[] = {0, 0x1b};
QVS_PROP_ROWS(kRows, QVS_STATIC_PROPS)

}  // namespace

const QvsPropTable& CQVSStatic::KindTable() const {
  static const QvsPropTable table{kRows<CQVSStatic>, StaticBits, kFlags};
  return table;
}

CQVSStatic::CQVSStatic(DWORD objId, CQVSSet* set) : CQVSStatic(kQvsTypeStatic, objId, set) {}

CQVSStatic::CQVSStatic(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"static">()) {}

// The marks travel with the text, so a copied default "text" still counts as not set.
void CQVSStatic::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSStatic*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullStaticBits = m_ullStaticBits;
  info->m_strTextElement = m_strTextElement;
}

std::unique_ptr<CQVSObject> CQVSStatic::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSStatic>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSStaticRoot::CQVSStaticRoot(DWORD objId, CQVSSet* set) : CQVSStatic(kQvsTypeStaticRoot, objId, set) {
  static const CQVString kId(L"Static");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
