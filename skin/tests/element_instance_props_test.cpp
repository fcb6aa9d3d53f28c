// Property following and setters: the private copy of the definition, the
// source definition's changes (not those the instance dragged itself), the
// setters applying each change once, SetVisible and its repaint.
#include <gtest/gtest.h>

#include <string>

#include "skin/elements/draw_elements.h"
#include "skin/tests/element_instance_fixture.h"

namespace {

TEST_F(ElementInstanceTest, InstanceKeepsAPrivateCopy) {
  CQVSDrawElement* def = Define(L"e", {{L"left", L"5"}});
  auto* created = new CQVSDrawElementInst(def, nullptr, &ctrl);
  Adopt(created, nullptr);
  CQVSDrawElementInst& inst = *created;
  ASSERT_NE(inst.GetDefinition(), def);
  EXPECT_EQ(inst.GetDefinition()->GetObjId(), 0u);
  EXPECT_EQ(inst.GetSourceDefinition(), nullptr);  // object id 0: nothing to follow
  ASSERT_EQ(inst.SetProp(L"left", L"7", 0, 0), QVS_OK);
  EXPECT_EQ(inst.GetDefinition()->m_left.m_offset, 7);
  EXPECT_EQ(def->m_left.m_offset, 5);
  ASSERT_EQ(inst.SetPropInt(L"index", 7, 0, 0), QVS_OK);
  CQVString text;
  EXPECT_EQ(inst.GetProp(L"index", &text), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"7");
  int value = 0;
  EXPECT_EQ(inst.GetPropInt(L"index", &value), QVS_OK);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(inst.SetProp(L"nosuchprop", L"1", 0, 0), QVS_E_NOTSUPPORTED);
  EXPECT_TRUE(inst.GetPropBool(L"visible", FALSE));
  EXPECT_EQ(inst.GetPropBool(L"nosuchprop", 2), 2);
}

// Changes of the source definition reach the private copy, except a drag
// change whose drag source is the instance itself; another object's change
// is refused.
TEST_F(ElementInstanceTest, SourceChangesAreCopiedUnlessDraggedBySelf) {
  CQVSDrawElement source(QVS_OBJ_RECT, 0x20001, &set);
  ASSERT_EQ(source.PutPropText(L"left", L"1", L"API", nullptr), QVS_OK);
  auto* created = new CQVSDrawElementInst(&source, nullptr, &ctrl);
  auto* madeOther = new CQVSDrawElementInst(&source, nullptr, &ctrl);
  Adopt(created, nullptr);
  Adopt(madeOther, nullptr);
  CQVSDrawElementInst &inst = *created, &other = *madeOther;
  ASSERT_EQ(inst.GetSourceDefinition(), &source);
  source.AddPropertyChangeListener(&inst);
  const struct {
    const char* name;
    const wchar_t* origin;
    void* dragSource;
    CQVSObject* object;
    bool copied;
  } cases[] = {
      {"Api", L"API", nullptr, &source, true},
      {"DragBySelf", L"dragdesign", &inst, &source, false},
      {"DragByOther", L"DragDesign", &other, &source, true},
      {"OtherObject", L"API", nullptr, other.GetDefinition(), false},
  };
  int value = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = inst.GetDefinition()->m_left.m_offset;
    ASSERT_EQ(source.PutPropText(L"left", std::to_wstring(++value).c_str(), L"API", nullptr), QVS_OK);
    inst.OnPropertyChanged(QVS_PROPCHANGE{L"left", L"", 0, c.origin, 0x12, c.object, c.dragSource});
    EXPECT_EQ(inst.GetDefinition()->m_left.m_offset, c.copied ? value : before);
  }
  source.RemovePropertyChangeListener(&inst);
}

