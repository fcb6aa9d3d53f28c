// The tree object's members. Each one runs on the tree's thread (carried
// there from a script's worker) and reads the tree only there; once the
// proxy closed the object they give the empty value of their type.
#include "skin/script/disp_ctrl_tree.h"

#include "skin/model/skin_types.h"
#include "skin/script/disp_ctrl_ui_method.h"
#include "skin/script/disp_element.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

// Items travel as VT_UI4 handles, with 0 for none. The type list of a row has to follow the
// parameters of its member: insert has four strings, two handles and two more strings, as JSInsert
// does.
QV_BEGIN_DISPATCH_MAP(CQVSDispTreeCtrl, CQVSDispCtrl)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"insert", JSInsert, VT_UI4,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_UI4 VTS_UI4 VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"delete", JSDelete, VT_I4, VTS_UI4)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"deleteById", JSDeleteById, VT_I4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"deleteAll", JSDeleteAll, VT_I4, VTS_NONE)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"deleteAllChild", JSDeleteAllChild, VT_I4, VTS_UI4)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"expand", JSExpand, VT_I4, VTS_UI4 VTS_I4)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"moveBefore", JSMoveBefore, VT_I4, VTS_UI4 VTS_UI4)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"moveAfter", JSMoveAfter, VT_I4, VTS_UI4 VTS_UI4)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"getItemById", JSGetItemById, VT_UI4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispTreeCtrl, L"getItemElement", JSGetItemElement, VT_DISPATCH, VTS_UI4)
QV_END_DISPATCH_MAP()

namespace {

IDispatch* const kNoObject = nullptr;

// The value is unsigned, so widening it to pointer size fills with zeros: 0x80000000 stays
// 0x80000000 and doesn't turn into a negative address.
HTREEITEM ToHandle(ULONG value) { return reinterpret_cast<HTREEITEM>(static_cast<UINT_PTR>(value)); }

}  // namespace

CQVSDispTreeCtrl::CQVSDispTreeCtrl(CQVSTreeCtrl* owner) : CQVSDispCtrl(owner) {}

CQVSTreeCtrl* CQVSDispTreeCtrl::Tree() const { return dynamic_cast<CQVSTreeCtrl*>(m_pOwner); }

// Null alone is ambiguous, so known tells the cases apart: handle 0 gives null with TRUE (no item
// was named), a handle the tree doesn't find gives null with FALSE and a log line under method.
// Callers that accept 0 must test known, the others can test the node.
QVTREENODE* CQVSDispTreeCtrl::NodeOf(CQVSTreeCtrl* tree, const wchar_t* method, ULONG handle, BOOL* known) {
  *known = TRUE;
  if (handle == 0) return nullptr;
  QVTREENODE* node = tree->GetTree().NodeOf(ToHandle(handle));
  if (node == nullptr) {
    *known = FALSE;
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"item handle=%08x not find\n",
                   static_cast<unsigned>(handle));
  }
  return node;
}

// The opposite direction of NodeOf: the number a script receives here is the one it passes back to
// the other members.
ULONG CQVSDispTreeCtrl::HandleOf(CQVSTreeCtrl* tree, const QVTREENODE* node) {
  return static_cast<ULONG>(reinterpret_cast<UINT_PTR>(tree->GetTree().HandleOf(node)));
}

ULONG CQVSDispTreeCtrl::JSInsert(const wchar_t* templ, const wchar_t* id, const wchar_t* text,
                                 const wchar_t* image, ULONG parent, ULONG after, const wchar_t* textPart,
                                 const wchar_t* imagePart) {
  return OnUIThread(L"UIInsertItem", 0UL, [&]() -> ULONG {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return 0;
    BOOL parentKnown = TRUE, afterKnown = TRUE;
    // Both handles are resolved before either is tested, so that two wrong ones are both logged. A
    // 0 passes the test and reaches InsertItem as a null node.
    QVTREENODE* parentNode = NodeOf(tree, L"CQVSDispTreeCtrl::JSInsert", parent, &parentKnown);
    QVTREENODE* afterNode = NodeOf(tree, L"CQVSDispTreeCtrl::JSInsert", after, &afterKnown);
    if (!parentKnown || !afterKnown) return 0;
    // The order differs from the script's: the id comes before the template, and each part stands
    // before its text or image.
    QVTREENODE* made = tree->InsertItem(id, QvsDispPart(templ), parentNode, afterNode, QvsDispPart(textPart),
                                        text, QvsDispPart(imagePart), image);
    return made != nullptr ? HandleOf(tree, made) : 0;
  });
}

LONG CQVSDispTreeCtrl::JSDelete(ULONG item) {
  return OnUIThread(L"UIDeleteItem", 0L, [&]() -> LONG {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return 0;
    BOOL known = TRUE;
    QVTREENODE* node = NodeOf(tree, L"CQVSDispTreeCtrl::JSDelete", item, &known);
    // Handle 0 fails here too, since it names no item; this member can't be used to clear the
    // tree. An unknown handle is logged twice, by NodeOf and below.
    if (node == nullptr || !tree->DeleteItem(node, TRUE)) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispTreeCtrl::JSDelete", __LINE__,
                     L"delete item=%p failed\n", static_cast<const void*>(ToHandle(item)));
      return QVS_E_CREATEFAILED;
    }
    return QVS_OK;
  });
}

