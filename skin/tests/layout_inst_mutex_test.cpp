// The mutex layout: only the child named by "selectelement" shows; changing
// the selection through the instance switches the children at once; the
// layout measures every child, shown or not.
#include <gtest/gtest.h>

#include "skin/script/script_objects.h"
#include "skin/tests/layout_inst_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace {

class MutexLayoutTest : public LayoutInstTest {
 protected:
  // Reads the flag in each child's definition, which the layout writes when it applies the
  // selection. IsVisible of the instance follows only later, with SetMouseState.
  static std::vector<int> Shown(const std::vector<CQVSDrawElementInst*>& children) {
    std::vector<int> shown;
    for (CQVSDrawElementInst* child : children) shown.push_back(child->GetDefinition()->m_bVisible);
    return shown;
  }
};

TEST_F(MutexLayoutTest, ShowsOnlyTheSelectedChild) {
  const struct {
    const wchar_t* select;
    std::vector<int> shown;
  } cases[] = {
      {L"C1", {0, 1, 0}},  // names compare without case
      {L"none", {0, 0, 0}},
      {L"", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto* layout = Mutex({{L"selectelement", c.select}});
    // The second child starts out hidden, so the first case also proves that the selection turns a
    // child on, not just the others off.
    const auto children = Children(layout, {{20, 10}, {40, 30, L"", L"false"}, {20, 10}});
    // Each child keeps its own size from the corner 5,5: the one of 40 by 30 ends at 45,35 whether
    // it shows or not.
    const auto areas = Place(layout, children, {5, 5, 100, 100});
    EXPECT_EQ(Shown(children), c.shown) << "select " << c.select;
    // Every child is placed in the whole area.
    EXPECT_EQ(RectsText(areas), RectsText({{5, 5, 25, 15}, {5, 5, 45, 35}, {5, 5, 25, 15}}));
  }
}

TEST_F(MutexLayoutTest, SwitchedSelectionShowsTheNewChildOnly) {
  LogCapture log(folder);
  auto* layout = Mutex({{L"selectelement", L"c0"}, {L"defaultelement", L"c2"}});
  const auto children = Children(layout, {{20, 10}, {20, 10}, {20, 10}});
  Place(layout, children, {0, 0, 100, 100});
  RECT update{};
  // Brings the instances' visibility in line with the flags in their definitions; without this
  // call the IsVisible checks would read the state from before.
  layout->SetMouseState(&proxy, 0, -1, -1, &update, nullptr);
  ASSERT_TRUE(children[0]->IsVisible());

  EXPECT_EQ(layout->SetProp(L"selectelement", L"c1", nullptr, 0), QVS_OK);
  // The flags have changed within SetProp itself, with no new Place in between.
  EXPECT_EQ(Shown(children), (std::vector<int>{0, 1, 0}));
  layout->SetMouseState(&proxy, 0, -1, -1, &update, nullptr);
  EXPECT_FALSE(children[0]->IsVisible());
  EXPECT_TRUE(children[1]->IsVisible());
  EXPECT_FALSE(children[2]->IsVisible());
  const std::string text = log.Text();
  EXPECT_NE(text.find(",I,"), std::string::npos);
  // The leading comma and the line end pin the whole last field, so a longer name or further text
  // after IN would not match.
  EXPECT_NE(text.find(",CQVSDrawElementMutexLayoutInst::ApplySelectElement,IN\r\n"), std::string::npos);
  EXPECT_NE(text.find(",CQVSDrawElementMutexLayoutInst::ApplySelectElement,OUT\r\n"), std::string::npos);

  // "defaultelement" is only kept.
  CQVString value;
  EXPECT_EQ(layout->GetProp(L"defaultelement", &value), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"c2");
  // c0 was the first selection and is now the default, yet c1 stays the one shown.
  EXPECT_EQ(layout->SetProp(L"defaultelement", L"c0", nullptr, 0), QVS_OK);
  EXPECT_EQ(Shown(children), (std::vector<int>{0, 1, 0}));
}

TEST_F(MutexLayoutTest, MeasuresEveryChild) {
  auto* layout = Mutex({{L"selectelement", L"c0"}});
  Children(layout, {{20, 10}, {40, 30, L"", L"false"}});
  RECT bounds{};
  EXPECT_EQ(layout->CheckChildArea(&proxy, nullptr, nullptr, 0, &bounds), QVS_OK);
  // The hidden second child decides both sizes: the larger of 20 and 40, and of 10 and 30. No
  // start rectangle is given, so only the extent is compared, not the position.
  EXPECT_EQ(bounds.right - bounds.left, 40);
  EXPECT_EQ(bounds.bottom - bounds.top, 30);
}

TEST_F(MutexLayoutTest, ScriptObjectsOfTheirOwnKind) {
  auto* mutex = Mutex({});
  // The script object has to be created first; GetDispatch then hands out the one whose type is
  // checked.
  ASSERT_EQ(mutex->CreateDispatch(), QVS_OK);
  EXPECT_NE(dynamic_cast<CQVSDispElementMutexLayoutInst*>(mutex->GetDispatch()), nullptr);
  auto* grid = Grid({});
  ASSERT_EQ(grid->CreateDispatch(), QVS_OK);
  EXPECT_NE(dynamic_cast<CQVSDispElementGridLayoutInst*>(grid->GetDispatch()), nullptr);
  // The objects outlive their instances for the scripts: freed here.
  mutex->ReleaseDispatch();
  // Both instances let go of their objects before these are freed, so neither keeps a pointer to a
  // freed one.
  grid->ReleaseDispatch();
  CQVSDispObject::FreeAllObjects();
}

}  // namespace
