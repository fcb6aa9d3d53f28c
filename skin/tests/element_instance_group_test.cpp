// The minimal group instance: finding children, laying them out in the
// group's area (all of them, or only those marked since), asking the topmost
// child under a point first, and the command-UI pass over its children.
#include <gtest/gtest.h>

#include <cwchar>

#include "skin/tests/element_instance_fixture.h"

namespace {

constexpr RECT kRef{0, 0, 200, 100};

TEST_F(ElementInstanceTest, GroupFindsChildrenByNameFromTheLast) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementInst* first = Make(L"a", {}, group);
  CQVSDrawElementInst* upper = Make(L"B", {}, group);
  CQVSDrawElementInst* last = Make(L"a", {}, group);
  CQVSDrawElementGroupInst* inner = MakeGroup(L"inner", {}, group);
  CQVSDrawElementInst* deep = Make(L"x", {}, inner);
  EXPECT_EQ(group->FindChild(L"b"), upper);
  EXPECT_EQ(group->FindChild(L"A"), last);
  EXPECT_NE(group->FindChild(L"a"), first);
  EXPECT_EQ(group->FindChild(L"/Inner\\x"), deep);
  EXPECT_EQ(group->FindChild(L"inner/y"), nullptr);
  EXPECT_EQ(group->FindChild(L"a/x"), nullptr);
  EXPECT_EQ(group->FindChild(L""), nullptr);
}

// A re-layout request marks the child in the group; the changed-area pass
// realizes only the marked children, against the group's area; the
// dependents of a child are marked with it, and anchors in a cycle end.
TEST_F(ElementInstanceTest, GroupRealizesMarkedChildren) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"left", L"10"}});
  CQVSDrawElementInst* a = Make(L"a", {{L"width", L"20"}, {L"top", L"c:top,0"}}, group);
  CQVSDrawElementInst* b = Make(L"b", {{L"left", L"a:right,0"}, {L"width", L"20"}}, group);
  CQVSDrawElementInst* c = Make(L"c", {{L"left", L"b:right,0"}, {L"width", L"20"}}, group);
  CQVSDrawElementInst* loose = Make(L"loose", {{L"width", L"5"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(a->GetArea().left, 10);
  EXPECT_EQ(b->GetArea().left, 30);
  EXPECT_EQ(c->GetArea().left, 50);

  a->GetDefinition()->PutPropText(L"width", L"40", L"API", nullptr);
  loose->GetDefinition()->PutPropText(L"width", L"50", L"API", nullptr);
  group->RequestRealize(a, TRUE);
  group->RequestRealizeDependents(a);
  EXPECT_EQ(group->Children().List(QVS_LIST_DIRTY).GetCount(), 3);
  EXPECT_EQ(group->GetPendingRelayouts(), 3);
  RECT update{};
  ASSERT_EQ(group->RealizeChangedArea(&proxy, nullptr, &update, nullptr, 0), QVS_OK);
  EXPECT_EQ(a->GetArea().right, 50);
  EXPECT_EQ(b->GetArea().left, 50);
  EXPECT_EQ(c->GetArea().left, 70);
  EXPECT_EQ(loose->GetArea().right, 15);  // not marked: left as it was
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(group->Children().List(QVS_LIST_DIRTY).GetCount(), 0);
  EXPECT_EQ(group->GetPendingRelayouts(), 0);
}

// Through the tree: a child's change marks it in its group and hands the
// group to the control instance, whose changed-area pass realizes the child
// alone, against the group's area.
TEST_F(ElementInstanceTest, ChangedChildIsRealizedThroughItsGroup) {
  auto* groupDef = Define<CQVSDrawElementGroup>(L"g", {{L"left", L"10"}, {L"width", L"100"}});
  auto* childDef = new CQVSDrawElement(QVS_OBJ_RECT, 0, &set);
  childDef->SetNameText(L"c");
  ASSERT_EQ(childDef->PutPropText(L"left", L"5", L"API", nullptr), QVS_OK);
  ASSERT_EQ(childDef->PutPropText(L"width", L"10", L"API", nullptr), QVS_OK);
  groupDef->m_children.AddTail(childDef);
  auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(set.CreateDrawElementInstance(
      groupDef, &ctrl, nullptr, QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST), 0));
  ASSERT_NE(group, nullptr);
  made.push_back(group);
  CQVSDrawElementInst* child = group->FindChild(L"c");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetParent(), group);
  RECT dirty{};
  ASSERT_EQ(ctrl.RealizeArea(&proxy, &dirty, nullptr, nullptr), 0);
  EXPECT_EQ(child->GetArea().left, 15);
  const RECT groupArea = group->GetArea();

  ASSERT_EQ(child->SetProp(L"left", L"30", 0, 0), QVS_OK);
  EXPECT_EQ(group->Node(QVS_LIST_DIRTY).GetOwner(), &ctrl.List(QVS_LIST_DIRTY));
  ASSERT_EQ(ctrl.RealizeChangedArea(&proxy, &dirty), 0);
  EXPECT_EQ(child->GetArea().left, 40);
  EXPECT_TRUE(EqualRect(&group->GetArea(), &groupArea));
  EXPECT_EQ(ctrl.List(QVS_LIST_DIRTY).GetCount(), 0);
  EXPECT_EQ(group->Children().List(QVS_LIST_DIRTY).GetCount(), 0);
}

