// The tree's script object: items inserted, moved, found and deleted by the
// handle numbers scripts hold, the places 0xFFFF0001/0xFFFF0002 read as the
// root's first and last child, and numbers that name no item of the tree.
#include <gtest/gtest.h>

#include <string>

#include "skin/script/disp_ctrl_tree.h"
#include "skin/tests/script_ctrl_fixture.h"
#include "skin/tests/tree_ctrl_fixture.h"

namespace tree_ctrl_test {
namespace {

using script_ctrl::ScriptProbe;

class TreeScriptTest : public TreeCtrlTest {
 protected:
  // The tree with a(a1(a11,a12),a2),b; its object.
  IDispatch* Ready() { return MakeTree() != nullptr ? ScriptProbe::ObjectOf(tree.get()) : nullptr; }
  // The number scripts hold for an item.
  std::wstring HandleText(const wchar_t* id) {
    return std::to_wstring(reinterpret_cast<UINT_PTR>(tree->GetTree().HandleOf(Node(id))));
  }

  std::wstring TooltipOf(const wchar_t* id) {
    CQVString text;
    Item(id)->GetProp(L"tooltip", &text);
    return text.GetString();
  }

  ScriptProbe probe;
};

TEST_F(TreeScriptTest, ItemElementsByHandleAndByPlace) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  // Each element object marks its item.
  probe.Expect(o, {
                      {L"o.type", L"skinTreeCtrl"},
                      {L"o.getItemElement(0xFFFF0002).setProp('tooltip', 'last')", L"0"},
                      {L"o.getItemElement(0xFFFF0001).setProp('tooltip', 'first')", L"0"},
                      {L"o.getItemElement(o.getItemById('a12')).setProp('tooltip', 'deep')", L"0"},
                      {L"o.getItemElement(0xFFFF0000)", L"null"},
                      {L"o.getItemById('nosuch')", L"0"},
                  });
  EXPECT_EQ(TooltipOf(L"b"), L"last");
  EXPECT_EQ(TooltipOf(L"a"), L"first");
  EXPECT_EQ(TooltipOf(L"a12"), L"deep");
  EXPECT_EQ(probe.Eval(o, L"o.getItemById('a1')"), HandleText(L"a1"));
}

TEST_F(TreeScriptTest, InsertMoveExpandAndDeleteByHandle) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(ScriptProbe::AddCode(L"var c;"), QVS_OK);
  probe.Expect(o, {
                      {L"(c = o.insert('', 'c', 'C', '', 0xFFFF0000, 0xFFFF0001, '', '')) > 0", L"true"},
                      {L"o.insert('', 'b1', 'B1', '', o.getItemById('b'), 0, '', '') > 0", L"true"},
                      {L"o.moveAfter(c, o.getItemById('b'))", L"0"},
                      {L"o.expand(o.getItemById('b'), 2)", L"0"},
                  });
  EXPECT_EQ(Children(QVTREE_ROOT), L"a,b,c");
  EXPECT_EQ(Children(Node(L"b")), L"b1");
  EXPECT_TRUE(tree->ItemOf(Node(L"b"))->GetState() & TVIS_EXPANDED);
  probe.Expect(o, {
                      {L"o.moveBefore(c, o.getItemById('a1'))", L"15"},  // not a sibling
                      {L"o.deleteAllChild(o.getItemById('a'))", L"0"},
                      {L"o.delete(c)", L"0"},
                      {L"o.delete(c)", L"15"},  // gone: the number names nothing now
                      {L"o.deleteById('b1')", L"0"},
                      {L"o.deleteById('b1')", L"15"},
                  });
  EXPECT_EQ(Children(QVTREE_ROOT), L"a,b");
  EXPECT_EQ(Children(Node(L"a")), L"");
  EXPECT_EQ(probe.Eval(o, L"o.deleteAll() + ':' + o.getItemElement(0xFFFF0001)"), L"0:null");
  EXPECT_EQ(tree->GetItemCount(), 0);
}

// A number a script made up (or kept from another tree) finds nothing: each
// member answers its failure and logs, and nothing of the tree changes.
TEST_F(TreeScriptTest, AMadeUpHandleFindsNothing) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  const std::wstring madeUp =
      std::to_wstring(reinterpret_cast<UINT_PTR>(tree->GetTree().HandleOf(Node(L"b"))) + 1);
  LogCapture log(folder);
  probe.Expect(o, {
                      {L"o.getItemElement(1234567)", L"null"},
                      {L"o.getItemElement(0)", L"null"},
                      {L"o.delete(1234567)", L"15"},
                      {L"o.moveAfter(1234567, 0xFFFF0002)", L"15"},
                      {L"o.insert('', 'z', 'Z', '', 1234567, 0, '', '')", L"0"},
                      {L"o.deleteAllChild(1234567)", L"0"},
                      {L"o.expand(1234567, 2)", L"0"},
                  });
  EXPECT_EQ(probe.Eval(o, L"o.getItemElement(" + madeUp + L")"), L"null");
  EXPECT_EQ(tree->GetItemCount(), 6);
  EXPECT_EQ(Children(QVTREE_ROOT), L"a,b");
  script_ctrl::ExpectLogged(log, {"item handle=0012d687 not find", "delete item=", "move after item failed"});
}

}  // namespace
}  // namespace tree_ctrl_test
