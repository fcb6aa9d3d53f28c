// The tree kind: windows and elements of a loaded document at three screen
// dpi with nested items, inheritance that takes no tree data, the element's
// settings applied onto an info, and item copies.
#include <memory>
#include <string>

#include "skin/ctrlskins/tree_skin.h"
#include "skin/tests/bar_skin_fixture.h"

namespace {

using TreeSkinTest = BarSkinTest;

// The index counts from 0 among siblings only, not into children. The cast is unchecked, so the
// list must hold nothing but tree items.
const CQVSTreeItemInfo* ItemAt(const CQVList2& items, int index) {
  return static_cast<const CQVSTreeItemInfo*>(CQVList2::GetNodeAt(items.GetHead(), index));
}

// The ids of a list of items with their children in brackets: "a(b(c)),d".
std::wstring Shape(const CQVList2& items) {
  std::wstring text;
  // Children are handled by recursion, so one string comparison checks order, nesting and ids at
  // any depth. An item without children gets no brackets.
  for (CQVListNode* n = items.GetHead(); n != nullptr; n = n->GetNext()) {
    const auto* item = static_cast<const CQVSTreeItemInfo*>(n);
    if (!text.empty()) text += L',';
    text += item->m_strId.GetString();
    if (item->m_children.GetCount() > 0) text += L"(" + Shape(item->m_children) + L")";
  }
  return text;
}

// Four windows: "tree" with all four tree settings and nested items, "bare" with no treeinfo,
// "kid" deriving from "tree", and a dialog whose tree element uses "tree" as its window and
// overrides only the item height.
const char kDocument[] =
    "<window name=\"tree\" type=\"tree\"><property/><treeitem id=\"early\"/>"
    "<treeinfo itemheight=\"30\" indent=\"10\" clickexpand=\"TRUE\" itemtemplate=\"row\"/>"
    "<treeitem id=\"a\" enable=\"no\" check=\"yes\" text=\"A\" textelement=\"\">"
    "<treeitem id=\"a1\"><treeitem id=\"a11\"/><treeitem id=\"a12\"/></treeitem><treeitem id=\"a2\"/>"
    "</treeitem><treeitem id=\"b\" enable=\"FALSE\" check=\"true\"/></window>"
    "<window name=\"bare\" type=\"tree\"><treeitem id=\"x\"/></window>"
    "<window name=\"kid\" type=\"tree\" derive=\"tree\"><treeitem id=\"k\"/></window>"
    "<window name=\"page\" type=\"dialog\"><tree id=\"t\" window=\"tree\" itemheight=\"12\">"
    "<treeitem id=\"e\"><treeitem id=\"e1\"/></treeitem></tree></window>";

TEST_P(TreeSkinTest, WindowsAndElementsOfALoadedDocument) {
  LoadWindows(kDocument);
  auto* tree = Window<CQVSTree>(L"tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetType(), 91u);
  EXPECT_STREQ(tree->GetWindowClassName(), L"SysTreeView32");
  // The first number is the value as written and the second the pixels for the screen's dpi, so 30
  // must stay 30 while its scaled part follows Scaled.
  ExpectSize(tree->m_itemHeight, 30, Scaled(30), "itemheight");
  ExpectSize(tree->m_indent, 10, Scaled(10), "indent");
  EXPECT_EQ(tree->m_bClickExpand, 1);
  EXPECT_STREQ(tree->m_strItemTemplate.GetString(), L"row");
  // One bit for each of the four settings that treeinfo gives.
  EXPECT_EQ(tree->m_ullTreeBits, 0xFu);
  // Three levels in document order; the item before "treeinfo" is not seen.
  EXPECT_EQ(Shape(tree->m_items), L"a(a1(a11,a12),a2),b");
  const CQVSTreeItemInfo* a = ItemAt(tree->m_items, 0);
  EXPECT_EQ(a->m_bEnable, 1);  // "no" keeps it enabled, marked
  EXPECT_EQ(a->m_bCheck, 0);   // "yes" leaves it unchecked, marked
  EXPECT_STREQ(a->m_strText.GetString(), L"A");
  // Five attributes are written on a and five bits are set. A bit tells that the attribute was
  // given, even where its word leaves the flag as it was.
  EXPECT_EQ(a->m_ullBits, 0x1u | 0x8 | 0x10 | 0x100 | 0x200);
  EXPECT_NE(a->m_dwNodePos, 0u);
  const CQVSTreeItemInfo* b = ItemAt(tree->m_items, 1);
  EXPECT_EQ(b->m_bEnable, 0);
  EXPECT_EQ(b->m_bCheck, 1);

  auto* bare = Window<CQVSTree>(L"bare");
  ASSERT_NE(bare, nullptr);
  // With no treeinfo the written value stays 0 and the pixel value is a fixed 21, the same at
  // every dpi.
  ExpectSize(bare->m_itemHeight, 0, 21, "default itemheight");
  ExpectSize(bare->m_indent, 0, 16, "default indent");
  EXPECT_EQ(bare->m_ullTreeBits, 0u);
  EXPECT_EQ(Shape(bare->m_items), L"x");

  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_NE(page, nullptr);
  auto* t = dynamic_cast<CQVSDrawElementTree*>(page->FindElement(L"t", 37));
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->GetTagName().GetString(), L"tree");
  EXPECT_EQ(t->m_bEnableHScroll, 1);
  EXPECT_EQ(t->m_bEnableVScroll, 1);
  ExpectSize(t->m_itemHeight, 12, Scaled(12), "element itemheight");
  EXPECT_EQ(Shape(t->m_items), L"e(e1)");

  // The element's settings and items go onto a clone of its info.
  std::unique_ptr<CQVSObject> clone(tree->Clone(tree->GetObjId()));
  // A view into the clone, which keeps ownership. The changes below land on the clone, not on the
  // loaded info that the set holds.
  auto* copy = dynamic_cast<CQVSTree*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Shape(copy->m_items), L"a(a1(a11,a12),a2),b");
  // A marker value without its bit set. If the copy ignored the bits, 99 would show up below in
  // place of the kept 10.
  t->m_indent = {99, 99};  // not set on the element
  // The data flows from the argument into the object called: copy takes the height 12 from t.
  copy->CopyInfoDataTo(t);
  ExpectSize(copy->m_itemHeight, 12, Scaled(12), "applied itemheight");
  ExpectSize(copy->m_indent, 10, Scaled(10), "kept indent");
  // The element's items are added after the info's own; they do not replace them.
  EXPECT_EQ(Shape(copy->m_items), L"a(a1(a11,a12),a2),b,e(e1)");

