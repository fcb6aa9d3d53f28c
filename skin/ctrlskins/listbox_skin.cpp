// The list-box data, the list box control info, its root and the list box
// control element.
#include "skin/ctrlskins/listbox_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

// The sizes start at 32 with their bits clear, so they work as defaults and are not passed on by
// ApplySetProps.
CQVSListBoxInfoData::CQVSListBoxInfoData() {
  m_itemWidth.m_scaled = 32;
  m_itemHeight.m_scaled = 32;
}

CQVSListBoxInfoData::~CQVSListBoxInfoData() = default;

void CQVSListBoxInfoData::CopyTo(CQVSListBoxInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullListBoxBits = m_ullListBoxBits;
  target->m_itemWidth = m_itemWidth;
  target->m_itemHeight = m_itemHeight;
  target->m_strItemTemplate = m_strItemTemplate;
  target->m_dwItemTemplateId = m_dwItemTemplateId;
  target->m_bSingleSelection = m_bSingleSelection;
  // Appending leaves the items the target already has in front. Copying twice into one target
  // therefore gives it the items twice.
  QvsAppendItemCopies<CQVSListViewItemInfo>(m_items, &target->m_items);
}

void CQVSListBoxInfoData::ApplySetProps(CQVSListBoxInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  // The masks below are one shifted by the bit numbers in QVS_LISTBOX_PROPS and must change with
  // them. Bits 0xA, for example, are 0x2 and 0x8: the item height and the single selection are
  // copied, the rest stays.
  const QvsMarkedCopy apply(bits, &target->m_ullListBoxBits);
  apply(0x1, [&] { target->m_itemWidth = m_itemWidth; });
  apply(0x2, [&] { target->m_itemHeight = m_itemHeight; });
  apply(0x4, [&] { target->m_strItemTemplate = m_strItemTemplate; });
  apply(0x8, [&] { target->m_bSingleSelection = m_bSingleSelection; });
  QvsAppendItemCopies<CQVSListViewItemInfo>(m_items, &target->m_items);
}

CQVSListBoxInfo::CQVSListBoxInfo(DWORD objId, CQVSSet* set)
    : CQVSListBoxInfo(kQvsTypeListBoxInfo, objId, set) {}

// The scroll switches stay on, as the base control's constructor left them.
CQVSListBoxInfo::CQVSListBoxInfo(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"listbox">();
}

void CQVSListBoxInfo::CopyTo(CQVSObject* target) {
  auto* ctrl = dynamic_cast<CQVSCtrl*>(target);
  // Accepts any control, unlike the header info: a target without list-box data still gets the
  // base control's fields, and the second cast decides about the rest.
  if (ctrl == nullptr || ctrl == this) return;
  CQVSCtrl::CopyTo(ctrl);
  if (auto* data = dynamic_cast<CQVSListBoxInfoData*>(target)) CQVSListBoxInfoData::CopyTo(data);
}

std::unique_ptr<CQVSObject> CQVSListBoxInfo::Clone(DWORD newObjId) {
  // The type number is kept, so the clone of a root carries the root's number in a CQVSListBoxInfo
  // object.
  auto clone = std::make_unique<CQVSListBoxInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSListBoxInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // Data flows from the element to this info: the element's marked fields overwrite the info's,
  // and its items are appended here.
  if (auto* list = dynamic_cast<CQVSDrawElementListBox*>(element))
    list->ApplySetProps(this, list->m_ullListBoxBits);
}

CQVSListBoxRoot::CQVSListBoxRoot(DWORD objId, CQVSSet* set)
    : CQVSListBoxInfo(kQvsTypeListBoxRoot, objId, set) {
  static const CQVString kId(L"ListBoxs");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

namespace {

using E = CQVSDrawElementListBox;
// A static_cast is enough because this table is used by the list box element alone;
// CQVSListBoxInfo has no kind table.
ULONGLONG* ListBoxBits(CQVSObject* o) { return &static_cast<E*>(o)->m_ullListBoxBits; }

// All four rows use change index 0, this entry.
const DWORD kFlags[] = {0x1B};
QVS_PROP_ROWS(kRows, QVS_LISTBOX_PROPS)

}  // namespace

CQVSDrawElementListBox::CQVSDrawElementListBox(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeListBoxElm, objId, set, QvsSharedText<L"listbox">()) {}

const QvsPropTable& CQVSDrawElementListBox::KindTable() const {
  // Built on the first call and shared by all list box elements; it holds no state of a single
  // object.
  static const QvsPropTable table{kRows<E>, ListBoxBits, kFlags};
  return table;
}

void CQVSDrawElementListBox::CopyTo(CQVSObject* target) {
  auto* list = dynamic_cast<CQVSDrawElementListBox*>(target);
  if (list == nullptr || list == this) return;
  // The base part and the list-box data are separate bases, so each needs its own copy step.
  CQVSDrawElementCtrl::CopyTo(list);
  CQVSListBoxInfoData::CopyTo(list);
}

std::unique_ptr<CQVSObject> CQVSDrawElementListBox::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementListBox>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
