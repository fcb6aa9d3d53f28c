// The tool-bar data, the tab data and the tool-bar item definitions: copies,
// element settings applied onto an info, inheritance and a button template
// filled from an item.
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"

// Moves tool-bar and tab settings between objects: whole copies, copies of chosen fields,
// inheritance, and an item's look put onto a button template. The tool-bar paths share CopyMembers
// for the fields and differ in the bits they pass, and each then appends copies of the items. The
// tab data has no items, and its full copy is its field-by-field copy followed by replacing the
// marks. An item's own copy takes its marks along, so defaults stay distinct from values that were
// set.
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

// Lays an item's look over a template. Members the item has not set leave the template's value and
// mark alone, so an item that sets just "icon" changes m_strIcon and nothing else.
void CQVSToolbarItemInfo::ApplyTo(CQVSDrawElementToolbarItem* target) const {
  if (target == nullptr) return;
  // The button's own id, text, command, tooltip and size stay with the button.
  namespace Item = QvsToolbarItemProp;
  namespace Template = QvsToolbarItemElementProp;
  // Two bits are needed because the item and the template keep separate set-bits words: the first
  // is tested in the item, the second is marked in the template.
  auto apply = [&](ULONGLONG itemBit, ULONGLONG templateBit, auto copy) {
    if (!(m_ullBits & itemBit)) return;
    copy();
    target->m_ullItemBits |= templateBit;
  };
  apply(Item::m_nType, Template::m_nItemType, [&] { target->m_nItemType = m_nType; });
  apply(Item::m_strTextElement, Template::m_strTextElement,
        [&] { target->m_strTextElement = m_strTextElement; });
  apply(Item::m_strIconElement, Template::m_strIconElement,
        [&] { target->m_strIconElement = m_strIconElement; });
  apply(Item::m_strIcon, Template::m_strIcon, [&] { target->m_strIcon = m_strIcon; });
  apply(Item::m_strSelectIcon, Template::m_strSelectIcon, [&] { target->m_strSelectIcon = m_strSelectIcon; });
  apply(Item::m_strDisableIcon, Template::m_strDisableIcon,
        [&] { target->m_strDisableIcon = m_strDisableIcon; });
  apply(Item::m_strTabElement, Template::m_strTabElement, [&] { target->m_strTabElement = m_strTabElement; });
  apply(Item::m_strTabElementWnd, Template::m_strTabElementWnd,
        [&] { target->m_strTabElementWnd = m_strTabElementWnd; });
  apply(Item::m_strTabElementWndless, Template::m_strTabElementWndless,
        [&] { target->m_strTabElementWndless = m_strTabElementWndless; });
  apply(Item::m_strPopCmd, Template::m_strPopCmd, [&] { target->m_strPopCmd = m_strPopCmd; });
  apply(Item::m_strCloseElement, Template::m_strCloseElement,
        [&] { target->m_strCloseElement = m_strCloseElement; });
  apply(Item::m_bSelect, Template::m_bItemSelect, [&] { target->m_bItemSelect = m_bSelect; });
}

CQVSToolbarInfoData::CQVSToolbarInfoData() = default;

CQVSToolbarInfoData::~CQVSToolbarInfoData() = default;

