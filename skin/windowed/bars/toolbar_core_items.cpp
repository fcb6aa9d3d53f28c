// The tool bar's items: making them from templates and item infos, finding
// them, walking them in tree and visible order, and removing them.
#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

namespace {

// Item-info bits.
constexpr ULONGLONG kInfoCommand = QvsToolbarItemProp::m_strCommand;
constexpr ULONGLONG kInfoTooltip = QvsToolbarItemProp::m_strTooltip;
constexpr ULONGLONG kInfoWidth = QvsToolbarItemProp::m_width;
constexpr ULONGLONG kInfoHeight = QvsToolbarItemProp::m_height;
constexpr ULONGLONG kInfoTabElement = QvsToolbarItemProp::m_strTabElement;
constexpr ULONGLONG kInfoTabWnd = QvsToolbarItemProp::m_strTabElementWnd;
constexpr ULONGLONG kInfoTabWndless = QvsToolbarItemProp::m_strTabElementWndless;
constexpr ULONGLONG kInfoPopCmd = QvsToolbarItemProp::m_strPopCmd;

// Null means the caller gave no value, while an empty string counts as given and sets its info
// bit. AddItem then tests emptiness itself for the command, the popup command and the tooltip.
bool Given(const wchar_t* text) { return text != nullptr; }

// The result carries a position code in the shape of an instance pointer, so that one anchor
// argument can name either a real instance or a place. It must not be dereferenced.
CQVSDrawElementInst* PosCode(unsigned value) { return QvPosCode<CQVSDrawElementInst>(value); }

}  // namespace

// Packs the loose arguments into an item info, in which a bit marks each value that was given, and
// leaves the checks and the work to AddItem. A null result therefore means whatever AddItem
// refused or failed at.
template <class Base>
CQVSTBCtrlItem* CQVSToolbarCore<Base>::InsertItem(const wchar_t* itemTemplate, QVTREENODE* parent,
                                                  QVTREENODE* after, const wchar_t* id,
                                                  const wchar_t* textElement, const wchar_t* text,
                                                  const wchar_t* imageElement, const wchar_t* image,
                                                  int width, int height, const wchar_t* command,
                                                  const wchar_t* tooltip, const wchar_t* tabElement,
                                                  const wchar_t* tabWindow, const wchar_t* tabWndless) {
  CQVSToolbarItemInfo info;
  // The value and its bit are set together because AddItem looks at the bit first: a field filled
  // without its bit would be ignored.
  auto text_ = [&info](const wchar_t* value, CQVString* field, ULONGLONG bit) {
    if (!Given(value)) return;
    field->Assign(value);
    info.m_ullBits |= bit;
  };
  QvsSetGivenItemNames(&info, itemTemplate, id, textElement, text, imageElement, image);
  text_(command, &info.m_strCommand, kInfoCommand);
  text_(tooltip, &info.m_strTooltip, kInfoTooltip);
  text_(tabElement, &info.m_strTabElement, kInfoTabElement);
  text_(tabWindow, &info.m_strTabElementWnd, kInfoTabWnd);
  text_(tabWndless, &info.m_strTabElementWndless, kInfoTabWndless);
  // The sizes are given in skin pixels of the running screen.
  if (width != -1) {
    // Both parts of the size get the same number, so a width of 24 is stored as 24 and 24. Only -1
    // means not given; a width of 0 still sets the bit and becomes the item's own width.
    info.m_width.m_value = info.m_width.m_scaled = width;
    info.m_ullBits |= kInfoWidth;
  }
  if (height != -1) {
    info.m_height.m_value = info.m_height.m_scaled = height;
    info.m_ullBits |= kInfoHeight;
  }
  return AddItem(info, parent, after);
}

// A non-empty name decides alone: if it isn't found, there is no second try by item type. Without
// a name the skin info source maps the type to an object id, where 0 means it has none, and the
// cast turns an object that is no draw element into null.
template <class Base>
CQVSDrawElement* CQVSToolbarCore<Base>::FindItemTemplate(const wchar_t* name, int itemType) {
  CQVSToolbarInfo* source = GetSkinInfoSource();
  if (source == nullptr || m_pSet == nullptr) return nullptr;
  if (name != nullptr && *name != L'\0') {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::CreateNewItem", __LINE__,
                   L"use item template=%s\n", name);
    return m_pSet->FindCtrlElement(source, name, 0);
  }
  const DWORD id = source->FindItemTemplateId(itemType);
  return id != 0 ? dynamic_cast<CQVSDrawElement*>(m_pSet->FindObject(id)) : nullptr;
}

