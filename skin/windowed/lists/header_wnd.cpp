// The header window: construction, its window class, the skin it starts and
// ends with, its items (inserting from column descriptions, deleting,
// selecting) and the records it sends. The mouse, keys and width drags are
// in header_wnd_input.cpp, the visible range in header_wnd_layout.cpp.
#include "skin/windowed/lists/header_wnd.h"

#include "skin/ctrlskins/header_skin.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowed/lists/header_wnd_item.h"
#include "skin/windowed/lists/item_templates.h"
#include "skin/windowed/windowed_kinds.h"

namespace {

// The bits of a column description the header reads.
namespace Col = QvsListColumnProp;
// Keeps the header's columns as a linked list of items whose elements sit in one horizontal
// layout. The skin's start creates that layout first and then inserts the declared columns through
// the same path a host uses: create from a template, size, link at the tail, fill, relayout.
// Selection, deletion and drags report through one record builder, and the host may change the
// list while it is told, so items are checked against the list again afterwards. Teardown has two
// ways: unskinning deletes items with notifications, while freeing the instance unlinks them
// silently.
constexpr ULONGLONG kColTextElement = Col::m_strTextElement, kColText = Col::m_strText,
                    kColImageElement = Col::m_strIconElement, kColImage = Col::m_strIcon,
                    kColWidth = Col::m_width, kColHeight = Col::m_height, kColMinWidth = Col::m_minWidth;

constexpr UINT kItemMask = 0x40C;

}  // namespace

CQVSHeaderCtrl::CQVSHeaderCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren), m_list(m_items) {}

CQVSHeaderCtrl::~CQVSHeaderCtrl() {
  DeleteAllItems();
  // From here on, an item that reports being freed is only unlinked, with no notification.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
}

ATOM CQVSHeaderCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_HEADER", L"CQVSHeaderCtrl::RegisterClassW",
                              L"register header class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSHeaderCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSHeaderCtrl>(set, hwnd, skinChildren);
}

// Null when the skin control is missing or is not a header's, so users of its fields test it
// first.
CQVSHeaderInfoData* CQVSHeaderCtrl::HeaderInfo() { return dynamic_cast<CQVSHeaderInfoData*>(GetSkinCtrl()); }

CQVSHeaderCtrlItem* CQVSHeaderCtrl::GetSelected() const {
  return static_cast<CQVSHeaderCtrlItem*>(m_list.m_pSelected);
}

// --- the skin ---

void CQVSHeaderCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  // A container that already exists ends the call here, so the declared columns are not inserted
  // twice.
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  const auto def = QvsMakeLineLayout(GetSkinSet(), L"horzlr");
  def->PutPropText(L"autowidth", L"true", L"API", nullptr);
  if (m_pInstance->CreateInstance(def.get(), L"layout", nullptr, nullptr, &m_pContainer) != QVS_OK) return;
  SetContentInstance(m_pContainer);
  if (CQVSHeaderInfoData* info = HeaderInfo()) {
    // The container must be in place by now, since each new item is created inside it.
    for (CQVListNode* n = info->m_columns.GetHead(); n != nullptr; n = n->GetNext())
      InsertItem(static_cast<const CQVSListViewColumn*>(n));
  }
}

int CQVSHeaderCtrl::OnPxyUnskin(BOOL unskinChildren) {
  // The items go while the container and the instance still exist, because destroying their
  // elements needs the instance.
  DeleteAllItems();
  SetContentInstance(nullptr);
  m_pContainer = nullptr;
  return CQVSCtrlBase::OnPxyUnskin(unskinChildren);
}

int CQVSHeaderCtrl::FreeSkinInst() {
  // The container and the items go with the instance tree.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
  m_pTracked = nullptr;
  m_pContainer = nullptr;
  // The flag stays up until the base has freed the tree, so an item reporting its end meanwhile
  // cannot start a deletion with a notification and a relayout.
  const int result = CQVSCtrlBase::FreeSkinInst();
  m_bUnskinning = false;
  return result;
}

