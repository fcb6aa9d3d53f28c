// The grid's items: building them from descriptions, linking them into the
// item list in display order and deleting them. Templates, the selection and
// keeping an item in view are the shared item_list_wnd_items.cpp.
#include <cwchar>

#include "skin/elements/draw_group.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/grid_wnd.h"
#include "skin/windowed/lists/grid_wnd_item.h"

namespace {

// What a grid item description gives.
namespace Info = QvsCommandItemProp;
// Builds grid tiles from descriptions and takes them out again. Both insert overloads meet in one
// path: a description goes in, the tile is made from its template, sized, linked at its place,
// given its text and image, and then a relayout is requested. The description's bits decide which
// texts and images are applied. Deleting has to drop the hovered item as well, because the mouse
// code keeps a plain pointer to it.
constexpr ULONGLONG kInfoText = Info::m_strText, kInfoTextElement = Info::m_strTextElement,
                    kInfoImage = Info::m_strIcon, kInfoImageElement = Info::m_strIconElement;

}  // namespace

// --- building ---

std::unique_ptr<CQVSListItemLink> CQVSGridCtrl::NewItem(const wchar_t* id, CQVSDrawElementGroup* group,
                                                        CQVSObject* window) {
  return std::make_unique<CQVSGridCtrlItem>(id, group, GetSkinCtrl(), m_pInstance, window);
}

CQVSGridCtrlItem* CQVSGridCtrl::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id,
                                              QVSLISTITEM after) {
  return static_cast<CQVSGridCtrlItem*>(CreateListItem(itemTemplate, id, after));
}

CQVSDrawElementInst* CQVSGridCtrl::InsertItem(const CQVSGridItemInfo* info, QVSLISTITEM after) {
  if (info == nullptr) return nullptr;
  auto* item = static_cast<CQVSGridCtrlItem*>(BeginInsert(info->m_strTemplate, info->m_strId, after));
  if (item == nullptr) return nullptr;

  // The copy shows at the grid's item size unless its template sizes it.
  if (CQVSDrawElement* def = item->GetDefinition()) {
    // The tile's definition came from a template, so the template mark is cleared in both the
    // field and the bits.
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    DWORD flags = item->GetLayoutFlags();
    CQVSGridInfoData* grid = GridInfo();
    // A template that has a height or autoheight keeps it, and the flag records that the height is
    // the tile's own. Otherwise the grid's height is copied: with an item height of 40 the tile
    // gets 40 and no flag. The width below follows the same rule.
    if (def->m_ullBits & (QVS_ELMBIT_HEIGHT | QVS_ELMBIT_AUTOHEIGHT)) {
      flags |= QVS_LIF_OWNHEIGHT;
    } else {
      if (grid != nullptr) def->SetLayoutField(&def->m_height, grid->m_itemHeight);
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
    }
    if (def->m_ullBits & (QVS_ELMBIT_WIDTH | QVS_ELMBIT_AUTOWIDTH)) {
      flags |= QVS_LIF_OWNWIDTH;
    } else {
      if (grid != nullptr) def->SetLayoutField(&def->m_width, grid->m_itemWidth);
      def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
    }
    item->SetLayoutFlags(flags);
    def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_BOTTOM);
    QvsSetLayoutPos(def, &def->m_top, 0, true);
  }
  m_list.Link(item, after);

  if (info->m_ullBits & kInfoTextElement) item->SetGridTextElement(info->m_strTextElement.GetString());
  if (info->m_ullBits & kInfoText) item->SetText(info->m_strText.GetString(), nullptr, 0);
  // An element name counts only together with an image; null leaves the tile's current name,
  // "icon" on a new tile.
  const wchar_t* imageElement =
      (info->m_ullBits & kInfoImageElement) ? info->m_strIconElement.GetString() : nullptr;
  if (info->m_ullBits & kInfoImage) item->SetGridImage(info->m_strIcon.GetString(), imageElement);
  RequestItemRelayout(item, QVS_LRL_INSERT);
  return item;
}

CQVSDrawElementInst* CQVSGridCtrl::InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after,
                                              const wchar_t* id, const wchar_t* textElement,
                                              const wchar_t* text, const wchar_t* imageElement,
                                              const wchar_t* image, const wchar_t* command,
                                              const wchar_t* tooltip) {
  CQVSGridItemInfo info;
  QvsDescribeItem(&info, itemTemplate, id, textElement, text, imageElement, image,
                  {kInfoText, kInfoTextElement, kInfoImage, kInfoImageElement});
  return FinishArgsItem(InsertItem(&info, after), command, tooltip);
}

// --- deleting ---

void CQVSGridCtrl::ForgetItem(CQVSListItemLink* item) {
  // Without this, the next mouse move would send a leave notification for an item that is gone.
  if (m_pHovered == item) m_pHovered = nullptr;
}

int CQVSGridCtrl::DeleteItem(QVSLISTITEM handle, BOOL free) { return RemoveListedItem(handle, free); }

void CQVSGridCtrl::DeleteAllItems() {
  m_list.ForgetAllMarks();
  m_pHovered = nullptr;
  // The head is read afresh each round, so every item must be unlinked before its element is
  // destroyed.
  while (CQVSListItemLink* item = m_list.Head()) {
    UnlinkItem(item);
    DestroyItemElement(item);
  }
  // One relayout serves the whole removal.
  if (m_pContainer != nullptr) RequestItemRelayout(nullptr, QVS_LRL_DELETE);
}