// Resolves the template, builds the item from it, writes the info into the item's own template and
// attaches the instance at the anchor. The tree isn't touched here: AddItem makes the node and
// links it to the item. The early exits return null before anything is attached.
template <class Base>
CQVSTBCtrlItem* CQVSToolbarCore<Base>::CreateNewItem(const CQVSToolbarItemInfo& info,
                                                     const wchar_t* itemTemplate, const wchar_t* id,
                                                     CQVSDrawElementInst* anchor) {
  CQVSDrawElement* found = FindItemTemplate(itemTemplate, info.m_nType);
  auto* group = dynamic_cast<CQVSDrawElementGroup*>(found);
  if (group == nullptr || !group->IsGroup()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSToolbarCtrl::CreateNewItem", __LINE__,
                   L"item template not found or not a group:template=%s\n",
                   itemTemplate ? itemTemplate : L"");
    return nullptr;
  }
  // Another group kind is copied into a tool-bar item template first.
  std::unique_ptr<CQVSDrawElementToolbarItem> fresh;
  if (group->GetType() != kQvsTypeToolbarItemElm) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::CreateNewItem", __LINE__,
                   L"template is not a standard tbitem element:%s\n", group->GetId().GetString());
    // The converted copy belongs to this call and is freed when it returns, so nothing may keep
    // the group pointer beyond that.
    fresh = std::make_unique<CQVSDrawElementToolbarItem>(0, m_pSet);
    group->CopyTo(fresh.get());
    group = fresh.get();
  }
  CQVSObject* itemSkin = nullptr;
  // A group that names no window is accepted, and the item is then made with a null item skin. A
  // name that is set but leads to no window definition ends the creation.
  if (group->m_strWindow.IsEmpty()) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::CreateNewItem", __LINE__,
                   L"group'idctrl was not been set:group=%s\n", group->GetId().GetString());
  } else {
    itemSkin = group->GetWindowDef();
    if (itemSkin == nullptr) return nullptr;
  }
  std::unique_ptr<CQVSTBCtrlItem> item = NewItem(id, group, itemSkin);
  if (item == nullptr) return nullptr;
  // The info's values go to the item's own copy of the template only.
  if (CQVSDrawElementToolbarItem* own = item->GetItemTemplate()) {
    info.ApplyTo(own);
    own->SetLayoutField(&own->m_bTemplate, 0);
    item->UpdateCloseFlag();
  }
  // Ownership leaves the unique_ptr here. From now on the item is taken away through
  // RemoveInstance, as AddItem does when the tree refuses the node.
  return QvsAttachNewInstance(m_pSet, std::move(item), m_pContentInst, anchor);
}

