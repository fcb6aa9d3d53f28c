// The group instance as a gateway to its children: property operations with a
// child path, the text chain, radio items, and which child answers under a
// point where children overlap.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "skin/tests/element_instance_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace {

constexpr RECT kRef{0, 0, 200, 100};

bool Checked(CQVSDrawElementInst* inst) {
  return static_cast<CQVSDrawElementGroup*>(inst->GetDefinition())->m_bCheck != 0;
}

TEST_F(ElementInstanceTest, GroupPathsReachTheChildOrAnswerNotFound) {
  LogCapture log(folder);
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"width", L"7"}});
  CQVSDrawElementGroupInst* box = MakeGroup(L"box", {}, group);
  CQVSDrawElementInst* leaf = Make(L"leaf", {{L"width", L"5"}, {L"clipsiblings", L"true"}}, box);

  // Readers.
  CQVString text;
  EXPECT_EQ(group->GetProp(L"width", &text, L"box/leaf"), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"5");
  EXPECT_EQ(group->GetProp(L"width", &text, L""), QVS_OK);  // an empty path is the group itself
  EXPECT_STREQ(text.GetString(), L"7");
  EXPECT_EQ(group->GetProp(L"width", &text, L"box/nope"), QVS_E_NOTFOUND);
  int value = 0;
  EXPECT_EQ(group->GetPropInt(L"width", &value, L"BOX\\Leaf"), QVS_OK);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(group->GetPropInt(L"width", &value, L"nope"), QVS_E_NOTFOUND);
  EXPECT_TRUE(group->GetPropBool(L"clipsiblings", FALSE, L"box/leaf"));
  for (BOOL fallback : {TRUE, FALSE}) EXPECT_EQ(group->GetPropBool(L"visible", fallback, L"nope"), fallback);
  DWORD flags = 0;
  EXPECT_EQ(group->GetFlags(&flags, L"nope"), QVS_E_NOTFOUND);
  EXPECT_EQ(group->GetImage(&text, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(group->GetImage(&text, L"nope"), QVS_E_NOTFOUND);

  // Setters reach the child and leave the group alone.
  EXPECT_EQ(group->SetProp(L"width", L"9", L"box/leaf", 0), QVS_OK);
  EXPECT_EQ(leaf->GetDefinition()->m_width.m_value, 9);
  EXPECT_EQ(group->GetDefinition()->m_width.m_value, 7);
  EXPECT_EQ(group->SetVisible(FALSE, L"box/leaf", 0), QVS_OK);
  EXPECT_FALSE(leaf->GetDefinition()->m_bVisible);
  EXPECT_EQ(group->SetText(L"inner", L"box", 0), QVS_OK);
  EXPECT_STREQ(group->GetText(&text, L"box"), L"inner");

  // Setters on a path that names nothing: 18 and a line naming the path.
  VARIANT var{};
  var.vt = VT_I4;
  var.lVal = 3;
  QVSELMINFO info{};
  QVSELMTXTINFO txt{};
  EXPECT_EQ(group->SetProp(L"width", L"1", L"box/ghost", 0), QVS_E_NOTFOUND);
  EXPECT_EQ(group->SetPropVar(L"width", &var, L"ghost", 0), QVS_E_NOTFOUND);
  EXPECT_EQ(group->SetVisible(TRUE, L"ghost", 0), QVS_E_NOTFOUND);
  EXPECT_EQ(group->SetText(L"t", L"ghost", 0), QVS_E_NOTFOUND);
  EXPECT_EQ(group->SetElmInfo(&info, 0, L"ghost"), QVS_E_NOTFOUND);
  EXPECT_EQ(group->SetElmTxtInfo(&txt, 0, L"ghost"), QVS_E_NOTFOUND);
  EXPECT_EQ(group->GetDefinition()->m_width.m_value, 7);
  EXPECT_NE(log.Text().find("sub element not find:id=g,path=box/ghost"), std::string::npos);
}

// Without a text of its own a group shows its parent's.
TEST_F(ElementInstanceTest, GroupTextFallsBackToItsParent) {
  CQVSDrawElementGroupInst* outer = MakeGroup(L"outer", {{L"text", L"Outer"}});
  CQVSDrawElementGroupInst* inner = MakeGroup(L"inner", {}, outer);
  CQVString text;
  EXPECT_STREQ(inner->GetText(&text, nullptr), L"Outer");
  ASSERT_EQ(inner->SetText(L"Own", nullptr, 0), QVS_OK);
  EXPECT_STREQ(inner->GetText(&text, nullptr), L"Own");
  EXPECT_STREQ(outer->GetText(&text, nullptr), L"Outer");
}

// Checking a radio item unchecks the rest of its group, also inside child
// groups without a group name; another group and non-groups are left alone.
TEST_F(ElementInstanceTest, GroupChecksARadioItem) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementGroupInst* one = MakeGroup(L"one", {{L"group", L"r"}, {L"check", L"true"}}, group);
  CQVSDrawElementGroupInst* box = MakeGroup(L"box", {}, group);
  CQVSDrawElementGroupInst* two = MakeGroup(L"two", {{L"group", L"R"}}, box);
  CQVSDrawElementGroupInst* three = MakeGroup(L"three", {{L"group", L"r"}}, group);
  CQVSDrawElementGroupInst* other = MakeGroup(L"other", {{L"group", L"s"}, {L"check", L"true"}}, group);
  CQVSDrawElementInst* plain = Make(L"plain", {}, group);

  EXPECT_EQ(group->GetCheckedInGroup(L"R"), one);
  EXPECT_EQ(group->CheckRadioItem(three), QVS_OK);
  EXPECT_TRUE(Checked(three));
  EXPECT_FALSE(Checked(one));
  EXPECT_TRUE(Checked(other));
  EXPECT_EQ(group->GetCheckedInGroup(L"r"), three);

  ASSERT_EQ(two->SetProp(L"check", L"true", nullptr, 0), QVS_OK);
  EXPECT_EQ(group->CheckRadioItem(one), QVS_OK);
  EXPECT_TRUE(Checked(one));
  EXPECT_FALSE(Checked(two));
  EXPECT_FALSE(Checked(three));
  EXPECT_EQ(group->CheckRadioItem(plain), QVS_E_NOTFOUND);
}