// A property deleted from the source definition is deleted from the private
// copy with what that deletion changes: "state" asks for a state pass.
TEST_F(ElementInstanceTest, SourceDeletionAppliesWhatItChanges) {
  CQVSDrawElement source(QVS_OBJ_RECT, 0x20002, &set);
  ASSERT_EQ(source.PutPropText(L"state", L"over", L"API", nullptr), QVS_OK);
  auto* inst = new CQVSDrawElementInst(&source, nullptr, &ctrl);
  Adopt(inst, nullptr);
  source.AddPropertyChangeListener(inst);
  ASSERT_EQ(source.DeleteProp(L"state", L"API", nullptr), QVS_OK);
  source.RemovePropertyChangeListener(inst);
  EXPECT_EQ(inst->GetDefinition()->m_dwState, source.m_dwState);
  EXPECT_EQ(proxy.PendingStateRefreshes(), 1);
  EXPECT_EQ(proxy.posts, 1);
}

// A setter applies its change once: one state re-evaluation is counted for a
// change that asks for one, although the definition also tells the instance.
TEST_F(ElementInstanceTest, SetterAppliesItsChangeOnce) {
  CQVSDrawElementInst* inst = Make(L"e", {});
  ASSERT_EQ(inst->SetProp(L"state", L"over", 0, 0), QVS_OK);
  EXPECT_EQ(proxy.PendingStateRefreshes(), 1);
  ASSERT_EQ(inst->SetPropBool(L"enable", FALSE, 0, 0), QVS_OK);  // 0x10: no state pass of its own
  EXPECT_EQ(proxy.PendingStateRefreshes(), 1);
  ASSERT_EQ(inst->ToggleProp(L"visible", 0, 0), QVS_OK);
  EXPECT_EQ(proxy.PendingStateRefreshes(), 2);
  EXPECT_FALSE(inst->GetDefinition()->m_bVisible);
}

// The record setters apply their change once too, also on a text definition,
// which tells its listeners of the record itself.
TEST_F(ElementInstanceTest, RecordSettersApplyTheirChangeOnce) {
  auto* textDef = new CQVSDrawElementText(0, &set);
  textDef->SetNameText(L"t");
  defs.emplace_back(textDef);
  auto* text = new CQVSDrawElementInst(textDef, nullptr, &ctrl);
  Adopt(text, nullptr);
  CQVSDrawElementInst* plain = Make(L"e", {});
  QVSELMTXTINFO info{};
  info.mask = 0x1;  // "state": re-evaluate the mouse state
  info.state = 0x2;
  info.txtmask = 0x10;
  info.content = L"hello";
  const struct {
    const char* name;
    CQVSDrawElementInst* inst;
    bool textRecord;
  } cases[] = {{"text info on a text", text, true},
               {"text info on an element", plain, true},
               {"element info", plain, false}};
  int refreshes = 0, posts = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.textRecord ? c.inst->SetElmTxtInfo(&info, 0) : c.inst->SetElmInfo(&info, 0), QVS_OK);
    EXPECT_EQ(proxy.PendingStateRefreshes(), ++refreshes);
    EXPECT_EQ(proxy.posts, ++posts);
  }
  EXPECT_STREQ(textDef->m_strContent.GetString(), L"");  // the private copy took it
  EXPECT_STREQ(static_cast<CQVSDrawElementText*>(text->GetDefinition())->m_strContent.GetString(), L"hello");
}

// SetVisible with the current value changes nothing (15); hiding repaints the
// old area although the instance is hidden by then.
TEST_F(ElementInstanceTest, SetVisibleRepaintsTheOldArea) {
  CQVSDrawElementInst* inst = Make(L"e", {});
  const RECT area{10, 10, 50, 50};
  ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &area, nullptr, 0, 0, 0, 0), QVS_OK);
  inst->SetMouseState(&proxy, 0, 0, 0, nullptr, nullptr);
  ASSERT_TRUE(inst->IsVisible());
  EXPECT_EQ(inst->SetVisible(TRUE, 0, 0), QVS_E_CREATEFAILED);
  EXPECT_EQ(proxy.posts, 0);
  EXPECT_EQ(inst->SetVisible(FALSE, 0, 0), QVS_OK);
  EXPECT_EQ(proxy.posts, 1);
  EXPECT_TRUE(EqualRect(&proxy.GetDirtyRect(), &area));
  RECT update{};
  EXPECT_TRUE(inst->SetMouseState(&proxy, 0, 0, 0, &update, nullptr));
  EXPECT_FALSE(inst->IsVisible());
  EXPECT_TRUE(EqualRect(&update, &area));
}

}  // namespace