// A child waiting for a state pass is reached through its group: the group
// waits in the tree's state list and re-evaluates only its waiting children.
TEST_F(ElementInstanceTest, PendingChildStateIsAppliedThroughItsGroup) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementInst* waiting = Make(L"waiting", {}, group);
  CQVSDrawElementInst* idle = Make(L"idle", {}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
  ASSERT_TRUE(waiting->IsVisible() && idle->IsVisible());

  waiting->GetDefinition()->m_bVisible = 0;
  idle->GetDefinition()->m_bVisible = 0;
  ctrl.AddPendingState(waiting, QVS_CHG_STATE);
  EXPECT_EQ(group->Node(QVS_LIST_STATE).GetOwner(), &ctrl.List(QVS_LIST_STATE));
  RECT dirty{};
  EXPECT_TRUE(ctrl.ApplyPendingStates(&proxy, 0, 0, &dirty));
  EXPECT_FALSE(waiting->IsVisible());
  EXPECT_TRUE(idle->IsVisible());
  EXPECT_EQ(group->Children().List(QVS_LIST_STATE).GetCount(), 0);
}

// Overrides set a named child's property; an entry without a name is skipped.
TEST_F(ElementInstanceTest, GroupAppliesOverridesToNamedChildren) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementInst* child = Make(L"label", {{L"width", L"5"}}, group);
  CQVList2 overrides;
  CQVSGroupElement skipped(L"", L"width", L"7"), named(L"Label", L"width", L"9");
  overrides.AddTail(&skipped);
  overrides.AddTail(&named);
  group->ApplyOverrides(overrides);
  overrides.RemoveAll();
  EXPECT_EQ(child->GetDefinition()->m_width.m_value, 9);
}

// Hit codes: the topmost child under the point answers first, a child
// answering -1 passes the point on, a caption-button group has its own code.
TEST_F(ElementInstanceTest, GroupAsksTheTopmostChildFirst) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"hit", L"client"}});
  Make(L"low", {{L"hit", L"caption"}, {L"command", L"101"}}, group);
  CQVSDrawElementInst* high =
      Make(L"high", {{L"hit", L"transparent"}, {L"width", L"50"}, {L"command", L"102"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
  int code = 0;
  EXPECT_TRUE(group->HitTest(10, 10, &code));
  EXPECT_EQ(code, 2);  // through the transparent one
  ASSERT_EQ(high->SetProp(L"hit", L"close", 0, 0), QVS_OK);
  EXPECT_TRUE(group->HitTest(10, 10, &code));
  EXPECT_EQ(code, 20);
  EXPECT_FALSE(group->HitTest(300, 10, &code));

  UINT cmd = 0;
  CQVSDrawElementInst* hit = nullptr;
  EXPECT_TRUE(group->GetCmdId(10, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit));
  EXPECT_EQ(cmd, 102u);
  EXPECT_EQ(hit, high);
  EXPECT_TRUE(group->OnClick(100, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit));
  EXPECT_EQ(cmd, 101u);
  ASSERT_EQ(high->SetVisible(FALSE, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
  EXPECT_TRUE(group->GetCmdId(10, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit));
  EXPECT_EQ(cmd, 101u);
  EXPECT_FALSE(group->GetCmdId(10, 10, QVS_DISP_NONCLIENT, &cmd, nullptr, &hit));

  CQVSDrawElementGroupInst* close = MakeGroup(L"close", {});
  static_cast<CQVSDrawElementGroup*>(close->GetDefinition())->m_nGroupType = 3;  // "closebtn", as loaded
  ASSERT_EQ(close->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_TRUE(close->HitTest(5, 5, &code));
  EXPECT_EQ(code, 20);
}

// The host's answer disables or ticks a command group and gives it a text;
// a disabled group's own children are not asked.
TEST_F(ElementInstanceTest, GroupCommandUiAsksTheHostForItsChildren) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementGroupInst* item = MakeGroup(L"item", {{L"command", L"300"}}, group);
  CQVSDrawElementGroupInst* sub = MakeGroup(L"sub", {{L"command", L"301"}}, item);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, -1, -1, nullptr, nullptr);
  std::vector<UINT> asked;
  proxy.host = [&](tagQVSCMDUI* record) {
    asked.push_back(record->nID);
    EXPECT_EQ(record->dwFlags, 1u);
    EXPECT_EQ(record->pszText, record->szText);
    if (record->nID == 300) {
      record->dwFlags = 3;
      wcscpy(record->pszText, L"Hi");
    }
  };
  EXPECT_TRUE(group->UpdateChildCmdUI(&proxy, TRUE));
  EXPECT_EQ(asked, std::vector<UINT>{300});
  auto* def = static_cast<CQVSDrawElementGroup*>(item->GetDefinition());
  EXPECT_FALSE(def->m_bEnable);
  EXPECT_TRUE(def->m_bCheck);
  CQVString text;
  EXPECT_STREQ(item->GetText(&text, 0), L"Hi");
  EXPECT_TRUE(static_cast<CQVSDrawElementGroup*>(sub->GetDefinition())->m_bEnable);
}

// Clearing a radio group unticks the others of that group, also inside
// groups without a group name, and leaves the selected one.
TEST_F(ElementInstanceTest, GroupClearsARadioGroup) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  CQVSDrawElementGroupInst* one = MakeGroup(L"one", {{L"group", L"r"}, {L"check", L"true"}}, group);
  CQVSDrawElementGroupInst* box = MakeGroup(L"box", {}, group);
  CQVSDrawElementGroupInst* two = MakeGroup(L"two", {{L"group", L"R"}, {L"check", L"true"}}, box);
  CQVSDrawElementGroupInst* other = MakeGroup(L"other", {{L"group", L"s"}, {L"check", L"true"}}, group);
  group->ClearRadioGroup(L"r", one);
  auto checked = [](CQVSDrawElementInst* inst) {
    return static_cast<CQVSDrawElementGroup*>(inst->GetDefinition())->m_bCheck != 0;
  };
  EXPECT_TRUE(checked(one));
  EXPECT_FALSE(checked(two));
  EXPECT_TRUE(checked(other));
}

}  // namespace
