// The tool bars' script objects: items by id, the selected item, and the
// onchange function, kept with one reference that a replacement releases
// and fired by a real click: the windowed bar gives it the window object and
// the old and new items' names, the windowless one only the window object.
// deleteItem from an asynchronous call's worker deletes on the bar's thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/thread.h"
#include "skin/script/disp_ctrl_tool_less.h"
#include "skin/script/disp_ctrl_toolbar.h"
#include "skin/tests/script_ctrl_fixture.h"
#include "skin/tests/tool_less_fixture.h"

namespace {

using script_ctrl::CountedFunction;
using script_ctrl::ScriptProbe;

const char kSingle[] = "itemwidth=\"20\" singleselection=\"true\"";

// The function scripts set as onchange: it notes what it got.
const wchar_t kNoteChange[] =
    L"var changes = [];"
    L"function noteChange(w) {"
    L"  var args = [w == null ? 'null' : w.type];"
    L"  for (var i = 1; i < arguments.length; i++) args.push(arguments[i]);"
    L"  changes.push(args.join('|'));"
    L"}";

class ToolbarScriptTest : public toolbar_test::ToolbarCtrlTest {
 protected:
  // The bar with the items x and y added by the script; its object.
  IDispatch* Ready() {
    if (MakeBar(kSingle) == nullptr) return nullptr;
    IDispatch* o = ScriptProbe::ObjectOf(bar.get());
    if (o == nullptr || probe.Eval(o,
                                   L"[o.addItem('x', 'X', '', 'btn') != null, o.addItem('y', 'Y', '', '') != "
                                   L"null].join()") != L"true,true")
      return nullptr;
    Settle();
    return o;
  }
  void Click(const wchar_t* id) {
    pelk::testing::Advance(1000);  // never the second click of a double click
    ClickAt(OnScreen(bar->FindItemById(id)->GetArea()));
    Settle();
  }

  ScriptProbe probe;
};

TEST_F(ToolbarScriptTest, ItemsByIdAndTheSelectedItem) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(ContainerOrder(), L"x,y");
  probe.Expect(o, {
                      {L"o.type", L"skinToolbar"},
                      {L"o.selectedItem", L""},
                      {L"o.getItemText('x', '')", L"X"},
                      {L"o.setItemText('x', 'Ex', '')", L"0"},
                      {L"o.getItemText('x', 'text')", L"Ex"},
                      {L"o.setItemProp('y', 'tooltip', 'Why', '')", L"0"},
                      {L"o.getItemProp('y', 'tooltip', '')", L"Why"},
                      {L"o.getItem('y').type", L"skinGroupElement"},
                      {L"(o.selectedItem = 'y', o.selectedItem)", L"y"},
                  });
  EXPECT_EQ(bar->GetSelected(), Node(L"y"));
  LogCapture log(folder);
  script_ctrl::ExpectNoItem(probe, o, L"nosuch");
  probe.Expect(o, {
                      {L"(o.selectedItem = 'nosuch', o.selectedItem)", L"y"},
                      {L"o.deleteItem('y')", L"0"},
                      {L"o.selectedItem", L"x"},  // the bar selected the neighbour
                  });
  EXPECT_EQ(ContainerOrder(), L"x");
  script_ctrl::ExpectLogged(log, {"item by name not find:name=nosuch", "item by id=nosuch not find",
                                  "item by name=nosuch not find"});
}

TEST_F(ToolbarScriptTest, AClickFiresOnChangeWithTheWindowAndBothNames) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(ScriptProbe::AddCode(kNoteChange), QVS_OK);
  EXPECT_EQ(probe.Eval(o, L"(o.onchange = noteChange, o.onchange === noteChange)"), L"true");
  LogCapture log(folder);
  Click(L"y");
  Click(L"x");
  Click(L"x");  // no change: nothing fired
  EXPECT_EQ(probe.Eval(o, L"changes.join(';')"), L"skinwnd||y;skinwnd|y|x");
  script_ctrl::ExpectLogged(log, {"fire onchange start:disp=", "fire onchange end:disp="});
}