// Works in a fixed order: check the handles, find the place among the instances, create the item,
// settle its sizes, insert the node, fill in text and images, then ask for a layout. The item
// exists as an instance and as a tree node, and both must stand in the same order.
template <class Base>
CQVSTBCtrlItem* CQVSToolbarCore<Base>::AddItem(const CQVSToolbarItemInfo& info, QVTREENODE* parent,
                                               QVTREENODE* after) {
  if (m_pInstance == nullptr || m_pContentInst == nullptr) return nullptr;
  CQVSToolbarInfo* barInfo = GetToolbarInfo();
  if (barInfo == nullptr) return nullptr;
  // Handles are checked before anything of them is read.
  if (!m_tree.IsPlace(parent) || !m_tree.IsPlace(after) || after == m_tree.GetRootNode()) return nullptr;
  // Null and QVTREE_ROOT both become the real root node, so that the sibling check below compares
  // actual parents.
  QVTREENODE* parentNode = (parent == nullptr || parent == QVTREE_ROOT) ? m_tree.GetRootNode() : parent;
  // A live sibling must hang under the same parent. The codes for first and last, and null, are no
  // live nodes and pass this test.
  if (m_tree.IsLive(after) && after->parent != parentNode) return nullptr;

  // The instance that precedes the new item in the tree's pre-order.
  CQVSDrawElementInst* anchor = nullptr;
  // In an empty bar there is no item to stand behind, so the new instance goes to the last
  // position of the container.
  if (m_tree.GetRootNode()->firstChild == nullptr) {
    anchor = PosCode(QV_POS_LAST_VALUE);
  } else {
    QVTREENODE* prev = nullptr;
    if (after == QVTREE_FIRST)
      prev = nullptr;
    else if (after == nullptr || after == QVTREE_LAST)
      prev = parentNode->lastChild;
    else
      prev = after;
    // The anchor is the end of the previous sibling's whole subtree, not the sibling itself. With
    // A holding A1 and A2, an item added after A is anchored at A2; anchored at A it would land
    // among A's children. Without a previous sibling the parent comes directly before the new
    // item, and at root level nothing does, which leads to the first position.
    QVTREENODE* before = prev != nullptr ? (prev->lastChild ? m_tree.GetLastDescendant(prev) : prev)
                                         : (parentNode != m_tree.GetRootNode() ? parentNode : nullptr);
    CQVSTBCtrlItem* beforeItem = before != nullptr ? static_cast<CQVSTBCtrlItem*>(before->data) : nullptr;
    anchor = beforeItem != nullptr ? beforeItem : PosCode(QV_POS_FIRST_VALUE);
  }

  // The strings are read only when their bits are set, so that null keeps its meaning of not given
  // for CreateNewItem.
  const wchar_t* id = (info.m_ullBits & kQvsItemId) ? info.m_strId.GetString() : nullptr;
  const wchar_t* tmplName = (info.m_ullBits & kQvsItemTemplate) ? info.m_strTemplate.GetString() : nullptr;
  CQVSTBCtrlItem* item = CreateNewItem(info, tmplName, id, anchor);
  if (item == nullptr) return nullptr;
  CQVSDrawElement* def = item->GetDefinition();
  CQVSDrawElementToolbarItem* own = item->GetItemTemplate();

  // Sizes: the item keeps its own when given or when its template sets one.
  const BOOL vert = IsVert();
  if (info.m_ullBits & kInfoWidth) {
    def->SetLayoutField(&def->m_width, info.m_width);
    def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
  }
  if (info.m_ullBits & kInfoHeight) {
    def->SetLayoutField(&def->m_height, info.m_height);
    def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
  }
  // The width bits may stem from the info or from the template; either way the item counts as
  // having its own width, and DoLayoutSubItems leaves it alone. The test must come before the
  // bar's default is written below, since that sets the same width bit and would make each item
  // look self-sized.
  if (def->m_ullBits & (QVS_ELMBIT_WIDTH | QVS_ELMBIT_AUTOWIDTH)) item->SetSizeFlags(QVS_TBSF_OWNWIDTH, 0);
  if (def->m_ullBits & (QVS_ELMBIT_HEIGHT | QVS_ELMBIT_AUTOHEIGHT)) item->SetSizeFlags(QVS_TBSF_OWNHEIGHT, 0);
  // Only the size along the bar gets the bar's default here: the width on a horizontal bar, the
  // height on a vertical one. The own-size flag stays clear, so the layout pass may replace the
  // value.
  if (!vert && !(item->GetSizeFlags() & QVS_TBSF_OWNWIDTH)) {
    def->SetLayoutField(&def->m_width, barInfo->m_itemWidth);
    def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
  }
  if (vert && !(item->GetSizeFlags() & QVS_TBSF_OWNHEIGHT)) {
    def->SetLayoutField(&def->m_height, barInfo->m_itemHeight);
    def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
  }
  // The container places the item along the bar.
  if (vert) {
    def->SetLayoutBits(QVS_ELMBIT_TOP, QVS_ELMBIT_BOTTOM);
  } else {
    def->SetLayoutBits(QVS_ELMBIT_LEFT, QVS_ELMBIT_RIGHT);
  }

  QVTREENODE* node = m_tree.InsertItem(item, parentNode, after);
  if (node == nullptr) {
    // The instance was attached before the node was tried, so it has to be taken out again or it
    // would stay in the container without a node.
    m_pInstance->RemoveInstance(item);
    return nullptr;
  }
  // This back link must be in place before the item can be found by id: FindItemById accepts an
  // item only if its node leads back to it.
  item->SetNode(node);

  // An empty icon element name falls back to "icon". The text element has no such fallback, and
  // GetItemElementText answers an empty string when neither the caller nor the item names one.
  if (own != nullptr) {
    item->SetTextElement(own->m_strTextElement.GetString());
    item->SetImageElement(own->m_strIconElement.IsEmpty() ? L"icon" : own->m_strIconElement.GetString());
  }
  if (info.m_ullBits & kQvsItemText) item->SetText(info.m_strText.GetString(), nullptr, 0);
  // An icon given by the info wins over the template's, even when it is empty. The template's icon
  // is used only when the info's bit is clear, and in that case the condition has already shown
  // that own is not null.
  if ((info.m_ullBits & kQvsItemIcon) || (own != nullptr && !own->m_strIcon.IsEmpty()))
    item->SetItemImage(
        (info.m_ullBits & kQvsItemIcon) ? info.m_strIcon.GetString() : own->m_strIcon.GetString(), nullptr);
  if ((info.m_ullBits & kInfoCommand) && !info.m_strCommand.IsEmpty())
    item->SetProp(L"command", info.m_strCommand.GetString(), nullptr, 0);
  if (info.m_nType == QVS_TBI_PUSHPOP && (info.m_ullBits & kInfoPopCmd) && !info.m_strPopCmd.IsEmpty())
    item->SetPopupCommand(info.m_strPopCmd.GetString());
  if ((info.m_ullBits & kInfoTooltip) && !info.m_strTooltip.IsEmpty())
    def->PutPropText(L"tooltip", info.m_strTooltip.GetString(), L"API", nullptr);

  // An item put under a collapsed parent doesn't change the shown run, so no layout is requested
  // for it. Nodes at root level have no parent item and do request one.
  const CQVSTBCtrlItem* parentItem = ItemOfNode(parentNode);
  if (parentItem == nullptr || (parentItem->GetState() & TVIS_EXPANDED))
    RequestRelayout(node, QVS_TBL_INSERT);

  if (IsTabMode()) {
    item->ShowTabElement(FALSE, &m_rcTabArea);
    // The first item of an empty selection becomes the selected tab. Selecting can run handlers
    // that remove the item, which is why the node is asked again before the item is returned.
    if (m_pSelected == nullptr && ItemOfNode(node) == item) SelectItem(node, 0);
  }
  return ItemOfNode(node) == item ? item : nullptr;
}