  // A derived tree info takes neither the base's items nor its tree data.
  auto* kid = Window<CQVSTree>(L"kid");
  ASSERT_NE(kid, nullptr);
  std::unique_ptr<CQVSObject> kidClone(kid->Clone(kid->GetObjId()));
  auto* derived = dynamic_cast<CQVSTree*>(kidClone.get());
  ASSERT_NE(derived, nullptr);
  // Runs on a clone of "kid", naming "tree" as the base. The item k must survive and the base's
  // height of 30 must not arrive.
  set.ApplyDeriveChain(derived, L"tree");
  EXPECT_EQ(Shape(derived->m_items), L"k");
  ExpectSize(derived->m_itemHeight, 0, 21, "not inherited");
  EXPECT_EQ(derived->m_ullTreeBits, 0u);

  // Each kind's root.
  bool root = false;
  // Both the type number and the class are checked, so an object with only one of them right does
  // not count as the root.
  for (const auto& object : set.FindDocument(tree->GetObjId())->GetObjects()) {
    if (object->GetType() == 90 && dynamic_cast<CQVSTreeRoot*>(object.get()) != nullptr) {
      EXPECT_STREQ(object->GetId().GetString(), L"Tree");
      root = true;
    }
  }
  EXPECT_TRUE(root);
}