TEST_F(ToolbarScriptTest, AReplacedOnChangeIsReleasedOnceAndTheObjectLetsGoOfTheLast) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  CountedFunction first, second;
  ASSERT_EQ(ScriptProbe::PutObject(o, L"onchange", &first), S_OK);
  EXPECT_EQ(first.refs, 2u);
  ASSERT_EQ(ScriptProbe::PutObject(o, L"onchange", &second), S_OK);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_EQ(second.refs, 2u);
  Click(L"x");
  ASSERT_EQ(second.calls.size(), 1u);
  EXPECT_EQ(second.calls[0], (std::vector<std::wstring>{L"object", L"", L"x"}));
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.refs, 2u);  // the call took back what it took
  bar->ReleaseDispatchPxy();   // the proxy closes its object
  EXPECT_EQ(second.refs, 1u);
  EXPECT_EQ(first.refs, 1u);
}

TEST_F(ToolbarScriptTest, DeleteItemFromAWorkerDeletesOnTheBarsThread) {
  IDispatch* o = Ready();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(ScriptProbe::AddCode(L"function dropX(o) { o.deleteItem('x'); }"), QVS_OK);
  DWORD heardOn = 0;
  onNotify = [&](const QVSNMTOOLBAR& record) -> LRESULT {
    if (static_cast<int>(record.hdr.code) == QVS_TBN_DELETEITEM) heardOn = GetCurrentThreadId();
    return 0;
  };
  LogCapture log(folder);
  ASSERT_EQ(ScriptProbe::RunAsync(L"dropX", "\x09", o), QVS_OK);
  EXPECT_EQ(ContainerOrder(), L"y");
  EXPECT_EQ(heardOn, GetCurrentThreadId());
  EXPECT_NE(log.Text().find("execute method=UIDeleteItem"), std::string::npos);
  onNotify = nullptr;  // it holds this test's locals; the bar still tells its removals when it goes
}

class ToolLessScriptTest : public tool_less_test::ToolLessTest {
 protected:
  ScriptProbe probe;
};

TEST_F(ToolLessScriptTest, AClickFiresOnChangeWithOnlyTheWindow) {
  ASSERT_NE(MakeBar(kSingle, "<tbitem id=\"x\"/><tbitem id=\"y\"/>"), nullptr);
  IDispatch* o = ScriptProbe::ObjectOf(tb);
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(ScriptProbe::AddCode(kNoteChange), QVS_OK);
  probe.Expect(o, {
                      {L"o.type", L"skinToolLess"},
                      {L"o.selectedItem", L""},
                      {L"o.addItem('z', 'Z', '', '') != null", L"true"},
                      {L"(o.onchange = noteChange, typeof o.onchange)", L"function"},
                  });
  Settle();
  ClickAt(OnScreen(tb, ItemRect(tb, L"z")));
  ClickAt(OnScreen(tb, ItemRect(tb, L"x")));
  EXPECT_EQ(probe.Eval(o, L"changes.join(';')"), L"skinwnd;skinwnd");
  EXPECT_EQ(probe.Eval(o, L"o.selectedItem"), L"x");
}

// A tab skin's "onchange" procedure runs after the function, with the same
// arguments (a windowless strip: only the window object).
TEST_F(ToolLessScriptTest, ATabStripRunsItsSkinsOnChangeProcedure) {
  ASSERT_NE(MakeTabs("itemwidth=\"30\" itemheight=\"20\"",
                     "<tbitem id=\"t1\"/><tbitem id=\"t2\"/><tbitem id=\"t3\"/>"),
            nullptr);
  auto* skin = dynamic_cast<CQVSTabInfoData*>(tabs->GetSkinCtrl());
  ASSERT_NE(skin, nullptr);
  skin->m_strOnChange.Assign(L"tabChanged");
  ASSERT_EQ(
      ScriptProbe::AddCode(L"var tabCalls = [];"
                           L"function tabChanged(w) { tabCalls.push(w.type + '/' + arguments.length); }"),
      QVS_OK);
  IDispatch* o = ScriptProbe::ObjectOf(tabs);
  ASSERT_NE(o, nullptr);
  LogCapture log(folder);
  ClickAt(OnScreen(tabs, ItemRect(tabs, L"t2")));
  EXPECT_EQ(probe.Eval(o, L"tabCalls.join()"), L"skinwnd/1");
  script_ctrl::ExpectLogged(log, {"Execute onchange script=tabChanged", "Execute onchange return=0"});
}

}  // namespace
