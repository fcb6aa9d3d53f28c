// The realtime layout hands layout, drawing and mouse questions to the
// control it works for (here a stand-in proxy offering the control's hooks):
// the control's answers come back, the group answers where the control
// declines, drawing happens with the viewport moved to the content's origin.
#include <gtest/gtest.h>

#include <memory>

#include "skin/instances/ctrl_content.h"
#include "skin/tests/layout_inst_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace {

// A proxy whose control scrolls its content by (5, 30) and records what it is asked.
class ContentPxy : public StubPxy, public CQVSCtrlContent {
 public:
  explicit ContentPxy(CQVSSet* set) : StubPxy(set) {}

  void ContentToClientPoint(POINT* point) override {
    point->x -= 5;
    point->y -= 30;
  }
  void ClientToContentPoint(POINT* point) override {
    point->x += 5;
    point->y += 30;
  }
  CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int, int) override {
    asked = {x, y};
    return hit;
  }
  BOOL ContentSetMouseState(CQVSInstHost*, DWORD mouseState, int, int, RECT*, const RECT*) override {
    state = mouseState;
    return TRUE;
  }
  BOOL ContentHitTest(int, int, int* code) override {
    *code = 17;
    return TRUE;
  }
  int ContentGetCmdId(int, int, int, UINT* cmd, CQVSResCmd**, CQVSDrawElementInst**, BOOL* result) override {
    if (!answers) return 0;
    *cmd = 42;
    *result = TRUE;
    return 1;
  }
  int ContentGetTooltip(int, int, int, CQVSDrawElementInst**, CQVString* text, BOOL* result) override {
    if (!answers) return 0;
    text->Assign(L"from the control");
    *result = TRUE;
    return 1;
  }
  int ContentGetCursor(int, int, HCURSOR* cursor) override {
    if (!answers) return 0;
    *cursor = reinterpret_cast<HCURSOR>(0x1234);
    return 1;
  }
  int ContentRealizeChildArea(CQVSInstHost* proxy, HDC, RECT*, const RECT* content) override {
    realizedWith = proxy;
    realizedIn = *content;
    return 7;
  }
  void DrawContentItems(HDC dc) override { GetViewportOrgEx(dc, &drawnAt); }

  bool answers = true;
  CQVSDrawElementInst* hit = nullptr;
  POINT asked{};
  DWORD state = 0;
  CQVSInstHost* realizedWith = nullptr;
  RECT realizedIn{};
  POINT drawnAt{-1, -1};
};

// Tells when the control's temporary definition holder goes.
class Owned : public CQVSObject {
 public:
  explicit Owned(bool* gone) : CQVSObject(QVS_OBJ_GROUP, 0, nullptr), m_gone(gone) {}
  ~Owned() override { *m_gone = true; }

 private:
  bool* m_gone;
};

class RealtimeLayoutTest : public LayoutInstTest {
 protected:
  void TearDown() override {
    LayoutInstTest::TearDown();
    for (auto it = mine.rbegin(); it != mine.rend(); ++it) Drop(*it);
  }
  // A realtime layout under the tree of the content proxy (or of the stand-in without hooks).
  CQVSCtrlRealtimeLayout* Realtime(CQVSCtrlInst* tree, CQVSObject* owned = nullptr) {
    auto* def = new CQVSDrawElementLineLearLayout(0, &set);
    def->SetIdText(L"content");
    defs.emplace_back(def);
    auto* layout = new CQVSCtrlRealtimeLayout(def, nullptr, tree, std::unique_ptr<CQVSObject>(owned));
    mine.push_back(layout);
    return layout;
  }

  ContentPxy content{&set};
  CQVSCtrlInst contentTree{&content, nullptr};
  std::vector<CQVSDrawElementInst*> mine;
};

TEST_F(RealtimeLayoutTest, LayoutAndHitTestsAreTheControls) {
  LogCapture log(folder);
  CQVSCtrlRealtimeLayout* layout = Realtime(&contentTree);
  const RECT area{1, 2, 3, 4};
  RECT update{};
  EXPECT_EQ(layout->RealizeChildArea(&content, nullptr, &update, &area, 0), 7);
  EXPECT_EQ(content.realizedWith, &content);
  EXPECT_TRUE(EqualRect(&content.realizedIn, &area));
  EXPECT_NE(log.Text().find(",CQVSCtrlRealtimeLayout::RealizeChildArea,IN: id=content\r\n"),
            std::string::npos);

  RECT bounds{9, 9, 9, 9};
  EXPECT_EQ(layout->CheckChildArea(&content, nullptr, &area, 0, &bounds), 0);
  EXPECT_EQ(bounds.left, 9);  // measures nothing

  CQVSDrawElementInst* item = Make(L"item", {});
  content.hit = item;
  EXPECT_EQ(layout->ChildFromPoint(3, 4, 1, 1), item);
  EXPECT_EQ(content.asked.x, 3);
  EXPECT_EQ(content.asked.y, 4);
  int code = 0;
  EXPECT_TRUE(layout->ChildHitTest(0, 0, &code));
  EXPECT_EQ(code, 17);
  EXPECT_TRUE(layout->SetChildrenMouseState(&content, 0x80, 0, 0, &update, nullptr));
  EXPECT_EQ(content.state, 0x80u);
  POINT point{10, 10};
  layout->AdjustPoint(&point);
  EXPECT_EQ(point.x, 15);
  EXPECT_EQ(point.y, 40);
}

