// The list box's script object: items by id added at either end, read and
// changed, missing ids, the count, and deleteItem from the worker of an
// asynchronous script call reaching the list box on its own thread.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/thread.h"
#include "skin/script/disp_ctrl_listbox.h"
#include "skin/tests/listbox_fixture.h"
#include "skin/tests/script_ctrl_fixture.h"

namespace listbox_test {
namespace {

using script_ctrl::Line;

class ListBoxScriptTest : public ListBoxTest {
 protected:
  // The list box with a, b, c; its script object.
  IDispatch* Ready() {
    if (MakeList() == nullptr) return nullptr;
    return script_ctrl::ScriptProbe::ObjectOf(list.get());
  }

  script_ctrl::ScriptProbe probe;
};

TEST_F(ListBoxScriptTest, TheObjectCountsItemsAndIgnoresWritesToTheCount) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  probe.Expect(o, {
                      {L"o.type", L"skinListBox"},
                      {L"o.count", L"3"},
                      {L"(o.count = 5, o.count)", L"3"},
                  });
  EXPECT_EQ(list->GetItemCount(), 3);
}

TEST_F(ListBoxScriptTest, ItemsAreAddedAtEitherEndAndGiveTheirElements) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  LogCapture log(folder);
  probe.Expect(
      o, {
             {L"o.addItemHead('h1', 'Head 1', '', '').type", L"skinGroupElement"},
             {L"o.addItemHead('h2', 'Head 2', '', '') != null", L"true"},
             {L"o.addItem('t', 'Tail', 'tail.png', 'tall') != null", L"true"},
             {L"o.addItemHeadEx('x', 'row', 'text', 'Extra', 'icon', 'x.png', '', 'Tip') != null", L"true"},
             {L"o.count", L"7"},
         });
  EXPECT_EQ(Order(), L"x,h2,h1,a,b,c,t");
  probe.Expect(o, {
                      {L"o.getItemText('h2', '')", L"Head 2"},
                      {L"o.getItemText('x', 'text')", L"Extra"},
                  });
}

TEST_F(ListBoxScriptTest, MembersChangeTheItemOfTheIdAndReportMissingIds) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  probe.Expect(o, {
                      {L"o.setItemText('b', 'Bread', '')", L"0"},
                      {L"o.getItemText('b', '')", L"Bread"},
                      {L"o.setItemData('b', 42)", L"0"},
                      {L"o.getItemData('b')", L"42"},
                      {L"o.setItemProp('b', 'content', 'Bun', 'text')", L"0"},
                      {L"o.getItemProp('b', 'content', 'text')", L"Bun"},
                      {L"o.getItem('b').type", L"skinGroupElement"},
                  });
  LogCapture log(folder);
  script_ctrl::ExpectNoItem(probe, o, L"nosuch");
  probe.Expect(o, {
                      {L"o.getItemData('nosuch')", L"0"},
                      {L"o.setItemData('nosuch', 1)", L"18"},
                      {L"o.deleteItem('nosuch')", L"0"},
                      {L"o.count", L"3"},
                  });
  script_ctrl::ExpectLogged(log, {"item by id not find:name=nosuch", ")item by id=nosuch not find",
                                  "item by id=nosuch not find"});
}

// An asynchronous script call runs on a worker: deleteItem is carried to the
// list box's thread by name and deletes there (the host hears the deletion
// on that thread), the worker waiting until it is done.
TEST_F(ListBoxScriptTest, DeleteItemFromAWorkerDeletesOnTheListBoxsThread) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(script_ctrl::ScriptProbe::AddCode(
                L"var deleted; function dropB(o) { deleted = o.deleteItem('b') + ':' + "
                L"o.count; }"),
            QVS_OK);
  DWORD heardOn = 0;
  Host().during = [&](int code, const tagQVSNMLIST*) {
    if (code == QVS_LVN_DELETEITEM) heardOn = GetCurrentThreadId();
  };
  LogCapture log(folder);
  ASSERT_EQ(script_ctrl::ScriptProbe::RunAsync(L"dropB", "\x09", o), QVS_OK);
  EXPECT_EQ(Order(), L"a,c");
  EXPECT_EQ(heardOn, GetCurrentThreadId());
  EXPECT_EQ(probe.Eval(o, L"deleted"), L"0:2");  // the count read afterwards sees it gone
  script_ctrl::ExpectLogged(log, {"IN:method=UIDeleteItem", "execute method=UIDeleteItem"});
}

}  // namespace
}  // namespace listbox_test
