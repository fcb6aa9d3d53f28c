// The combo data and its entries, the combo box control info and its root.
#include "skin/ctrlskins/combobox_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

void CQVSComboboxItemInfo::CopyTo(CQVSComboboxItemInfo* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullBits = m_ullBits;
  target->m_width = m_width;
  target->m_height = m_height;
  QvsCopyItemNames(*this, target);
}

namespace {

#define QVS_COMBO_ROW(name, mask, field, kind, change)                                                       \
  {                                                                                                          \
    name, 0, mask, 0, [](CQVSObject* o) -> void* { return &dynamic_cast<CQVSComboboxInfoData*>(o)->field; }, \
        kind, change, nullptr, nullptr, nullptr, nullptr, 0                                                  \
  }
ULONGLONG* ComboBits(CQVSObject* o) { return &dynamic_cast<CQVSComboboxInfoData*>(o)->m_ullComboBits; }

// Change indexes: 0 rebuilds the control, 1 repaints its parts.
const DWORD kFlags[] = {0x1B, 0x12};
// "sort" has no shared reader or writer: by name it answers 19 and stays as loaded.
const QVS_PROPERTY kRows[] = {
    QVS_COMBO_ROW(L"combotype", 0x1, m_nComboType, QVS_PT_COMBOTYPE, 0),
    QVS_COMBO_ROW(L"sort", 0x2, m_nSort, QVS_PT_COMBOSORT, 1),
    QVS_COMBO_ROW(L"arrowwidth", 0x4, m_arrowWidth, QVS_PT_HSIZE, 1),
    QVS_COMBO_ROW(L"edit", 0x8, m_strEdit, VT_BSTR, 0),
    QVS_COMBO_ROW(L"listwidth", 0x10, m_listWidth, QVS_PT_HSIZE, 1),
    QVS_COMBO_ROW(L"listheight", 0x20, m_listHeight, QVS_PT_VSIZE, 1),
    QVS_COMBO_ROW(L"autolistwidth", 0x40, m_bAutoListWidth, VT_BOOL, 1),
    QVS_COMBO_ROW(L"list", 0x80, m_strList, VT_BSTR, 0),
    QVS_PROP_END,
};
#undef QVS_COMBO_ROW

}  // namespace

CQVSComboboxInfoData::CQVSComboboxInfoData() { m_arrowWidth.m_scaled = 24; }

CQVSComboboxInfoData::~CQVSComboboxInfoData() = default;

const QvsPropTable& CQVSComboboxInfoData::Table() {
  static const QvsPropTable table{kRows, ComboBits, kFlags};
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
  QvsAppendItemCopies<CQVSComboboxItemInfo>(m_items, &target->m_items);
}

void CQVSComboboxInfoData::ApplySetProps(CQVSComboboxInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy apply(bits, &target->m_ullComboBits);
  apply(0x1, [&] { target->m_nComboType = m_nComboType; });
  apply(0x2, [&] { target->m_nSort = m_nSort; });
  apply(0x4, [&] { target->m_arrowWidth = m_arrowWidth; });
  apply(0x10, [&] { target->m_listWidth = m_listWidth; });
  apply(0x20, [&] { target->m_listHeight = m_listHeight; });
  apply(0x40, [&] { target->m_bAutoListWidth = m_bAutoListWidth; });
  apply(0x8, [&] { target->m_strEdit = m_strEdit; });
  apply(0x80, [&] { target->m_strList = m_strList; });
  QvsAppendItemCopies<CQVSComboboxItemInfo>(m_items, &target->m_items);
}

CQVSComboboxInfo::CQVSComboboxInfo(DWORD objId, CQVSSet* set)
    : CQVSComboboxInfo(kQvsTypeComboboxInfo, objId, set) {}

CQVSComboboxInfo::CQVSComboboxInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"combobox">()) {
  SetNameText(L"Combobox");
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
  if (auto* combo = dynamic_cast<CQVSDrawElementCombobox*>(element))
    combo->ApplySetProps(this, combo->m_ullComboBits);
}

CQVSComboboxRoot::CQVSComboboxRoot(DWORD objId, CQVSSet* set)
    : CQVSComboboxInfo(kQvsTypeComboboxRoot, objId, set) {
  static const CQVString kId(L"Comboboxes");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
