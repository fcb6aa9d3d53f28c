// The control item: its name on its own copy of the template, its text and
// image routed to the template's children; and the item tree that refuses
// handles it no longer holds.
#include <gtest/gtest.h>

#include "skin/elements/draw_elements.h"
#include "skin/tests/element_instance_fixture.h"
#include "skin/windowed/items/ctrl_item.h"
#include "skin/windowed/items/item_tree.h"

namespace {

class CtrlItemTest : public ElementInstanceTest {
 protected:
  // An item from a template group "tpl" with the children "text" and "icon".
  CQVSCtrlItem* MakeItem(const wchar_t* name) {
    templ = Define<CQVSDrawElementGroup>(L"tpl", {});
    auto* item = new CQVSCtrlItem(name, templ, nullptr, &ctrl, nullptr);
    Adopt(item, nullptr);
    MakeChild(new CQVSDrawElementText(0, &set), L"text", item);
    item->FindChild(L"text")->SetText(L"own", nullptr, 0);
    MakeChild(new CQVSDrawElementImage(0, &set), L"icon", item);
    return item;
  }
  // A child of its own kind (a text or an image) under the item.
  void MakeChild(CQVSDrawElement* def, const wchar_t* name, CQVSCtrlItem* item) {
    def->SetNameText(name);
    def->SetIdText(name);
    defs.emplace_back(def);
    CQVSDrawElementInst* child = QvsCreateInstance(def, nullptr, &ctrl, nullptr).release();
    ASSERT_NE(child, nullptr);
    Adopt(child, item);
  }
  static CQVString Text(CQVSDrawElementInst* inst, const wchar_t* path) {
    CQVString out;
    inst->GetText(&out, path);
    return out;
  }
  static CQVString Prop(CQVSDrawElementInst* inst, const wchar_t* name, const wchar_t* path = nullptr) {
    CQVString out;
    inst->GetProp(name, &out, path);
    return out;
  }