// Looks among the container's children first and then in the whole instance. A hit counts only if
// it is an item of this bar whose node still points back to it, so an item that DeleteItemInst has
// already parted from its node is no longer found.
template <class Base>
CQVSTBCtrlItem* CQVSToolbarCore<Base>::FindItemById(const wchar_t* id) {
  if (id == nullptr || m_pInstance == nullptr) return nullptr;
  CQVSDrawElementInst* found = nullptr;
  if (auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(m_pContentInst))
    found = container->Children().FindInstance(id);
  if (found == nullptr) found = m_pInstance->FindInstance(id);
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::FindItemById", __LINE__,
                   L"cannnot find item: id=%s\n", id);
    return nullptr;
  }
  auto* item = dynamic_cast<CQVSTBCtrlItem*>(found);
  if (item == nullptr || item->GetBar() != this || ItemOfNode(item->GetNode()) != item) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::FindItemById", __LINE__,
                   L"item type mismatched: id=%s\n", id);
    return nullptr;
  }
  return item;
}

template <class Base>
QVTREENODE* CQVSToolbarCore<Base>::FindNodeById(const wchar_t* id) {
  CQVSTBCtrlItem* item = FindItemById(id);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::FindNodeById", __LINE__,
                   L"item not find: id=%s\n", id ? id : L"");
    return nullptr;
  }
  return item->GetNode();
}

