// The tree window: construction, its window class, the skin it starts and
// ends with, and reading items by handle and id. Items are in
// tree_wnd_items.cpp, expanding and selecting in tree_wnd_expand.cpp,
// sorting and moving in tree_wnd_sort.cpp, the layout in
// tree_wnd_layout.cpp, the mouse, keys and drags in tree_wnd_input.cpp and
// the tree-view messages in tree_wnd_messages.cpp; navigation, expanding,
// deleting, the records and the visible range are the item model both trees
// share (tree_core*.cpp).
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <algorithm>
#include <cwchar>

#include "platform/ui/window.h"
#include "skin/ctrlskins/tree_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/trees/tree_wnd_item.h"

namespace {

// The tree window's part of the shared item model.
constexpr QvsTreeRules kTreeCtrlRules{QVS_ITEMNM_MASK, false, true, false, true};

}  // namespace

CQVSTreeCtrl::CQVSTreeCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren), CQVSTreeItems(kTreeCtrlRules) {}

// Unlinking happens in this body because virtual calls such as ForgetOwnNode still reach this
// class's overrides here; in a base destructor they would not.
CQVSTreeCtrl::~CQVSTreeCtrl() {
  // The items go with the instance tree; none may call back into a half-gone tree.
  m_bUnskinning = true;
  UnlinkItems();
}

ATOM CQVSTreeCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_TREECTRL", L"CQVSTreeCtrl::RegisterClassW",
                              L"register treectrl class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSTreeCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSTreeCtrl>(set, hwnd, skinChildren);
}

// The script object is made on the first call and reused afterwards. The result is 1 in either
// case, so it tells nothing about m_pDisp.
int CQVSTreeCtrl::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kTree, this);
  return 1;
}

// --- the skin ---

namespace {

// Gives null for a null control or one that carries no tree info, so callers test the result
// before reading it.
CQVSTreeInfoData* TreeInfo(CQVSCtrl* ctrl) { return dynamic_cast<CQVSTreeInfoData*>(ctrl); }

}  // namespace

int CQVSTreeCtrl::ItemHeight() { return QvsTreeItemHeight(GetSkinCtrl()); }

int CQVSTreeCtrl::Indent() { return QvsTreeIndent(GetSkinCtrl()); }

void CQVSTreeCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  // A repeated call finds the container in place and stops, which keeps the skin's items from
  // being inserted twice.
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  m_pContainer = AddItemContainer({}, {});
  SetContentInstance(m_pContainer);
  if (CQVSTreeInfoData* info = TreeInfo(GetSkinCtrl())) {
    // Adding each top-level item at the last position keeps the order of the skin's list;
    // sub-items follow their parent inside InsertItemFromInfo.
    for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext())
      InsertItemFromInfo(static_cast<CQVSTreeItemInfo*>(n), QVTREE_ROOT, QVTREE_LAST);
  }
  // One scroll line is three items high: an item height of 20 gives 60. The lower bound of 1 keeps
  // the step from being zero when the skin gives no height.
  Bar(1).nLineStep = std::max(1, 3 * ItemHeight());
}

int CQVSTreeCtrl::OnPxyUnskin(BOOL unskinChildren) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::OnPxyUnskin", __LINE__, L"IN\n");
  // The items are deleted while the container is still set; only then are the content instance and
  // the pointer dropped. Clearing m_pContainer also lets a later OnInitSkin build a new one.
  DeleteAllItems();
  SetContentInstance(nullptr);
  m_pContainer = nullptr;
  const int result = CQVSCtrlBase::OnPxyUnskin(unskinChildren);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::OnPxyUnskin", __LINE__, L"OUT\n");
  return result;
}

// Unlike in the destructor, the control lives on, so the flag is raised only around the release
// and lowered once the base has freed the instances.
int CQVSTreeCtrl::FreeSkinInst() {
  // The container and the items go with the instance tree.
  m_bUnskinning = true;
  UnlinkItems();
  m_pContainer = nullptr;
  const int result = CQVSCtrlBase::FreeSkinInst();
  m_bUnskinning = false;
  return result;
}

void CQVSTreeCtrl::OnPxyInstPropChanged(const wchar_t* property) {
  // The name is compared without regard to case, and other properties are ignored. The line step
  // is derived from the item height, so it has to be computed again along with the layout.
  if (property != nullptr && wcscasecmp(property, L"itemheight") == 0) {
    Bar(1).nLineStep = std::max(1, 3 * ItemHeight());
    RequestTreeRelayout(QVTREE_ROOT, QVS_TRL_HEIGHT);
  }
}

