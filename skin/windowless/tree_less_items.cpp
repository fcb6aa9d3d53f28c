// The windowless tree's items: building them from templates at the top
// level of the instance tree in display order, their texts, the selection,
// deleting them all and moving them among their siblings.
#include "skin/ctrlskins/tree_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowless/tree_less.h"
#include "skin/windowless/tree_less_item.h"

namespace {

// The skin's item height taken by a definition without its own: set, at the top, not bottom-bound.
void TakeItemHeight(CQVSDrawElement* def, const CQVSSizeValue& height) {
  def->SetLayoutField(&def->m_height, height);
  def->SetLayoutBits(QVS_ELMBIT_HEIGHT | QVS_ELMBIT_TOP, 0);
  def->SetLayoutBits(0, QVS_ELMBIT_BOTTOM);
}

}  // namespace

CQVSTreeLessElementInst* CQVSTreeLess::CreateNewItem(const wchar_t* itemTemplate,
                                                     CQVSDrawElementInst* anchor) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  auto* tree = dynamic_cast<CQVSTreeInfoData*>(ctrl);
  if (tree == nullptr || m_pSet == nullptr || m_pInstance == nullptr) return nullptr;
  CQVSDrawElementGroup* group = QvsFindTreeItemTemplate(m_pSet, ctrl, itemTemplate, &m_dwTemplateId);
  if (group == nullptr || group->GetType() != QVS_OBJ_GROUP) return nullptr;
  CQVSObject* window = group->GetWindowDef();
  if (window == nullptr) return nullptr;
  // A template without a height of its own takes the skin's, for good: it is
  // the default height of every item made from it.
  if (!(group->m_ullBits & QVS_ELMBIT_HEIGHT)) TakeItemHeight(group, tree->m_itemHeight);
  return QvsAttachNewInstance(
      m_pSet, std::make_unique<CQVSTreeLessElementInst>(group, ctrl, m_pInstance, window), nullptr, anchor);
}

QVTREENODE* CQVSTreeLess::InsertAfter(const wchar_t* itemTemplate, QVTREENODE* parent, QVTREENODE* after,
                                      const wchar_t* textElement, const wchar_t* text,
                                      const wchar_t* iconElement, const wchar_t* icon) {
  if (m_pInstance == nullptr) return nullptr;
  QVTREENODE* root = m_tree.GetRootNode();
  if (!CheckInsertPlace(&parent, after)) return nullptr;
  const bool position = after == nullptr || after == QVTREE_FIRST || after == QVTREE_LAST;

  // Items stay in display order at the top level, before the skin's own parts.
  CQVSDrawElementInst* anchor = InsertPlace(parent, after, kQvsTreeHead);
  if (anchor == nullptr) return nullptr;
  CQVSTreeLessElementInst* item = CreateNewItem(itemTemplate, anchor);
  if (item == nullptr) return nullptr;
  if (CQVSDrawElement* def = item->GetDefinition()) {
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    if (!(def->m_ullBits & QVS_ELMBIT_HEIGHT)) {
      if (auto* tree = dynamic_cast<CQVSTreeInfoData*>(GetSkinCtrl()))
        TakeItemHeight(def, tree->m_itemHeight);
    }
    def->SetLayoutBits(QVS_ELMBIT_LEFT | QVS_ELMBIT_TOP, 0);
  }
  // Under a collapsed parent the item stays hidden until the parent shows its children.
  const bool shown = parent == root || ItemOf(parent)->IsExpanded();
  if (!shown) item->SetProp(L"visible", L"false", nullptr, 0);

  QVTREENODE* node = LinkNewItem(item, parent, after);
  if (node == nullptr) return nullptr;
  if (text != nullptr) SetItemText(node, textElement, text);
  if (iconElement != nullptr && icon != nullptr) item->SetProp(L"src", icon, iconElement, 0);

  if (parent == root)
    RequestLayout(node->prev != nullptr ? node->prev : (position ? nullptr : after), QVS_TRL_INSERT);
  else if (shown)
    RequestLayout(node->prev != nullptr ? node->prev : parent, QVS_TRL_INSERT);
  return node;
}

int CQVSTreeLess::SetItemText(QVTREENODE* node, const wchar_t* element, const wchar_t* text) {
  CQVSTreeLessElementInst* item = ItemOf(node);
  if (item == nullptr) return QVS_E_NOTFOUND;
  if (item->SetText(text, element != nullptr && *element != L'\0' ? element : nullptr, 0) == QVS_OK)
    return QVS_OK;
  return item->SetProp(L"text", text, nullptr, 0);
}

void CQVSTreeLess::RedrawItem(CQVSTreeLessElementInst* item) {
  if (item == nullptr) return;
  AddDirty(item->GetArea());
  PostRedraw();
}

void CQVSTreeLess::SelectItem(QVTREENODE* node) {
  if (node != nullptr && ItemOf(node) == nullptr) return;
  QVTREENODE* old = SwapSelection(node);
  CQVSTreeLessElementInst* item = ItemOf(node);
  RedrawItem(item != nullptr ? item : ItemOf(old));
  Notify(QVS_TVN_SELCHANGED, QVS_TVC_BYMOUSE, old, node, nullptr);
}

void CQVSTreeLess::DeleteAllItems() {
  DeleteAllChild(m_tree.GetRootNode(), TRUE, FALSE);
  ClearNodes();
  if (!m_bUnskinning) RequestLayout(nullptr, QVS_TRL_DELETE);
}

// --- moving ---

int CQVSTreeLess::MoveItem(QVTREENODE* node, QVTREENODE* sibling, bool before) {
  if (ItemOf(node) == nullptr) return 0;
  const bool position = sibling == nullptr || sibling == QVTREE_FIRST || sibling == QVTREE_LAST;
  if (!position && (ItemOf(sibling) == nullptr || sibling->parent != node->parent)) return 0;
  if (!(before ? m_tree.MoveItemBefore(node, sibling) : m_tree.MoveItemAfter(node, sibling))) return 0;
  // The elements keep display order at the top level.
  if (m_pInstance != nullptr) MoveBlock(node, PlaceOf(node), m_pInstance->List(QVS_LIST_CHILD));
  RequestLayout(node, QVS_TRL_INSERT);
  return 1;
}

int CQVSTreeLess::MoveBeforeItem(QVTREENODE* node, QVTREENODE* sibling) {
  return MoveItem(node, sibling, true);
}

int CQVSTreeLess::MoveAfterItem(QVTREENODE* node, QVTREENODE* sibling) {
  return MoveItem(node, sibling, false);
}