namespace {

// Decides for the tree walks whether a node's children are shown. A node without an item, such as
// the root, counts as not expanded.
bool IsExpanded(const QVTREENODE* node) {
  const auto* item = static_cast<const CQVSTBCtrlItem*>(node->data);
  return item != nullptr && (item->GetState() & TVIS_EXPANDED) != 0;
}

}  // namespace

// Visible here means not hidden by a collapsed parent; the item may still lie outside the view.
// PopupMenu relies on this to go on past the last item in view.
template <class Base>
QVTREENODE* CQVSToolbarCore<Base>::NextVisible(QVTREENODE* node) const {
  return ItemOfNode(node) != nullptr ? m_tree.NextShown(node, IsExpanded) : nullptr;
}

template <class Base>
QVTREENODE* CQVSToolbarCore<Base>::PrevVisible(QVTREENODE* node) const {
  return ItemOfNode(node) != nullptr ? m_tree.PrevShown(node, IsExpanded) : nullptr;
}

// Null and QVTREE_ROOT stand for the root in the codes 1, 2 and 4, while the codes 3, 6 and 7 need
// a live node. A handle that is neither gets null before anything is read from it.
template <class Base>
QVTREENODE* CQVSToolbarCore<Base>::GetNextItem(QVTREENODE* node, int code) {
  const bool live = m_tree.IsLive(node);
  const bool root = node == nullptr || node == QVTREE_ROOT;
  switch (code) {
    case 0: return m_tree.GetRootNode()->firstChild;
    case 1:
    case 2:
    case 4:
      if (!live && !root) return nullptr;
      return m_tree.GetRelative(node == nullptr ? QVTREE_ROOT : node, code);
    case 3: return live ? m_tree.GetParent(node) : nullptr;
    case 5: return m_pFirstVisible;
    case 6:
      // The step stops at the end of the range in view. With B, C and D in view and E after them,
      // code 6 at D returns null although NextVisible would give E; code 7 does the same at the
      // first one.
      if (!live || m_pFirstVisible == nullptr || node == m_pLastVisible) return nullptr;
      return NextVisible(node);
    case 7:
      if (!live || m_pFirstVisible == nullptr || node == m_pFirstVisible) return nullptr;
      return PrevVisible(node);
    case 10: return m_pLastVisible;
    default: return nullptr;
  }
}

// An empty or null element name means the item's own text element. If that is empty as well, the
// call succeeds with an empty string, so QVS_OK doesn't prove that there is any text.
template <class Base>
int CQVSToolbarCore<Base>::GetItemElementText(QVTREENODE* node, CQVString* out, const wchar_t* element) {
  CQVSTBCtrlItem* item = ItemOfNode(node);
  if (out == nullptr) return QVS_E_NULLARG;
  if (item == nullptr) return QVS_E_NOTFOUND;
  const wchar_t* path =
      (element != nullptr && *element != L'\0') ? element : item->GetTextElement().GetString();
  out->Assign(L"");
  if (path == nullptr || *path == L'\0') return QVS_OK;
  CQVString text;
  item->GetText(&text, path);
  *out = text;
  return QVS_OK;
}

// When the id is unknown, the output string is left as it was. GetItemImage differs here: it
// empties the string before it returns QVS_E_NOTFOUND.
template <class Base>
int CQVSToolbarCore<Base>::GetItemText(const wchar_t* id, CQVString* out, const wchar_t* element) {
  CQVSTBCtrlItem* item = FindItemById(id);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::GetItemText", __LINE__,
                   L"item by id=%s not find\n", id ? id : L"");
    return QVS_E_NOTFOUND;
  }
  return GetItemElementText(item->GetNode(), out, element);
}

template <class Base>
int CQVSToolbarCore<Base>::GetItemImage(const wchar_t* id, CQVString* out, const wchar_t* element) {
  if (out == nullptr) return QVS_E_NULLARG;
  CQVSTBCtrlItem* item = FindItemById(id);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::GetItemImage", __LINE__,
                   L"item by id=%s not find\n", id ? id : L"");
    out->Assign(L"");
    return QVS_E_NOTFOUND;
  }
  return item->GetImage(out, element);
}