// Where children overlap, the one drawn last answers: a picture filling the
// group behind a button does not take the button's command, hit code or cursor.
TEST_F(ElementInstanceTest, GroupAsksTheChildDrawnOnTopFirst) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"command", L"100"}});
  Make(L"back", {{L"hit", L"caption"}}, group);
  CQVSDrawElementInst* button =
      Make(L"button", {{L"left", L"10"}, {L"width", L"20"}, {L"command", L"101"}, {L"hit", L"close"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);

  const struct {
    int x;
    UINT cmd;
    int code;
  } cases[] = {{15, 101, 20}, {100, 100, 2}};
  for (const auto& c : cases) {
    UINT cmd = 0;
    CQVSDrawElementInst* hit = nullptr;
    EXPECT_TRUE(group->GetCmdId(c.x, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit)) << c.x;
    EXPECT_EQ(cmd, c.cmd) << c.x;
    EXPECT_EQ(hit, c.cmd == 101 ? button : group) << c.x;
    int code = 0;
    EXPECT_TRUE(group->HitTest(c.x, 10, &code));
    EXPECT_EQ(code, c.code) << c.x;
  }
}

// A tooltip is asked of the child under the point: its own first, then the
// group's; with no child there the group gives none.
TEST_F(ElementInstanceTest, GroupTooltipNeedsAChildUnderThePoint) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"tooltip", L"Group"}});
  Make(L"plain", {{L"width", L"20"}}, group);
  Make(L"tipped", {{L"left", L"30"}, {L"width", L"20"}, {L"tooltip", L"Child"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
  const struct {
    int x;
    BOOL found;
    const wchar_t* text;
  } cases[] = {{10, TRUE, L"Group"}, {40, TRUE, L"Child"}, {100, FALSE, L""}};
  for (const auto& c : cases) {
    CQVString text;
    CQVSDrawElementInst* owner = nullptr;
    EXPECT_EQ(group->GetTooltip(c.x, 10, 0, &owner, &text), c.found) << c.x;
    EXPECT_STREQ(text.GetString(), c.text) << c.x;
  }
}

// The command-UI pass gives an item any text its host answers, even the one
// it has (set again, a change to repaint); no text leaves it as it is.
TEST_F(ElementInstanceTest, GroupCommandUiSetsEveryAnsweredText) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementGroupInst* item = MakeGroup(L"item", {{L"command", L"300"}, {L"text", L"Open"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
  const wchar_t* answer = L"Open";
  proxy.host = [&](tagQVSCMDUI* record) { wcscpy(record->pszText, answer); };
  const struct {
    const wchar_t* answer;
    int changed;
    const wchar_t* text;
  } cases[] = {{L"Open", 1, L"Open"}, {L"Close", 1, L"Close"}, {L"", 0, L"Close"}};
  for (const auto& c : cases) {
    answer = c.answer;
    EXPECT_EQ(group->UpdateChildCmdUI(&proxy, FALSE), c.changed) << c.answer;
    CQVString text;
    EXPECT_STREQ(item->GetText(&text, nullptr), c.text) << c.answer;
  }
}

}  // namespace