LONG CQVSDispTreeCtrl::JSDeleteById(const wchar_t* id) {
  return OnUIThread(L"UIDeleteItemById", 0L, [&]() -> LONG {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return 0;
    // A null id is treated like one that isn't found. The log tells the causes apart: a missing
    // item writes both lines, a deletion the tree refused only the second.
    QVTREENODE* node = id != nullptr ? tree->FindItemNodeById(id) : nullptr;
    if (node == nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispTreeCtrl::JSDeleteById", __LINE__,
                     L"cannot find item by id=%s\n", QvsDispText(id));
    if (node == nullptr || !tree->DeleteItem(node, TRUE)) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispTreeCtrl::JSDeleteById", __LINE__,
                     L"delete item=%s failed\n", QvsDispText(id));
      return QVS_E_CREATEFAILED;
    }
    return QVS_OK;
  });
}

// The result is 0 in every case, also when the object is closed and nothing was deleted.
LONG CQVSDispTreeCtrl::JSDeleteAll() {
  OnUIThread(L"UIDeleteAllItems", [&] {
    if (CQVSTreeCtrl* tree = Tree()) tree->DeleteAllItems();
  });
  return 0;
}

LONG CQVSDispTreeCtrl::JSDeleteAllChild(ULONG item) {
  OnUIThread(L"UIDeleteAllChild", [&] {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return;
    BOOL known = TRUE;
    QVTREENODE* node = NodeOf(tree, L"CQVSDispTreeCtrl::JSDeleteAllChild", item, &known);
    // Here handle 0 means the root, so all items go. The test of known is what keeps an unknown
    // handle, which is null as well, from emptying the whole tree.
    if (known) tree->DeleteAllChild(node != nullptr ? node : QVTREE_ROOT, TRUE, TRUE);
  });
  return 0;
}

LONG CQVSDispTreeCtrl::JSExpand(ULONG item, LONG code) {
  OnUIThread(L"UIExpand", [&] {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return;
    BOOL known = TRUE;
    QVTREENODE* node = NodeOf(tree, L"CQVSDispTreeCtrl::JSExpand", item, &known);
    // Testing the node is enough, as neither 0 nor an unknown handle has anything to expand; the
    // script gets 0 either way.
    if (node != nullptr) tree->Expand(node, static_cast<UINT>(code));
  });
  return 0;
}

// Both move members end here; method only names the caller in the log, and before picks the side
// of the sibling.
LONG CQVSDispTreeCtrl::Move(const wchar_t* method, ULONG item, ULONG other, bool before) {
  return OnUIThread(L"UIMoveItem", 0L, [&]() -> LONG {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return 0;
    BOOL itemKnown = TRUE, otherKnown = TRUE;
    QVTREENODE* node = NodeOf(tree, method, item, &itemKnown);
    QVTREENODE* sibling = NodeOf(tree, method, other, &otherKnown);
    // The two handles are held to different rules: item must name a node, while other may be 0 and
    // then goes to the tree as a null sibling. If other is unknown, no move is tried and the
    // result counts as failed.
    const int moved = node != nullptr && otherKnown ? (before ? tree->MoveBeforeItem(node, sibling)
                                                              : tree->MoveAfterItem(node, sibling))
                                                    : 0;
    if (!moved) {
      CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__,
                     before ? L"move before item failed\n" : L"move after item failed\n");
      return QVS_E_CREATEFAILED;
    }
    return QVS_OK;
  });
}

LONG CQVSDispTreeCtrl::JSMoveBefore(ULONG item, ULONG other) {
  return Move(L"CQVSDispTreeCtrl::JSMoveBefore", item, other, true);
}

LONG CQVSDispTreeCtrl::JSMoveAfter(ULONG item, ULONG other) {
  return Move(L"CQVSDispTreeCtrl::JSMoveAfter", item, other, false);
}

// Writes no log line, so a script can use it to test whether an id exists: 0 means no such item, a
// null id or a closed object.
ULONG CQVSDispTreeCtrl::JSGetItemById(const wchar_t* id) {
  return OnUIThread(L"UIGetItemById", 0UL, [&]() -> ULONG {
    CQVSTreeCtrl* tree = Tree();
    QVTREENODE* node = tree != nullptr && id != nullptr ? tree->FindItemNodeById(id) : nullptr;
    return node != nullptr ? HandleOf(tree, node) : 0;
  });
}

IDispatch* CQVSDispTreeCtrl::JSGetItemElement(ULONG item) {
  return OnUIThread(L"UIGetItemElement", kNoObject, [&]() -> IDispatch* {
    CQVSTreeCtrl* tree = Tree();
    if (tree == nullptr) return nullptr;
    BOOL known = TRUE;
    // The result of known isn't looked at: the node alone decides what follows, and an unknown
    // handle has already been logged.
    QVTREENODE* node = NodeOf(tree, L"CQVSDispTreeCtrl::JSGetItemElement", item, &known);
    // The places name the root's first and last child; the root has no element.
    if (node == QVTREE_FIRST) node = tree->GetTree().GetRootNode()->firstChild;
    if (node == QVTREE_LAST) node = tree->GetTree().GetRootNode()->lastChild;
    CQVSTreeCtrlItem* found = tree->ItemOf(node);
    // A node for which the tree has no item gives no object.
    return found != nullptr ? QvsElementObjectRef(found) : nullptr;
  });
}