// Commands, tooltips and cursors: the control's answer, else the group's.
TEST_F(RealtimeLayoutTest, CommandsTooltipsAndCursorsFallBackToTheGroup) {
  CQVSCtrlRealtimeLayout* layout = Realtime(&contentTree);
  UINT cmd = 0;
  CQVString tip;
  EXPECT_TRUE(layout->GetCmdId(1, 1, 1, &cmd, nullptr, nullptr));
  EXPECT_EQ(cmd, 42u);
  EXPECT_TRUE(layout->GetTooltip(1, 1, 0, nullptr, &tip));
  EXPECT_STREQ(tip.GetString(), L"from the control");
  EXPECT_EQ(layout->GetCursor(1, 1), reinterpret_cast<HCURSOR>(0x1234));

  content.answers = false;
  cmd = 0;
  tip.Clear();
  EXPECT_FALSE(layout->GetCmdId(1, 1, 1, &cmd, nullptr, nullptr));  // the group: hidden, no command
  EXPECT_EQ(cmd, 0u);
  EXPECT_FALSE(layout->GetTooltip(1, 1, 0, nullptr, &tip));
  EXPECT_NE(layout->GetCursor(1, 1), reinterpret_cast<HCURSOR>(0x1234));
}

// The content is drawn with the viewport moved back by the content origin,
// from wherever the proxy had it, and left as it was found.
TEST_F(RealtimeLayoutTest, DrawsWithTheViewportAtTheContentOrigin) {
  CQVSCtrlRealtimeLayout* layout = Realtime(&contentTree);
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  SetViewportOrgEx(dc, -100, -200, nullptr);
  EXPECT_EQ(layout->Draw(&content, dc, nullptr, 1, nullptr), 1);
  EXPECT_EQ(content.drawnAt.x, -105);
  EXPECT_EQ(content.drawnAt.y, -230);
  POINT after{};
  GetViewportOrgEx(dc, &after);
  EXPECT_EQ(after.x, -100);
  EXPECT_EQ(after.y, -200);
  DeleteDC(dc);
}

// The pending state changes of its items: the layout's own disabled state
// joins the word, each item is asked and leaves the list.
TEST_F(RealtimeLayoutTest, ChangedMouseStateReachesThePendingItems) {
  auto* def = new CQVSDrawElementLineLearLayout(0, &set);
  ASSERT_EQ(def->PutPropText(L"enable", L"false", L"API", nullptr), QVS_OK);
  defs.emplace_back(def);
  auto* layout = new CQVSCtrlRealtimeLayout(def, nullptr, &contentTree, nullptr);
  mine.push_back(layout);
  CQVSDrawElementInst* item = Make(L"item", {}, layout);
  RECT update{};
  EXPECT_EQ(layout->SetChangedMouseState(&content, 0, POINT{1, 1}, &update), 0);  // nothing pending
  layout->MarkStateUpdate(item, 1);
  ASSERT_TRUE(layout->IsVisible());
  layout->SetChangedMouseState(&content, 0, POINT{1, 1}, &update);
  EXPECT_TRUE(item->GetStateFlags() & QVS_INST_DISABLED);
  EXPECT_EQ(layout->Children().List(QVS_LIST_STATE).GetCount(), 0);
}

TEST_F(RealtimeLayoutTest, DeletesItsChildrenAndTheOwnedObject) {
  bool gone = false;
  auto* def = new CQVSDrawElementLineLearLayout(0, &set);
  defs.emplace_back(def);
  auto* layout = new CQVSCtrlRealtimeLayout(def, nullptr, &contentTree, std::make_unique<Owned>(&gone));
  auto* itemDef = new CQVSDrawElement(QVS_OBJ_RECT, 0, &set);
  defs.emplace_back(itemDef);
  auto item = std::make_unique<CQVSDrawElementInst>(itemDef, nullptr, &contentTree);
  item->SetParent(layout);
  layout->Children().InsertInstance(std::move(item), nullptr);
  delete layout;
  EXPECT_TRUE(gone);
}

// Without the control's hooks it lays out as a linear layout (a column).
TEST_F(RealtimeLayoutTest, WithoutAControlItIsALinearLayout) {
  CQVSCtrlRealtimeLayout* layout = Realtime(&ctrl);
  const auto children = Children(layout, {{30, 20}, {30, 20}});
  EXPECT_EQ(RectsText(Place(layout, children, {0, 0, 100, 100})),
            RectsText({{0, 0, 30, 20}, {0, 20, 30, 40}}));
}

}  // namespace