// --- items by handle and id ---

CQVSTreeCtrlItem* CQVSTreeCtrl::ItemOf(QVTREENODE* node) const {
  // The downcast is unchecked and relies on this tree linking only CQVSTreeCtrlItem objects to its
  // nodes.
  return static_cast<CQVSTreeCtrlItem*>(LinkOf(node));
}

CQVSTreeCtrlItem* CQVSTreeCtrl::ItemAt(const QVTREENODE* node) {
  return static_cast<CQVSTreeCtrlItem*>(Linked(node));
}

int CQVSTreeCtrl::GetItemId(QVTREENODE* node, wchar_t* buffer, int length) {
  // The two positions mean the first and last top-level items. In an empty tree both become null
  // and end in the not-found branch.
  if (node == QVTREE_FIRST) node = m_tree.GetRootNode()->firstChild;
  if (node == QVTREE_LAST) node = m_tree.GetRootNode()->lastChild;
  CQVSTreeCtrlItem* item = ItemOf(node);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::GetItemId", __LINE__,
                   L"(%s,%08x)fail to get item by node:node=%p\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)), static_cast<void*>(node));
    return 0;
  }
  const wchar_t* id = item->GetId();
  const int size = static_cast<int>(wcslen(id));
  // Without a usable buffer the call is a length query; the result leaves out the terminator, so a
  // caller must allocate one character more.
  if (buffer == nullptr || length <= 0) return size;
  // A short buffer truncates the id: "item12" with length 4 stores "ite" and returns 3. A result
  // of 0 can mean a missing item or an empty id.
  const int copied = std::min(size, length - 1);
  wmemcpy(buffer, id, static_cast<size_t>(copied));
  buffer[copied] = L'\0';
  return copied;
}

// Returns whatever child of the container bears the id, without proving that it is a tree item;
// FindItemNodeById adds that check. A null id or a missing container ends in the same logged miss.
CQVSDrawElementInst* CQVSTreeCtrl::FindItemById(const wchar_t* id) {
  CQVSDrawElementInst* found = nullptr;
  if (id != nullptr && m_pContainer != nullptr) found = m_pContainer->FindChild(id);
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::FindItemById", __LINE__,
                   L"(%s,%08x)item by id not find:id=%s\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)), id ? id : L"");
  }
  return found;
}

QVTREENODE* CQVSTreeCtrl::FindItemNodeById(const wchar_t* id) {
  auto* item = dynamic_cast<CQVSTreeCtrlItem*>(FindItemById(id));
  // The item's node must lead back to this same item; an item that has been unlinked, or whose
  // node is no longer live, yields no handle.
  if (item == nullptr || ItemOf(item->GetNode()) != item) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::FindItemNodeById", __LINE__,
                   L"(%s,%08x)cannot find item: id=%s\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)), id ? id : L"");
    return nullptr;
  }
  return item->GetNode();
}

int CQVSTreeCtrl::SetItemHeight(QVTREENODE* node, int height) {
  CQVSTreeCtrlItem* item = ItemOf(node);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::SetItemHeight", __LINE__,
                   L"(%s,%08x)item from node not find\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)));
    return QVS_E_NOTFOUND;
  }
  return item->SetPropInt(L"height", height, 0, 0);
}

int CQVSTreeCtrl::GetItemProp(QVTREENODE* node, const wchar_t* name, wchar_t* buffer, int length) {
  CQVSTreeCtrlItem* item = ItemOf(node);
  // The handle is judged before the buffer, so a bad handle reports QVS_E_NOTFOUND even when the
  // buffer is null too.
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::GetItemProp", __LINE__,
                   L"(%s,%08x)item by node not find\n", m_strPxyId.GetString(),
                   static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)));
    return QVS_E_NOTFOUND;
  }
  if (buffer == nullptr || length <= 0) return QVS_E_NULLARG;
  CQVString text;
  const int result = item->GetProp(name, &text);
  // When the property cannot be read, its error code is passed on and the caller's buffer stays
  // untouched.
  if (result != QVS_OK) return result;
  // Text that does not fit is cut and the result is still QVS_OK: "folder" with length 5 becomes
  // "fold".
  const int copied = std::min(text.GetLength(), length - 1);
  wmemcpy(buffer, text.GetString(), static_cast<size_t>(copied));
  buffer[copied] = L'\0';
  return QVS_OK;
}
