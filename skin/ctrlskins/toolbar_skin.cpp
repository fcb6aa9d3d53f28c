// The tool-bar data, the tab data and the tool-bar item definitions: copies,
// element settings applied onto an info, inheritance and a button template
// filled from an item.
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"

void CQVSToolbarItemInfo::CopyTo(CQVSToolbarItemInfo* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullBits = m_ullBits;
  target->m_width = m_width;
  target->m_height = m_height;
  target->m_nType = m_nType;
  QvsCopyItemNames(*this, target);
  target->m_strSelectIcon = m_strSelectIcon;
  target->m_strDisableIcon = m_strDisableIcon;
  target->m_strCommand = m_strCommand;
  target->m_strPopCmd = m_strPopCmd;
  target->m_strTooltip = m_strTooltip;
  target->m_strTabElement = m_strTabElement;
  target->m_strTabElementWnd = m_strTabElementWnd;
  target->m_strTabElementWndless = m_strTabElementWndless;
  target->m_strCloseElement = m_strCloseElement;
  target->m_bSelect = m_bSelect;
}

void CQVSToolbarItemInfo::ApplyTo(CQVSDrawElementToolbarItem* target) const {
  if (target == nullptr) return;
  // The button's own id, text, command, tooltip and size stay with the button.
  auto apply = [&](ULONGLONG itemBit, ULONGLONG templateBit, auto copy) {
    if (!(m_ullBits & itemBit)) return;
    copy();
    target->m_ullItemBits |= templateBit;
  };
  apply(0x8000, 0x1, [&] { target->m_nItemType = m_nType; });
  apply(0x4, 0x2, [&] { target->m_strTextElement = m_strTextElement; });
  apply(0x10, 0x4, [&] { target->m_strIconElement = m_strIconElement; });
  apply(0x20, 0x8, [&] { target->m_strIcon = m_strIcon; });
  apply(0x40, 0x10, [&] { target->m_strSelectIcon = m_strSelectIcon; });
  apply(0x80, 0x20, [&] { target->m_strDisableIcon = m_strDisableIcon; });
  apply(0x1000, 0x40, [&] { target->m_strTabElement = m_strTabElement; });
  apply(0x2000, 0x80, [&] { target->m_strTabElementWnd = m_strTabElementWnd; });
  apply(0x4000, 0x100, [&] { target->m_strTabElementWndless = m_strTabElementWndless; });
  apply(0x10000, 0x200, [&] { target->m_strPopCmd = m_strPopCmd; });
  apply(0x20000, 0x400, [&] { target->m_strCloseElement = m_strCloseElement; });
  apply(0x40000, 0x800, [&] { target->m_bItemSelect = m_bSelect; });
}

CQVSToolbarInfoData::CQVSToolbarInfoData() = default;

CQVSToolbarInfoData::~CQVSToolbarInfoData() = default;

void CQVSToolbarInfoData::CopyMembers(CQVSToolbarInfoData* target, ULONGLONG bits) const {
  const QvsMarkedCopy copy(bits, &target->m_ullToolbarBits);
  copy(0x1, [&] { target->m_itemWidth = m_itemWidth; });
  copy(0x2, [&] { target->m_itemHeight = m_itemHeight; });
  copy(0x4, [&] { target->m_nOrient = m_nOrient; });
  copy(0x8, [&] { target->m_nArrowStyle = m_nArrowStyle; });
  // A template name travels with the id it resolved to.
  copy(0x10, [&] {
    target->m_strItemTemplate = m_strItemTemplate;
    target->m_dwItemTemplateId = m_dwItemTemplateId;
  });
  copy(0x20, [&] {
    target->m_strPopupItemTemplate = m_strPopupItemTemplate;
    target->m_dwPopupItemTemplateId = m_dwPopupItemTemplateId;
  });
  copy(0x40, [&] { target->m_bSingleSelection = m_bSingleSelection; });
  copy(0x80, [&] { target->m_bFloatArrow = m_bFloatArrow; });
  copy(0x100, [&] { target->m_bAutoHideArrow = m_bAutoHideArrow; });
  copy(0x200, [&] { target->m_bTabMode = m_bTabMode; });
  copy(0x400, [&] { target->m_itemSpace = m_itemSpace; });
}

void CQVSToolbarInfoData::CopyTo(CQVSToolbarInfoData* target) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, ~0ULL);
  target->m_ullToolbarBits = m_ullToolbarBits;
  QvsAppendItemCopies<CQVSToolbarItemInfo>(m_items, &target->m_items);
}

void CQVSToolbarInfoData::ApplySetProps(CQVSToolbarInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, bits);
  QvsAppendItemCopies<CQVSToolbarItemInfo>(m_items, &target->m_items);
}

void CQVSToolbarInfoData::InheritSetProps(CQVSToolbarInfoData* target) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, m_ullToolbarBits & ~target->m_ullToolbarBits & ~0x400ULL);
  QvsAppendItemCopies<CQVSToolbarItemInfo>(m_items, &target->m_items);
}

void CQVSTabInfoData::CopyTo(CQVSTabInfoData* target) const {
  if (target == nullptr || target == this) return;
  ApplySetProps(target, ~0ULL);
  target->m_ullTabBits = m_ullTabBits;
}

void CQVSTabInfoData::ApplySetProps(CQVSTabInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy copy(bits, &target->m_ullTabBits);
  copy(0x1, [&] { target->m_marginLeft = m_marginLeft; });
  copy(0x2, [&] { target->m_marginTop = m_marginTop; });
  copy(0x4, [&] { target->m_tabSpace = m_tabSpace; });
  copy(0x10, [&] { target->m_tabLeft = m_tabLeft; });
  copy(0x20, [&] { target->m_tabRight = m_tabRight; });
  copy(0x40, [&] { target->m_tabTop = m_tabTop; });
  copy(0x80, [&] { target->m_tabBottom = m_tabBottom; });
  copy(0x100, [&] { target->m_strTabAreaElement = m_strTabAreaElement; });
  copy(0x200, [&] { target->m_strOnChange = m_strOnChange; });
}