// --- items ---

CQVSHeaderCtrlItem* CQVSHeaderCtrl::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id) {
  // The count is read before the new item is linked: with three columns listed, the new one is
  // built with 3. Linking is left to the caller.
  return QvsNewTemplateItem(m_pSet, GetSkinCtrl(), m_pContainer, HeaderInfo(), itemTemplate,
                            [&](CQVSDrawElementGroup* group, CQVSObject* window) {
                              return std::make_unique<CQVSHeaderCtrlItem>(
                                  id, group, GetSkinCtrl(), m_pInstance, window, m_list.Count());
                            });
}

CQVSDrawElementInst* CQVSHeaderCtrl::InsertItem(const CQVSListViewColumn* info) {
  if (info == nullptr || m_pInstance == nullptr) return nullptr;
  const wchar_t* templateName =
      info->m_strHeadTemplate.IsEmpty() ? nullptr : info->m_strHeadTemplate.GetString();
  CQVSHeaderCtrlItem* item = CreateNewItem(templateName, info->m_strId.GetString());
  if (item == nullptr) return nullptr;
  // TrackTo holds width drags to this minimum; without the bit the item keeps the one it was built
  // with.
  if (info->m_ullBits & kColMinWidth) item->SetMinWidth(info->m_minWidth.m_scaled);
  CQVSHeaderInfoData* header = HeaderInfo();
  if (CQVSDrawElement* def = item->GetDefinition()) {
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    // Each call gets the column's size only if the description gives one, plus the header skin's
    // size if there is a skin. The results are joined, so width and height are flagged
    // independently.
    const DWORD flags =
        QvsSizeNewItem(def, false, (info->m_ullBits & kColWidth) ? &info->m_width : nullptr,
                       header != nullptr ? &header->m_itemWidth : nullptr, QVS_LIF_OWNWIDTH) |
        QvsSizeNewItem(def, true, (info->m_ullBits & kColHeight) ? &info->m_height : nullptr,
                       header != nullptr ? &header->m_itemHeight : nullptr, QVS_LIF_OWNHEIGHT);
    item->SetLayoutFlags(flags);
    def->SetLayoutBits(QVS_ELMBIT_LEFT, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_RIGHT);
    QvsSetLayoutPos(def, &def->m_left, 0, false);
  }
  // List order is insertion order, and both the hit test and the arrow keys walk it.
  m_list.Link(item, QVLIST_TAIL);
  if (info->m_ullBits & kColTextElement) item->SetTextElement(info->m_strTextElement.GetString());
  if (info->m_ullBits & kColText) item->SetText(info->m_strText.GetString(), nullptr, 0);
  // A column names its image by its source; the element name alone shows nothing.
  if (info->m_ullBits & kColImage) {
    const wchar_t* element =
        (info->m_ullBits & kColImageElement) ? info->m_strIconElement.GetString() : nullptr;
    item->SetItemImage(info->m_strIcon.GetString(), element);
  }
  RelayoutOnContentChanged();
  return item;
}

void CQVSHeaderCtrl::ForgetItem(CQVSHeaderCtrlItem* item) {
  m_list.ForgetMarks(item);
  if (m_list.m_pSelected == item) m_list.m_pSelected = nullptr;
  if (m_pTracked == item) {
    m_pTracked = nullptr;
    // A drag on a vanishing item stops without QVS_HDN_ENDTRACK. The flag falls before the capture
    // is released, so anything the release sets off finds no drag running.
    if (m_bTracking) {
      m_bTracking = FALSE;
      ReleasePxyCapture();
    }
  }
}

// An element freed during teardown just leaves the list; at other times it counts as a deletion,
// and the host is told.
void CQVSHeaderCtrl::OnItemFreed(CQVSHeaderCtrlItem* item) {
  if (m_bUnskinning || m_pContainer == nullptr) {
    m_list.Unlink(item);
    return;
  }
  DeleteItem(item);
}