// A TEST_P body runs only when its suite is instantiated, which this line does.
QVS_DPI_SUITE(TreeSkinTest);

class TreeItemTest : public SkinSetTest {};

// Settings are put by name on a tree info and on a tree element. The element takes them, in any
// letter case, while the info refuses and reports no flags.
TEST_F(TreeItemTest, OnlyTheElementAnswersByName) {
  CQVSTree info(1, &set);
  CQVSDrawElementTree element(2, &set);
  struct Case {
    CQVSObject* object;
    const wchar_t* name;
    const wchar_t* text;
    int code;
    DWORD flags;
  } const cases[] = {
      {&element, L"itemheight", L"20", QVS_OK, 0x1B},
      {&element, L"INDENT", L"8", QVS_OK, 0x1B},
      {&element, L"clickexpand", L"true", QVS_OK, 0x10},
      {&element, L"itemtemplate", L"r", QVS_OK, 0x1B},
      {&info, L"itemheight", L"20", QVS_E_NOTSUPPORTED, 0},
      {&info, L"itemtemplate", L"r", QVS_E_NOTSUPPORTED, 0},
  };
  // The puts gather on the same two objects, so the bits checked after the loop are the sum of all
  // the rows.
  for (const Case& c : cases) {
    // Starting from 0 on each pass keeps one row's flags from passing as the next one's.
    DWORD flags = 0;
    EXPECT_EQ(c.object->PutPropText(c.name, c.text, L"API", &flags), c.code) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  EXPECT_EQ(element.m_ullTreeBits, 0xFu);
  EXPECT_EQ(element.m_itemHeight.m_value, 20);
  EXPECT_EQ(element.RemoveProp(L"indent", L"API", nullptr), QVS_OK);
  // Removing indent clears just its own bit: 0xF without 0x2 is 0xD.
  EXPECT_EQ(element.m_ullTreeBits, 0xDu);
  EXPECT_EQ(info.m_ullTreeBits, 0u);
}

// CopyTo makes a deep copy. The target's old children go, the source's children and grandchildren
// are copied as new nodes, and the target's own node position is kept.
TEST_F(TreeItemTest, CopyingAnItemReplacesItsChildren) {
  CQVSTreeItemInfo source;
  source.m_strId.Assign(L"s");
  source.m_bEnable = 0;
  source.m_ullBits = 0x101;
  auto* child = new CQVSTreeItemInfo();
  child->m_strId.Assign(L"s1");
  // A grandchild, so that a copy stopping after one level would be noticed.
  child->m_children.AddTail(new CQVSTreeItemInfo());
  source.m_children.AddTail(child);

  CQVSTreeItemInfo target;
  target.m_dwNodePos = 42;
  // Two old children against the source's one: a copy that appended would end with three.
  target.m_children.AddTail(new CQVSTreeItemInfo());
  target.m_children.AddTail(new CQVSTreeItemInfo());
  source.CopyTo(&target);
  EXPECT_STREQ(target.m_strId.GetString(), L"s");
  EXPECT_EQ(target.m_bEnable, 0);
  EXPECT_EQ(target.m_ullBits, 0x101u);
  EXPECT_EQ(target.m_dwNodePos, 42u);  // the position stays the target's
  ASSERT_EQ(target.m_children.GetCount(), 1);
  const auto* copied = static_cast<const CQVSTreeItemInfo*>(target.m_children.GetHead());
  // A different node with the same id. If both lists held the same node, changing one item would
  // change the other.
  EXPECT_NE(copied, child);
  EXPECT_STREQ(copied->m_strId.GetString(), L"s1");
  EXPECT_EQ(copied->m_children.GetCount(), 1);
}

}  // namespace
