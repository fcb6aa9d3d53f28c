// Menu entries, the menu data and the menu control info with its root.
#include "skin/ctrlskins/menu_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/shared_text.h"

// Copies menu entries with their nested sub-menus, and the menu info that holds the top-level
// ones. Entries form a tree in which each owns its sub-items, and a copy duplicates the whole
// tree. Unlike the list view's copies, these first empty the target's list, so copying twice gives
// the same result as copying once.
CQVSMenuItemInfo::~CQVSMenuItemInfo() = default;

// Copying an entry with 2 sub-items onto one with 3 leaves 2. The target must not be an entry that
// contains this one, because DeleteAll would destroy the source before it is read.
void CQVSMenuItemInfo::CopyTo(CQVSMenuItemInfo* target) const {
  // Without the self check, DeleteAll would empty the very list that is copied next.
  if (target == nullptr || target == this) return;
  CopyCommandFieldsTo(target);
  target->m_nType = m_nType;
  target->m_subItems.DeleteAll();
  QvsAppendItemCopies<CQVSMenuItemInfo>(m_subItems, &target->m_subItems);
}

// Starts from a default entry, so the copy's m_dwNodePos is 0. The caller owns the result, which
// is in no list yet.
std::unique_ptr<CQVSMenuItemInfo> CQVSMenuItemInfo::Copy() const {
  auto copy = std::make_unique<CQVSMenuItemInfo>();
  CopyTo(copy.get());
  return copy;
}

CQVSMenuInfoData::~CQVSMenuInfoData() = default;

void CQVSMenuInfoData::CopyTo(CQVSMenuInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullMenuBits = m_ullMenuBits;
  target->m_itemWidth = m_itemWidth;
  target->m_itemHeight = m_itemHeight;
  // The cached ids travel with the template names they belong to.
  target->m_dwItemTemplateId = m_dwItemTemplateId;
  target->m_dwSecondTemplateId = m_dwSecondTemplateId;
  target->m_dwThirdTemplateId = m_dwThirdTemplateId;
  target->m_strItemTemplate = m_strItemTemplate;
  target->m_strSubmenuTemplate = m_strSubmenuTemplate;
  target->m_strSeparatorTemplate = m_strSeparatorTemplate;
  // Unlike the tool bar and tree copies, a menu copy replaces the entries.
  target->m_items.DeleteAll();
  QvsAppendItemCopies<CQVSMenuItemInfo>(m_items, &target->m_items);
}

CQVSMenuInfo::CQVSMenuInfo(DWORD objId, CQVSSet* set) : CQVSMenuInfo(kQvsTypeMenuInfo, objId, set) {}

CQVSMenuInfo::CQVSMenuInfo(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"menu">();
  // The base constructor leaves both scroll switches on, so they are turned off after it has run.
  m_bEnableHScroll = 0;
  m_bEnableVScroll = 0;
}

void CQVSMenuInfo::CopyTo(CQVSObject* target) {
  auto* menu = dynamic_cast<CQVSMenuInfo*>(target);
  if (menu == nullptr || menu == this) return;
  CQVSCtrl::CopyTo(menu);
  CQVSMenuInfoData::CopyTo(menu);
}

std::unique_ptr<CQVSObject> CQVSMenuInfo::Clone(DWORD newObjId) {
  // A cloned root keeps its type number but is a plain CQVSMenuInfo.
  auto clone = std::make_unique<CQVSMenuInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSMenuRoot::CQVSMenuRoot(DWORD objId, CQVSSet* set) : CQVSMenuInfo(kQvsTypeMenuRoot, objId, set) {
  static const CQVString kId(L"Menu");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