// Does the field copying for the three public methods below, which check the target for null and
// self first. Items are left to those callers. A new property needs a line here to reach all three
// paths.
void CQVSToolbarInfoData::CopyMembers(CQVSToolbarInfoData* target, ULONGLONG bits) const {
  const QvsMarkedCopy copy(bits, &target->m_ullToolbarBits);
  copy(QvsToolbarProp::m_itemWidth, [&] { target->m_itemWidth = m_itemWidth; });
  copy(QvsToolbarProp::m_itemHeight, [&] { target->m_itemHeight = m_itemHeight; });
  copy(QvsToolbarProp::m_nOrient, [&] { target->m_nOrient = m_nOrient; });
  copy(QvsToolbarProp::m_nArrowStyle, [&] { target->m_nArrowStyle = m_nArrowStyle; });
  // A template name travels with the id it resolved to.
  copy(QvsToolbarProp::m_strItemTemplate, [&] {
    target->m_strItemTemplate = m_strItemTemplate;
    target->m_dwItemTemplateId = m_dwItemTemplateId;
  });
  copy(QvsToolbarProp::m_strPopupItemTemplate, [&] {
    target->m_strPopupItemTemplate = m_strPopupItemTemplate;
    target->m_dwPopupItemTemplateId = m_dwPopupItemTemplateId;
  });
  copy(QvsToolbarProp::m_bSingleSelection, [&] { target->m_bSingleSelection = m_bSingleSelection; });
  copy(QvsToolbarProp::m_bFloatArrow, [&] { target->m_bFloatArrow = m_bFloatArrow; });
  copy(QvsToolbarProp::m_bAutoHideArrow, [&] { target->m_bAutoHideArrow = m_bAutoHideArrow; });
  copy(QvsToolbarProp::m_bTabMode, [&] { target->m_bTabMode = m_bTabMode; });
  copy(QvsToolbarProp::m_itemSpace, [&] { target->m_itemSpace = m_itemSpace; });
}

// The target's items are kept, so this adds rather than replaces: copying 3 items into a target
// that has 2 leaves 5, and copying twice would duplicate them.
void CQVSToolbarInfoData::CopyTo(CQVSToolbarInfoData* target) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, ~0ULL);
  // Must follow CopyMembers: the call with all bits marks every field in the target, and this puts
  // back the source's marks so that defaults do not look set.
  target->m_ullToolbarBits = m_ullToolbarBits;
  QvsAppendItemCopies<CQVSToolbarItemInfo>(m_items, &target->m_items);
}

void CQVSToolbarInfoData::ApplySetProps(CQVSToolbarInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, bits);
  // Items have no bit of their own, so they are appended even when bits is 0.
  QvsAppendItemCopies<CQVSToolbarItemInfo>(m_items, &target->m_items);
}

void CQVSToolbarInfoData::InheritSetProps(CQVSToolbarInfoData* target) const {
  if (target == nullptr || target == this) return;
  // With "itemwidth", "orient" and "itemspace" set here and "itemwidth" set in the target, just
  // "orient" is copied: the width is already the target's own and the space is masked out.
  CopyMembers(target, m_ullToolbarBits & ~target->m_ullToolbarBits & ~QvsToolbarProp::m_itemSpace);
  QvsAppendItemCopies<CQVSToolbarItemInfo>(m_items, &target->m_items);
}

// Copies every field by passing all bits, then overwrites the marks that this left in the target.
// Swapping the two steps would leave every tab property marked as set.
void CQVSTabInfoData::CopyTo(CQVSTabInfoData* target) const {
  if (target == nullptr || target == this) return;
  ApplySetProps(target, ~0ULL);
  target->m_ullTabBits = m_ullTabBits;
}

// The values come from this object whether or not they are marked here; bits alone decides. Marks
// already in the target for other fields are kept.
void CQVSTabInfoData::ApplySetProps(CQVSTabInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  const QvsMarkedCopy copy(bits, &target->m_ullTabBits);
  copy(QvsTabProp::m_marginLeft, [&] { target->m_marginLeft = m_marginLeft; });
  copy(QvsTabProp::m_marginTop, [&] { target->m_marginTop = m_marginTop; });
  copy(QvsTabProp::m_tabSpace, [&] { target->m_tabSpace = m_tabSpace; });
  copy(QvsTabProp::m_tabLeft, [&] { target->m_tabLeft = m_tabLeft; });
  copy(QvsTabProp::m_tabRight, [&] { target->m_tabRight = m_tabRight; });
  copy(QvsTabProp::m_tabTop, [&] { target->m_tabTop = m_tabTop; });
  copy(QvsTabProp::m_tabBottom, [&] { target->m_tabBottom = m_tabBottom; });
  copy(QvsTabProp::m_strTabAreaElement, [&] { target->m_strTabAreaElement = m_strTabAreaElement; });
  copy(QvsTabProp::m_strOnChange, [&] { target->m_strOnChange = m_strOnChange; });
}