  CQVSDrawElementGroup* templ = nullptr;
};

TEST_F(CtrlItemTest, NameGoesToTheItemsOwnCopy) {
  struct Case {
    const wchar_t* name;
    const wchar_t* expected;
  };
  for (const Case& c : {Case{L"row7", L"row7"}, Case{L"", L"tpl"}, Case{nullptr, L"tpl"}}) {
    CQVSCtrlItem* item = MakeItem(c.name);
    EXPECT_STREQ(item->GetName(), c.expected);
    // The template keeps its own name.
    EXPECT_STREQ(templ->GetName().GetString(), L"tpl");
  }
}

TEST_F(CtrlItemTest, TextReachesTheNamedChildTheTextElementAndTheItem) {
  CQVSCtrlItem* item = MakeItem(L"it");
  // Without a text element only the item's own "text" changes.
  ASSERT_EQ(item->SetText(L"first", nullptr, 0), QVS_OK);
  EXPECT_STREQ(Prop(item, L"text").GetString(), L"first");
  EXPECT_STREQ(Text(item, L"text").GetString(), L"own");
  // With one, the child shows it too.
  item->SetTextElement(L"text");
  ASSERT_EQ(item->SetText(L"second", L"", 0), QVS_OK);
  EXPECT_STREQ(Prop(item, L"text").GetString(), L"second");
  EXPECT_STREQ(Text(item, L"text").GetString(), L"second");
  // A named child that is not there: 18, the item's text stays.
  EXPECT_EQ(item->SetText(L"third", L"ghost", 0), QVS_E_NOTFOUND);
  EXPECT_STREQ(Prop(item, L"text").GetString(), L"second");
}

TEST_F(CtrlItemTest, ImageSourceIsKeptEvenWhenNoChildTakesIt) {
  CQVSCtrlItem* item = MakeItem(L"it");
  CQVString out;
  // No image element and no child of that name: the source is still kept.
  item->SetImageElement(L"ghost");
  EXPECT_EQ(item->SetItemImage(L"a.png", nullptr), QVS_E_NOTFOUND);
  ASSERT_EQ(item->GetImage(&out, nullptr), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"a.png");
  // The image element takes it; a null source is kept as empty and written as such.
  item->SetImageElement(L"icon");
  ASSERT_EQ(item->SetItemImage(L"b.png", nullptr), QVS_OK);
  EXPECT_STREQ(Prop(item, L"src", L"icon").GetString(), L"b.png");
  ASSERT_EQ(item->SetItemImage(nullptr, L"icon"), QVS_OK);
  EXPECT_STREQ(Prop(item, L"src", L"icon").GetString(), L"");
  ASSERT_EQ(item->GetImage(&out, nullptr), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"");
  // A named child answers with its own "src".
  ASSERT_EQ(item->SetItemImage(L"c.png", L"icon"), QVS_OK);
  ASSERT_EQ(item->GetImage(&out, L"icon"), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"c.png");
}

TEST(ItemTreeTest, HandlesOfDeletedOrForeignNodesAreRefused) {
  CQVSItemTree tree{QVS_ITEMKIND_TREE};
  CQVSItemTree other{QVS_ITEMKIND_TREE};
  int data = 0;
  QVTREENODE* a = tree.InsertItem(&data, QVTREE_ROOT, QVTREE_LAST);
  QVTREENODE* b = tree.InsertItem(&data, a, QVTREE_LAST);
  QVTREENODE* c = tree.InsertItem(&data, b, QVTREE_FIRST);
  QVTREENODE* foreign = other.InsertItem(&data, nullptr, nullptr);
  ASSERT_TRUE(a && b && c && foreign);
  EXPECT_TRUE(tree.IsLive(c));
  EXPECT_FALSE(tree.IsLive(foreign));
  EXPECT_FALSE(tree.IsLive(tree.GetRootNode()));
  for (QVTREENODE* position : {QVTREE_ROOT, QVTREE_FIRST, QVTREE_LAST}) EXPECT_FALSE(tree.IsLive(position));
  // A foreign parent or place is refused before it is read.
  EXPECT_EQ(tree.InsertItem(&data, foreign, nullptr), nullptr);
  EXPECT_EQ(tree.InsertItem(&data, a, foreign), nullptr);

  // Deleting b takes c with it: neither handle is accepted afterwards.
  tree.DeleteItem(b);
  EXPECT_FALSE(tree.IsLive(b));
  EXPECT_FALSE(tree.IsLive(c));
  EXPECT_EQ(tree.GetLiveCount(), 1u);
  EXPECT_EQ(tree.InsertItem(&data, c, nullptr), nullptr);
  tree.DeleteItem(c);  // a stale handle is ignored
  EXPECT_EQ(tree.GetLiveCount(), 1u);
  // The root position empties the tree.
  tree.DeleteItem(QVTREE_ROOT);
  EXPECT_FALSE(tree.IsLive(a));
  EXPECT_EQ(tree.GetRootNode()->firstChild, nullptr);
}

// Hosts and scripts hold 32-bit handles: each turns back into its own node in
// its own tree only, and never again once the node is gone, even after its
// slot has been reused.
TEST(ItemTreeTest, HandlesNameLiveNodesOfTheirOwnTreeOnly) {
  CQVSItemTree tree{QVS_ITEMKIND_TREE};
  CQVSItemTree other{QVS_ITEMKIND_TREE};
  CQVSItemTree bar{QVS_ITEMKIND_TOOLBAR};
  int data = 0;
  QVTREENODE* a = tree.InsertItem(&data, QVTREE_ROOT, QVTREE_LAST);
  QVTREENODE* b = tree.InsertItem(&data, a, QVTREE_LAST);
  ASSERT_TRUE(a && b);
  const HTREEITEM ha = tree.HandleOf(a);
  const HTREEITEM hb = tree.HandleOf(b);
  for (HTREEITEM h : {ha, hb}) {
    const auto value = reinterpret_cast<uintptr_t>(h);
    EXPECT_NE(value, 0u);
    EXPECT_LT(value, 0x40000000u) << "a positive 32-bit number for scripts";
  }
  EXPECT_EQ(tree.NodeOf(ha), a);
  EXPECT_EQ(tree.NodeOf(hb), b);
  // The root and the positions are their own values both ways.
  EXPECT_EQ(tree.HandleOf(tree.GetRootNode()), TVI_ROOT);
  EXPECT_EQ(tree.NodeOf(TVI_ROOT), QVTREE_ROOT);
  EXPECT_EQ(tree.NodeOf(TVI_FIRST), QVTREE_FIRST);
  EXPECT_EQ(tree.NodeOf(TVI_LAST), QVTREE_LAST);
  EXPECT_EQ(tree.NodeOf(nullptr), nullptr);
  // Another tree, another kind, made-up values and node addresses find nothing.
  QVTREENODE* foreign = other.InsertItem(&data, nullptr, nullptr);
  QVTREENODE* tool = bar.InsertItem(&data, nullptr, nullptr);
  ASSERT_TRUE(foreign && tool);
  EXPECT_EQ(other.NodeOf(ha), nullptr);
  EXPECT_EQ(bar.NodeOf(ha), nullptr);
  EXPECT_EQ(tree.NodeOf(other.HandleOf(foreign)), nullptr);
  EXPECT_EQ(tree.NodeOf(bar.HandleOf(tool)), nullptr);
  EXPECT_EQ(tree.HandleOf(foreign), nullptr);
  for (uintptr_t madeUp : {uintptr_t{1}, uintptr_t{0x12345}, uintptr_t{0x3FFFFFFF}, uintptr_t{0x7FFFFFFF},
                           uintptr_t{0x100000001}, reinterpret_cast<uintptr_t>(a)})
    EXPECT_EQ(tree.NodeOf(reinterpret_cast<HTREEITEM>(madeUp)), nullptr) << std::hex << madeUp;
  // Deleting a takes b; their handles stay refused while new nodes reuse slots.
  tree.DeleteItem(a);
  EXPECT_EQ(tree.NodeOf(ha), nullptr);
  EXPECT_EQ(tree.NodeOf(hb), nullptr);
  for (int i = 0; i < 1000; ++i) {
    QVTREENODE* fresh = tree.InsertItem(&data, nullptr, nullptr);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(tree.HandleOf(fresh), ha);
    ASSERT_NE(tree.HandleOf(fresh), hb);
    tree.DeleteItem(fresh);
  }
  EXPECT_EQ(tree.NodeOf(ha), nullptr);
}

}  // namespace