void CQVSHeaderCtrl::DeleteItem(CQVSHeaderCtrlItem* item) {
  // An item that is null or no longer listed is ignored, so deleting it twice does no harm.
  if (item == nullptr || m_list.ItemOf(item) == nullptr) return;
  ForgetItem(item);
  // The item is still linked while the host is told, but it is no longer the selected or tracked
  // one.
  Notify(QVS_HDN_ITEMDELETED, nullptr, item, m_nButton);
  m_list.Unlink(item);
  RelayoutOnContentChanged();
}

void CQVSHeaderCtrl::DeleteAllItems() {
  // An empty list returns at once, so the destructor can call this again after an unskin.
  if (m_list.Count() == 0) return;
  m_list.ForgetAllMarks();
  m_pTracked = nullptr;
  m_bTracking = FALSE;
  // The host may change the list during each notification, so the loop starts from the current
  // head instead of a saved next item.
  while (CQVSListItemLink* link = m_list.Head()) {
    auto* item = static_cast<CQVSHeaderCtrlItem*>(link);
    Notify(QVS_HDN_ITEMDELETED, nullptr, item, m_nButton);
    if (m_list.ItemOf(item) != item) continue;  // the host deleted it while told
    // Unlinked first, so that freeing the element does not lead back into DeleteItem and a second
    // notification.
    m_list.Unlink(item);
    QvsDestroyItemElement(item, m_pInstance);
  }
}

// --- selecting ---

// The item's state bit and "select" follow the selection.
void CQVSHeaderCtrl::WriteSelect(CQVSHeaderCtrlItem* item, bool selected) {
  DWORD state = item->GetState();
  // The helper works on the local copy of the state, which must then be stored back.
  QvsWriteItemSelect(item, &state, QVS_HIS_SELECTED, selected);
  item->SetState(state);
}

void CQVSHeaderCtrl::SelectItem(CQVSHeaderCtrlItem* item, UINT) {
  // Null passes, as it clears the selection; an item that is not listed changes nothing.
  if (item != nullptr && m_list.ItemOf(item) == nullptr) return;
  CQVSHeaderCtrlItem* old = GetSelected();
  if (old != nullptr) WriteSelect(old, false);
  m_list.m_pSelected = item;
  if (item != nullptr) WriteSelect(item, true);
  // When the selection is cleared there is no new item, so the old one's area is redrawn.
  CQVSHeaderCtrlItem* shown = item != nullptr ? item : old;
  if (shown != nullptr) QueueUpdate(&shown->GetArea(), TRUE, FALSE);
  // Sent last, so a host that asks for the selection already gets the new one. Selecting the
  // selected item again reports it as both old and new.
  Notify(QVS_HDN_SELCHANGED, old, item, m_nButton);
}

// --- records ---

namespace {

void FillHeaderItem(tagQVSNMHDITEM* out, CQVSHeaderCtrlItem* item) {
  // The caller zeroed the record, so a missing item leaves its part all zero.
  if (item == nullptr) return;
  out->mask = kItemMask;
  out->hItem = static_cast<CQVSListItemLink*>(item);
  out->pszId = item->GetDefinition() != nullptr ? item->GetDefinition()->GetName().GetString() : nullptr;
  out->fmt = item->GetFormat();
  out->lParam = static_cast<UINT>(item->GetData());
}

}  // namespace

LRESULT CQVSHeaderCtrl::Notify(int code, CQVSHeaderCtrlItem* oldItem, CQVSHeaderCtrlItem* newItem,
                               int button) {
  tagQVSNMHEADER record{};
  // The new item gives the order if there is one: going from order 1 to order 3 reports 3, and
  // clearing a selection at 3 reports 3 too.
  CQVSHeaderCtrlItem* named = newItem != nullptr ? newItem : oldItem;
  record.iOrder = named != nullptr ? named->GetOrder() : 0;
  record.iButton = button;
  FillHeaderItem(&record.itemOld, oldItem);
  FillHeaderItem(&record.itemNew, newItem);
  // The host's reply is passed back because the drag code obeys it.
  return SendNotify(code, &record.hdr);
}
