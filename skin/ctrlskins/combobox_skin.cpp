// The combo data and its entries, the combo box control info and its root.
#include "skin/ctrlskins/combobox_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

// Holds the combo box settings and predefined entries that the info and the element share, with
// one property table for both. CopyTo takes every setting and ApplySetProps the marked ones, but
// both append copies of the entries to the target's list. CopyInfoDataTo applies the element's
// marked settings to the info.
void CQVSComboboxItemInfo::CopyTo(CQVSComboboxItemInfo* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullBits = m_ullBits;
  target->m_width = m_width;
  target->m_height = m_height;
  QvsCopyItemNames(*this, target);
}

namespace {

// The combo data is a sibling base of CQVSObject, which only a dynamic cast can reach without
// naming the final class. One function thus serves info and element, but the object must hold
// combo data.
ULONGLONG* ComboBits(CQVSObject* o) { return &dynamic_cast<CQVSComboboxInfoData*>(o)->m_ullComboBits; }

// Change indexes: 0 rebuilds the control, 1 repaints its parts.
const DWORD kFlags[] = {0x1B, 0x12};
QVS_PROP_ROWS(kRows, QVS_COMBOBOX_PROPS)

}  // namespace

// The default is left unmarked, so ApplySetProps does not carry it over a target's own width when
// given this object's mask.
CQVSComboboxInfoData::CQVSComboboxInfoData() { m_arrowWidth.m_scaled = 24; }

CQVSComboboxInfoData::~CQVSComboboxInfoData() = default;

const QvsPropTable& CQVSComboboxInfoData::Table() {
  static const QvsPropTable table{kRows<CQVSComboboxInfoData>, ComboBits, kFlags};
  return table;
}

void CQVSComboboxInfoData::CopyTo(CQVSComboboxInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullComboBits = m_ullComboBits;
  target->m_arrowWidth = m_arrowWidth;
  target->m_listWidth = m_listWidth;
  target->m_listHeight = m_listHeight;
  target->m_bAutoListWidth = m_bAutoListWidth;
  target->m_nSort = m_nSort;
  target->m_nComboType = m_nComboType;
  target->m_strEdit = m_strEdit;
  target->m_strList = m_strList;
  // Entries already in the target stay: 3 copied onto 2 give 5. Clone gets an exact list because
  // its new object starts empty.
  QvsAppendItemCopies<CQVSComboboxItemInfo>(m_items, &target->m_items);
}

void CQVSComboboxInfoData::ApplySetProps(CQVSComboboxInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy apply(bits, &target->m_ullComboBits);
  apply(QvsComboboxProp::m_nComboType, [&] { target->m_nComboType = m_nComboType; });
  apply(QvsComboboxProp::m_nSort, [&] { target->m_nSort = m_nSort; });
  apply(QvsComboboxProp::m_arrowWidth, [&] { target->m_arrowWidth = m_arrowWidth; });
  apply(QvsComboboxProp::m_listWidth, [&] { target->m_listWidth = m_listWidth; });
  apply(QvsComboboxProp::m_listHeight, [&] { target->m_listHeight = m_listHeight; });
  apply(QvsComboboxProp::m_bAutoListWidth, [&] { target->m_bAutoListWidth = m_bAutoListWidth; });
  apply(QvsComboboxProp::m_strEdit, [&] { target->m_strEdit = m_strEdit; });
  apply(QvsComboboxProp::m_strList, [&] { target->m_strList = m_strList; });
  QvsAppendItemCopies<CQVSComboboxItemInfo>(m_items, &target->m_items);
}

CQVSComboboxInfo::CQVSComboboxInfo(DWORD objId, CQVSSet* set)
    : CQVSComboboxInfo(kQvsTypeComboboxInfo, objId, set) {}

CQVSComboboxInfo::CQVSComboboxInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"combobox">()) {
  SetNameText(L"Combobox");
  // Set after the base constructor has run, so these replace whatever scroll settings it left.
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

void CQVSComboboxInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSComboboxInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSComboboxInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSComboboxInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSComboboxInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSComboboxInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // The element is the source: its marked settings overwrite the info's, and each call also adds
  // its entries to the info's list.
  if (auto* combo = dynamic_cast<CQVSDrawElementCombobox*>(element))
    combo->ApplySetProps(this, combo->m_ullComboBits);
}

CQVSComboboxRoot::CQVSComboboxRoot(DWORD objId, CQVSSet* set)
    : CQVSComboboxInfo(kQvsTypeComboboxRoot, objId, set) {
  static const CQVString kId(L"Comboboxes");  // one text for every document's section
  SetIdText(kId);
  // Replaces the name "Combobox" that the info constructor has just stored.
  SetNameText(kId);
}
