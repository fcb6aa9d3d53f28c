// The control instance's update requests to its proxy: what they carry and
// when they post.
#include "skin/tests/ctrl_inst_fixture.h"

namespace ctrl_inst_test {
namespace {

class CtrlInstUpdateTest : public CtrlInstFixture {
 protected:
  void SetUp() override {
    CtrlInstFixture::SetUp();
    Settle();
  }
  // Forgets what the proxy has gathered so far.
  void Settle() {
    proxy->OnPxyAction(QVS_PXYACT_REDRAW);
    proxy->SetFlags(0, QVS_PXYF_WHOLE);
    proxy->posts = 0;
  }
};

TEST_F(CtrlInstUpdateTest, ANullRectangleRequestsTheDirtyRectangleOrElseTheWholeWindow) {
  struct Case {
    const char* name;
    RECT dirty;
    bool whole;
  } const cases[] = {
      {"dirty", RECT{10, 20, 30, 40}, false},
      {"nothing dirty", RECT{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settle();
    tree->DirtyRect() = c.dirty;
    tree->RequestUpdateRect(nullptr, FALSE, FALSE);
    EXPECT_EQ((proxy->GetFlags() & QVS_PXYF_WHOLE) != 0, c.whole);
    if (!c.whole) {
      EXPECT_TRUE(EqualRect(&proxy->GetDirtyRect(), &c.dirty));
    }
    EXPECT_TRUE(IsRectEmpty(&tree->DirtyRect()));
    EXPECT_EQ(proxy->posts, 1);
  }
}

TEST_F(CtrlInstUpdateTest, RequestUpdatePostsOnlyWhenSomethingWaits) {
  tree->RequestUpdate();
  EXPECT_EQ(proxy->posts, 0);

  Box* a = Add(L"a");  // waits for its layout
  tree->RequestUpdate();
  EXPECT_EQ(proxy->posts, 1);

  Settle();
  tree->RealizeChangedArea(nullptr, nullptr);
  tree->RequestUpdate();
  EXPECT_EQ(proxy->posts, 0);
  tree->AddPendingState(a, 1);
  tree->RequestUpdate();
  EXPECT_EQ(proxy->posts, 1);

  // Held updates gather in the proxy and post nothing.
  Settle();
  proxy->SetFlags(QVS_PXYF_HOLD, 0);
  tree->RequestUpdate();
  EXPECT_EQ(proxy->posts, 0);
  proxy->SetFlags(0, QVS_PXYF_HOLD);
}

TEST_F(CtrlInstUpdateTest, ActiveStateChangesRequestARefresh) {
  tree->SetActiveState(TRUE);  // already active
  EXPECT_EQ(proxy->posts, 0);
  tree->SetActiveState(FALSE);
  EXPECT_FALSE(tree->IsActive());
  EXPECT_EQ(proxy->posts, 1);
}

}  // namespace
}  // namespace ctrl_inst_test
