// The tree window's items: building them from templates and infos, linking
// them into the item tree and the item container in display order, and
// deleting them with the references the tree keeps to them.
#include <cwchar>

#include "skin/ctrlskins/tree_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

namespace {

// Only null means the caller left an argument out; an empty string counts as given, so a text can
// be set to empty on purpose.
bool Given(const wchar_t* text) { return text != nullptr; }

// Position codes in the pointer type, handed over where an instance to follow is expected; they
// are not objects to dereference.
CQVSDrawElementInst* const kHead = QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);
CQVSDrawElementInst* const kTail = QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);

}  // namespace

CQVSTreeCtrlItem* CQVSTreeCtrl::CreateNewItem(const wchar_t* id, const wchar_t* itemTemplate,
                                              CQVSDrawElementInst* follow) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl == nullptr || m_pSet == nullptr || m_pContainer == nullptr) return nullptr;
  CQVSDrawElementGroup* group = QvsFindTreeItemTemplate(m_pSet, ctrl, itemTemplate, &m_dwTemplateId);
  CQVSObject* window = group != nullptr ? group->GetWindowDef() : nullptr;
  if (window == nullptr) return nullptr;
  // The attach call takes over the new item, and the caller gets a plain pointer that it must not
  // free. A null follow means the head of the container.
  return QvsAttachNewInstance(m_pSet,
                              std::make_unique<CQVSTreeCtrlItem>(id, group, ctrl, m_pInstance, window),
                              m_pContainer, follow != nullptr ? follow : kHead);
}

QVTREENODE* CQVSTreeCtrl::InsertItem(const wchar_t* id, const wchar_t* itemTemplate, QVTREENODE* parent,
                                     QVTREENODE* after, const wchar_t* textElement, const wchar_t* text,
                                     const wchar_t* iconElement, const wchar_t* icon) {
  CQVSTreeItemInfo info;
  info.m_strId.Assign(id != nullptr ? id : L"");
  if (Given(itemTemplate)) info.m_strTemplate.Assign(itemTemplate);
  if (Given(text)) {
    info.m_strText.Assign(text);
    // The bit records that a text was given at all. With text L"" the string alone looks unset,
    // but the bit still makes InsertItemFromInfo call SetText with the empty string.
    info.m_ullBits |= QvsCommandItemProp::m_strText;
  }
  if (Given(icon)) {
    info.m_strIcon.Assign(icon);
    info.m_ullBits |= QvsCommandItemProp::m_strIcon;
  }
  if (Given(textElement)) {
    info.m_strTextElement.Assign(textElement);
    info.m_ullBits |= QvsCommandItemProp::m_strTextElement;
  }
  if (Given(iconElement)) {
    info.m_strIconElement.Assign(iconElement);
    info.m_ullBits |= QvsCommandItemProp::m_strIconElement;
  }
  return InsertItemFromInfo(&info, parent, after);
}