// A node counts as being under itself. The walk reads the parent links, so the node must still be
// in the tree.
template <class Base>
bool CQVSToolbarCore<Base>::IsUnder(QVTREENODE* node, QVTREENODE* parent) {
  for (QVTREENODE* n = node; n != nullptr; n = n->parent)
    if (n == parent) return true;
  return false;
}

// Clears each kept pointer that refers to the node or to something below it, pressed items
// included. It has to run before the tree deletes the node, because IsUnder climbs through the
// parent links.
template <class Base>
void CQVSToolbarCore<Base>::ForgetNode(QVTREENODE* node) {
  for (QVTREENODE** ref : {&m_pFirstVisible, &m_pLastVisible, &m_pSelected, &m_pLeftPressed, &m_pRightPressed,
                           &m_pLastLeftPress})
    if (*ref != nullptr && IsUnder(*ref, node)) *ref = nullptr;
}

// Null or the root empties the whole bar. Otherwise the children go first, then the item's
// instance, then its node. Selecting and notifying can run handlers that remove items, so the node
// and its neighbour are checked again after each such call.
template <class Base>
int CQVSToolbarCore<Base>::DeleteItemInst(QVTREENODE* node, BOOL freeInstance) {
  if (node == nullptr || node == QVTREE_ROOT || node == m_tree.GetRootNode()) {
    DeleteAllChild(m_tree.GetRootNode(), TRUE);
    return QVS_OK;
  }
  CQVSTBCtrlItem* item = ItemOfNode(node);
  if (item == nullptr) return QVS_E_NOTFOUND;
  // No layout is requested for the children, since the request at the end covers the whole
  // removal.
  DeleteAllChild(node, FALSE);
  // A handler may have removed the item meanwhile.
  if (ItemOfNode(node) != item) return QVS_OK;

  // The neighbour must be found while the node is still in the tree. In a row A, B, C, removing B
  // gives A, and removing A gives B because nothing stands before it.
  QVTREENODE* neighbour = PrevVisible(node);
  if (neighbour == nullptr) neighbour = NextVisible(node);
  // The selection moves either before the delete notice or after the removal, as
  // SelectsBeforeDeleteNotify decides. The answer is kept now because m_pSelected may change
  // during the handlers.
  const bool selectAfter = node == m_pSelected && !SelectsBeforeDeleteNotify();
  if (node == m_pSelected && !selectAfter) {
    SelectItem(neighbour, 0);
    if (ItemOfNode(node) != item) return QVS_OK;
    if (!m_tree.IsLive(neighbour)) neighbour = nullptr;
  }
  // Parting the item from its node before the notice makes FindItemById refuse it, so a handler
  // that deletes the same id gets QVS_E_NOTFOUND and doesn't start a second removal.
  item->SetNode(nullptr);
  NotifyItems(QVS_TBN_DELETEITEM, 0, node, nullptr, nullptr);
  // The handler may have removed the neighbour, or the node with its parent;
  // no other removal reaches an item that has left its node, so its instance
  // is still there to be freed here.
  if (!m_tree.IsLive(neighbour)) neighbour = nullptr;
  if (freeInstance && m_pInstance != nullptr) m_pInstance->RemoveInstance(item);
  if (!m_tree.IsLive(node)) {
    if (selectAfter && !ItemOfNode(m_pSelected)) SelectItem(ItemOfNode(neighbour) ? neighbour : nullptr, 0);
    return QVS_OK;
  }
  ForgetNode(node);
  // The handle is taken while the node is still live. After DeleteItem the node pointer serves
  // only as a mark to compare with, and m_pGoneNode holds it just for the length of the SelectItem
  // call.
  const HTREEITEM gone = m_tree.HandleOf(node);
  m_tree.DeleteItem(node);
  if (selectAfter && m_pSelected == nullptr) {
    // The removed node stays the old selection of the record (as its handle only).
    m_pSelected = node;
    m_pGoneNode = node;
    m_hGoneHandle = gone;
    SelectItem(neighbour, 0);
    m_pGoneNode = nullptr;
    if (!m_tree.IsLive(neighbour)) neighbour = nullptr;
  }
  // If the removed node was the first in view, ForgetNode has cleared that pointer, and
  // RequestRelayout takes a live neighbour as the provisional first one.
  RequestRelayout(neighbour, QVS_TBL_REMOVE);
  return QVS_OK;
}

