// The proxy side of the update protocol on a real message queue: requests
// posted as actions that carry the proxy's registry id, collapsed into one
// invalidation when they run, held while redraw is off; the memory DC's size
// limit; queued records that go with their proxy.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "skin/model/skin_set.h"
#include "skin/tests/wnd_pxy_fixture.h"
#include "skin/toolkit/skin_log.h"
#include "testing/temp_program_folder.h"

namespace {

using pxy_test::Box;
using pxy_test::TestPxy;

// Logs at every level into a temporary program folder while it lives.
class LogCapture {
 public:
  LogCapture() : m_saved(g_pQVMlog) {
    g_pQVMlog = CQVMlog::Create();
    if (g_pQVMlog) g_pQVMlog->SetThreshold(100);
  }
  ~LogCapture() {
    CQVMlog::DestroyGlobal(g_pQVMlog);
    g_pQVMlog = m_saved;
  }
  std::string Text() const {
    std::ifstream in(m_folder.NativePath("qvskin.log"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  pelk::testing::TempProgramFolder m_folder;
  CQVMlog* m_saved;
};

class PxyUpdateTest : public pxy_test::PxyWindowTest {
 protected:
  // A proxy on a fresh window, with the window's first paint behind it.
  std::unique_ptr<TestPxy> Bound(HWND hwnd) {
    auto proxy = std::make_unique<TestPxy>(&set, hwnd);
    Run();
    proxy->invalidated.clear();
    proxy->presents = 0;
    return proxy;
  }
  CQVSSet set;
};

constexpr LPARAM kRedraw = QVS_PXYACT_REDRAW;

TEST(PxyMessagesTest, ActionMessagesAreRegisteredByNameWhenTheLibraryLoads) {
  EXPECT_NE(QVS_MSG_PXYACT, 0u);
  EXPECT_NE(QVS_MSG_PXYACT, QVS_MSG_PXYSYNCACT);
  EXPECT_EQ(QVS_MSG_PXYACT, RegisterWindowMessageW(L"QVS_MSG_PXYACT"));
  EXPECT_EQ(QVS_MSG_PXYSYNCACT, RegisterWindowMessageW(L"QVS_MSG_PXYSYNCACT"));
  LRESULT result = 7;
  EXPECT_FALSE(QvsHandlePxyMessage(nullptr, WM_USER, 0, 0, &result));
  EXPECT_EQ(result, 7) << "other messages are left alone";
}

TEST_F(PxyUpdateTest, RequestsBeforeTheLoopRunPostEachButInvalidateTheirUnionOnce) {
  auto proxy = Bound(Make());
  const RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
  proxy->QueueUpdate(&a, FALSE, FALSE);
  proxy->QueueUpdate(&b, FALSE, FALSE);
  EXPECT_EQ(Run(), (std::vector<LPARAM>{kRedraw, kRedraw, QVS_PXYACT_PRESENT}))
      << "one post per request, one present after the single paint";
  ASSERT_EQ(proxy->invalidated.size(), 1u);
  EXPECT_EQ(Box(proxy->invalidated[0]), Box(RECT{10, 5, 40, 20}));
  EXPECT_EQ(proxy->GetPendingInvalidations(), 0);
  EXPECT_EQ(proxy->presents, 1);
}

TEST_F(PxyUpdateTest, HeldRedrawPostsNothingUntilItIsReleased) {
  auto proxy = Bound(Make());
  EXPECT_EQ(proxy->GetDrawBits(), 0u) << "the first paint drew everything";
  proxy->SetRedraw(FALSE);
  proxy->SetRedraw(TRUE);
  EXPECT_TRUE(Run().empty()) << "nothing pending: releasing posts nothing";

  proxy->SetRedraw(FALSE);
  const RECT a{1, 2, 3, 4};
  proxy->QueueUpdate(&a, TRUE, TRUE);
  proxy->RequestUpdate(QVS_DRAW_BACKGROUND, &a, TRUE, TRUE, TRUE, TRUE);
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(proxy->invalidated.empty());
  EXPECT_EQ(proxy->GetPendingInvalidations(), 2);

  proxy->SetRedraw(TRUE);
  std::vector<LPARAM> arrived = Run();
  ASSERT_FALSE(arrived.empty());
  EXPECT_EQ(arrived.front(), kRedraw);
  ASSERT_EQ(proxy->invalidated.size(), 1u);
  EXPECT_EQ(Box(proxy->invalidated[0]), Box(a));
}

TEST_F(PxyUpdateTest, MemoryDcSideAboveTheLimitIsRefusedWithItsLine) {
  struct Case {
    int cx;
    int drawn;
  };
  for (const Case c : {Case{QVS_MAX_MEMORY_SIZE, 1}, Case{QVS_MAX_MEMORY_SIZE + 1, 0}}) {
    SCOPED_TRACE(c.cx);
    LogCapture log;
    auto proxy = Bound(Make());
    proxy->view = RECT{0, 0, c.cx, 10};
    proxy->SetFlags(QVS_PXYF_GEOMETRY, 0);
    EXPECT_EQ(proxy->DrawMemory(), c.drawn);
    const std::string line = "invalid memory size :cx=" + std::to_string(c.cx) + ",cy=10";
    EXPECT_EQ(log.Text().find(line) != std::string::npos, c.drawn == 0) << log.Text();
    EXPECT_EQ(log.Text().find("create memory dc failed for") != std::string::npos, c.drawn == 0);
    if (!c.drawn) {
      EXPECT_EQ(proxy->GetDrawBits() & 7u, 7u) << "left pending for the next try";
    }
    EXPECT_EQ(proxy->GetMemoryDC().GetWidth(), c.drawn ? c.cx : 0);
  }
}

TEST_F(PxyUpdateTest, DrawGenerationSkipsZero) {
  for (auto [before, after] : {std::pair{-1, 1}, std::pair{1, 2}}) {
    auto proxy = Bound(Make());
    proxy->SetGeneration(before);
    proxy->SetFlags(QVS_PXYF_NEWGEN, 0);
    proxy->RequestUpdate(QVS_DRAW_BACKGROUND, nullptr, FALSE, FALSE, FALSE, FALSE);
    ASSERT_EQ(proxy->DrawMemory(), 1);
    EXPECT_EQ(proxy->GetDrawGeneration(), after) << before;
  }
}

TEST_F(PxyUpdateTest, ActionsReachOnlyTheLiveProxyTheyWerePostedFor) {
  HWND hwnd = Make();
  auto gone = Bound(hwnd);
  const RECT a{1, 1, 9, 9};
  gone->QueueUpdate(&a, FALSE, FALSE);
  const UINT goneId = gone->GetPxyId();
  gone.reset();
  EXPECT_EQ(QvsFindLivePxy(goneId), nullptr);

  // A newer proxy of the same window with an invalidation waiting must not
  // take the old proxy's action for its own.
  TestPxy newer(&set, hwnd);
  EXPECT_NE(newer.GetPxyId(), goneId);
  EXPECT_EQ(QvsFindLivePxy(newer.GetPxyId()), &newer);
  EXPECT_EQ(QvsFindPxyByHwnd(hwnd), &newer);
  newer.SetRedraw(FALSE);
  newer.QueueUpdate(&a, FALSE, FALSE);
  newer.SetFlags(0, QVS_PXYF_HOLD);
  Run();
  EXPECT_TRUE(newer.invalidated.empty());

  // An action carrying the id of a proxy bound to another window is dropped too.
  HWND other = Make();
  PostMessageW(other, QVS_MSG_PXYACT, newer.GetPxyId(), kRedraw);
  Run();
  EXPECT_TRUE(newer.invalidated.empty());
}

TEST_F(PxyUpdateTest, PostedRecordRunsOnceOrGoesWithItsProxy) {
  tagQVSPXYACTION record{};
  record.dwDrawBits = QVS_DRAW_BACKGROUND;
  record.bHasRect = TRUE;
  record.rc = RECT{5, 6, 25, 16};
  record.bPost = TRUE;

  HWND hwnd = Make();
  auto proxy = Bound(hwnd);
  ASSERT_TRUE(proxy->PostSyncRequest(record));
  EXPECT_EQ(proxy->GetPostedRecordCount(), 1u);
  Run();
  EXPECT_EQ(proxy->GetPostedRecordCount(), 0u);
  ASSERT_EQ(proxy->invalidated.size(), 1u);
  EXPECT_EQ(Box(proxy->invalidated[0]), Box(record.rc));

  // The proxy goes before its message arrives: the message is dropped and
  // the record went with the proxy (the address sanitizer build sees a leak otherwise).
  ASSERT_TRUE(proxy->PostSyncRequest(record));
  proxy.reset();
  Run();

  // The window goes first: the message never arrives; the proxy still frees it.
  auto orphan = Bound(hwnd);
  ASSERT_TRUE(orphan->PostSyncRequest(record));
  DestroyWindow(hwnd);
  Run();
  EXPECT_EQ(orphan->GetPostedRecordCount(), 1u);
  EXPECT_FALSE(orphan->PostSyncRequest(record)) << "no window to post to: nothing kept";
  EXPECT_EQ(orphan->GetPostedRecordCount(), 1u);
}

TEST_F(PxyUpdateTest, NotifyWithoutRegisteredMessageLogsAndAnswersZero) {
  LogCapture log;
  HWND parent = Make();
  HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, parent, 7);
  TestPxy proxy(&set, child, L"bar");
  NMHDR header{};
  EXPECT_EQ(proxy.SendNotify(QVS_NM_CLICK, &header), 0);
  EXPECT_EQ(header.hwndFrom, child);
  EXPECT_EQ(header.idFrom, 7u);
  EXPECT_EQ(static_cast<int>(header.code), QVS_NM_CLICK);

  // An engine started by an earlier test leaves its message registered.
  const UINT registered = QVS_MSG_NOTIFY;
  QVS_MSG_NOTIFY = 0;
  proxy.SetFlags(QVS_PXYF_NOTIFYMSG, 0);
  EXPECT_EQ(proxy.SendNotify(QVS_NM_CLICK, &header), 0);
  QVS_MSG_NOTIFY = registered;
  char expected[64];
  snprintf(expected, sizeof expected, "(bar,%08x)s_uNotifyMsg not defined!",
           static_cast<unsigned>(reinterpret_cast<UINT_PTR>(child)));
  EXPECT_NE(log.Text().find(expected), std::string::npos) << log.Text();
}

}  // namespace