QVTREENODE* CQVSTreeCtrl::InsertItemFromInfo(const CQVSTreeItemInfo* info, QVTREENODE* parent,
                                             QVTREENODE* after) {
  if (info == nullptr) return nullptr;
  QVTREENODE* root = m_tree.GetRootNode();
  // The parent goes in by address, so every later comparison with the root uses the value this
  // check leaves behind, not the argument as the caller passed it.
  if (!CheckInsertPlace(&parent, after)) return nullptr;

  // 1. The instance to follow keeps the container in display order.
  CQVSDrawElementInst* follow = InsertPlace(parent, after, kTail);
  // Nothing has been created yet, so leaving here needs no undoing.
  if (follow == nullptr) return nullptr;

  // 2. The item.
  const wchar_t* templateName = info->m_strTemplate.IsEmpty() ? nullptr : info->m_strTemplate.GetString();
  CQVSTreeCtrlItem* item = CreateNewItem(info->m_strId.GetString(), templateName, follow);
  if (item == nullptr) return nullptr;

  // 3. Shown, placed by the container, with its own height or the skin's.
  if (CQVSDrawElement* def = item->GetDefinition()) {
    // The item's definition stems from a template, so its template mark is cleared as both field
    // and bit before the item takes part in the layout.
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    // This test must come before the height bit is set below, or an item that takes the skin's
    // height would pass for one with its own. The flag is written in both branches because a new
    // item starts with QVS_TIF_OWNHEIGHT set; clearing it lets LayoutNode keep the height in step
    // with ItemHeight().
    if (def->m_ullBits & QVS_ELMBIT_HEIGHT) {
      item->SetSizeFlags(item->GetSizeFlags() | QVS_TIF_OWNHEIGHT);
    } else {
      if (auto* tree = dynamic_cast<CQVSTreeInfoData*>(GetSkinCtrl()))
        def->SetLayoutField(&def->m_height, tree->m_itemHeight);
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
      item->SetSizeFlags(item->GetSizeFlags() & ~QVS_TIF_OWNHEIGHT);
    }
    def->SetLayoutBits(0, QVS_ELMBIT_TOP | QVS_ELMBIT_BOTTOM);
    def->SetLayoutBits(QVS_ELMBIT_LEFT, 0);
    // Under a collapsed or hidden parent the item stays hidden until the
    // parent shows its children (no layout pass runs for it now).
    const bool shown =
        parent == root || ((ItemOf(parent)->GetState() & TVIS_EXPANDED) != 0 && ItemOf(parent)->IsVisible());
    // An expanded parent is not enough: if it sits under a collapsed grandparent it is itself
    // invisible, so the new child starts hidden too. Top-level items skip these tests, as the root
    // has no collapsed state to respect.
    if (!shown) item->SetProp(L"visible", L"false", nullptr, 0);
  }

  // 4. The node.
  QVTREENODE* node = LinkNewItem(item, parent, after);
  if (node == nullptr) return nullptr;

  // 5. Texts and icon.
  if (!info->m_strTextElement.IsEmpty() || (info->m_ullBits & QvsCommandItemProp::m_strTextElement))
    item->SetTextElement(info->m_strTextElement.GetString());
  // Either condition is enough: an info filled by hand may carry a text without its bit, and a
  // given but empty text has only the bit.
  if (!info->m_strText.IsEmpty() || (info->m_ullBits & QvsCommandItemProp::m_strText))
    item->SetText(info->m_strText.GetString(), nullptr, 0);
  if (!info->m_strIconElement.IsEmpty() || (info->m_ullBits & QvsCommandItemProp::m_strIconElement))
    item->SetImageElement(info->m_strIconElement.GetString());
  if (!info->m_strIcon.IsEmpty() || (info->m_ullBits & QvsCommandItemProp::m_strIcon))
    item->SetItemImage(info->m_strIcon.GetString(), nullptr);

  // 6. A layout pass when the item can show.
  if (parent == root || (ItemOf(parent)->GetState() & TVIS_EXPANDED) != 0)
    RequestTreeRelayout(node->prev != nullptr ? node->prev : (parent == root ? nullptr : parent),
                        QVS_TRL_INSERT);

  // 7. The sub-items, last each.
  for (CQVListNode* n = info->m_children.GetHead(); n != nullptr; n = n->GetNext())
    InsertItemFromInfo(static_cast<const CQVSTreeItemInfo*>(n), node, QVTREE_LAST);

  // 8. Open when the skin says so.
  if (info->m_bExpand && node->firstChild != nullptr) Expand(node, 2);  // 2: expand
  // The results of the recursive inserts are not looked at, so a node returned here may have fewer
  // children than the info lists. Expanding waits until after that loop because it needs a first
  // child.
  return node;
}

// --- deleting ---

void CQVSTreeCtrl::ForgetOwnNode(QVTREENODE* node, bool subtree) {
  // The loop runs over the addresses of the members, so writing through ref clears the member
  // itself. With subtree set, a reference to a descendant of the node is dropped as well, since it
  // would otherwise outlive its node.
  for (QVTREENODE** ref : {&m_pRelayoutStart, &m_pDragged}) {
    if (*ref == nullptr) continue;
    if ((!subtree && *ref == node) || (subtree && IsInSubtree(*ref, node))) *ref = nullptr;
  }
}

void CQVSTreeCtrl::DeleteAllItems() {
  DeleteAllChild(m_tree.GetRootNode(), TRUE, FALSE);
  ClearNodes();
  m_pRelayoutStart = m_pDragged = nullptr;
  // No pass is requested while the skin is being taken off or when there is no container, without
  // which DoLayout has nothing to place. The null start stands for the whole tree.
  if (!m_bUnskinning && m_pContainer != nullptr) RequestTreeRelayout(nullptr, QVS_TRL_DELETE);
}

int CQVSTreeCtrl::DeleteItemByElement(CQVSDrawElementInst* element) {
  auto* item = dynamic_cast<CQVSTreeCtrlItem*>(element);
  // The node must lead back to this very item, which rules out an item that is not linked. A null
  // element or one of another type fails the cast and also gives 0.
  if (item == nullptr || ItemOf(item->GetNode()) != item) return 0;
  return DeleteItem(item->GetNode(), TRUE);
}