template <class Base>
int CQVSToolbarCore<Base>::DeleteItem(const wchar_t* id) {
  CQVSTBCtrlItem* item = FindItemById(id);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSToolbarCtrl::DeleteItem", __LINE__,
                   L"item by name not find:name=%s\n", id ? id : L"");
    return QVS_E_NOTFOUND;
  }
  return DeleteItemInst(item->GetNode(), TRUE);
}

// Removes what is below the parent and keeps the parent itself. Null, QVTREE_ROOT and the root
// node all mean the whole tree.
template <class Base>
int CQVSToolbarCore<Base>::DeleteAllChild(QVTREENODE* parent, BOOL relayout) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::DeleteAllChild", __LINE__,
                 L"IN:parent=%p,layout=%d\n", static_cast<void*>(parent), relayout);
  const bool root = parent == nullptr || parent == QVTREE_ROOT || parent == m_tree.GetRootNode();
  if (!root && !m_tree.IsLive(parent)) return QVS_E_NOTFOUND;
  QVTREENODE* p = root ? m_tree.GetRootNode() : parent;
  if (root) {
    m_pFirstVisible = m_pLastVisible = m_pSelected = nullptr;
  } else {
    // Pointers into the doomed subtree are dropped before any handler runs. One that refers to the
    // parent itself stays, so a selected parent remains selected.
    for (QVTREENODE** ref : {&m_pFirstVisible, &m_pLastVisible, &m_pSelected})
      if (*ref != nullptr && *ref != p && IsUnder(*ref, p)) *ref = nullptr;
  }
  DeleteAllChildRapid(p);
  if (relayout && (root || m_tree.IsLive(p))) RequestRelayout(root ? nullptr : p, QVS_TBL_REMOVE);
  return QVS_OK;
}

// Works depth first, so a node has lost its children by the time it is deleted. For A with child
// A1, followed by B, the notices come in the order A1, A, B.
template <class Base>
void CQVSToolbarCore<Base>::DeleteAllChildRapid(QVTREENODE* parent) {
  const bool root = parent == nullptr || parent == QVTREE_ROOT || parent == m_tree.GetRootNode();
  QVTREENODE* p = root ? m_tree.GetRootNode() : parent;
  if (!root && !m_tree.IsLive(p)) return;
  // Each child is looked up again after the handlers ran: they may have
  // removed items themselves.
  while (p->firstChild != nullptr) {
    QVTREENODE* child = p->firstChild;
    DeleteAllChildRapid(child);
    if (!m_tree.IsLive(child) || (!root && !m_tree.IsLive(p))) return;
    if (p->firstChild != child) continue;
    CQVSTBCtrlItem* item = ItemOfNode(child);
    if (item != nullptr) {
      NotifyItems(QVS_TBN_DELETEITEM, 0, child, nullptr, nullptr);
      // Here the item keeps its node during the notice, so a handler can find and delete it. The
      // check makes sure that the instance is removed only if the handler hasn't done so.
      if (ItemOfNode(child) == item) {
        item->SetNode(nullptr);
        if (m_pInstance != nullptr) m_pInstance->RemoveInstance(item);
      }
    }
    if (!m_tree.IsLive(child)) continue;
    ForgetNode(child);
    m_tree.DeleteItem(child);
    if (!root && !m_tree.IsLive(p)) return;
  }
}

// A single layout request follows all removals. Its node is null because no item is left to tell
// where the change happened.
template <class Base>
void CQVSToolbarCore<Base>::DeleteAllItems() {
  DeleteAllChildRapid(m_tree.GetRootNode());
  m_pFirstVisible = m_pLastVisible = m_pSelected = m_pLeftPressed = m_pRightPressed = m_pLastLeftPress =
      nullptr;
  RequestRelayout(nullptr, QVS_TBL_REMOVE);
}

QVS_TOOLBAR_CORE_INSTANCES
