// Drag and drop between two skinned windows under real input: the target's
// host hears enter, over, leave and drop, and a target that refuses ends the
// drag with leave and the "no" cursor.
#include "skin/tests/pxy_input_fixture.h"
#include "skin/window/pxy_drag_state.h"

namespace pxy_input {
namespace {

using pelk::testing::MouseButton;
using pelk::testing::MoveMouse;
using pelk::testing::Pump;

// Drives a drag from a source host to a target host and compares, in order, the notifications the
// target recorded. A press starts a delay timer; when it has run, the proxy carries
// QVS_PXYF_DRAGGING and the source window has the capture. Moves are then told to the window under
// the mouse until a release or CancelDrag ends the drag. Windows and test share one thread, so
// input takes effect only when the test pumps messages. The last test sets the dragging flag and
// calls DragMove itself, with hosts that destroy proxies inside the callbacks.
TEST_F(PxyInputTest, DropOnAnotherProxyIsToldToItsHost) {
  Host* source = Open(L"pane", RECT{100, 100, 300, 200}, true);
  Host* target = Open(L"pane", RECT{400, 100, 600, 200});
  source->startDragOnPress = true;
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.what);
    target->heard.clear();
    target->acceptDrop = c.accept;
    // The cast holds because Open was given true for dragSource, which makes the proxy a
    // CDragSourcePxy. Both cases use the same two windows, so the count and the heard list start
    // afresh each time.
    auto* pxy = static_cast<CDragSourcePxy*>(source->pxy.get());
    pxy->ends = 0;

    const POINT from = Screen(source, 70, 15);
    MoveMouse(from.x, from.y);
    MouseButton(1, true);
    ASSERT_TRUE(WaitFor([&] { return (pxy->GetFlags() & QVS_PXYF_DRAGGING) != 0; }))
        << "the drag starts after its delay";
    EXPECT_EQ(GetCapture(), source->hwnd);

    const POINT to = Screen(target, 100, 50);
    MoveMouse(to.x, to.y);
    Pump();
    // A single move onto the target yields both enter and over.
    EXPECT_EQ(target->Codes(), (std::vector<int>{QVS_NM_DRAGENTER, QVS_NM_DRAGOVER}));
    MouseButton(1, false);
    Pump();

    // The list still holds the first two entries. The release adds leave, then enter and over once
    // more, and last the drop or, for a target that refuses, a second leave.
    EXPECT_EQ(target->Codes(), (std::vector<int>{QVS_NM_DRAGENTER, QVS_NM_DRAGOVER, QVS_NM_DRAGLEAVE,
                                                 QVS_NM_DRAGENTER, QVS_NM_DRAGOVER, c.last}));
    // The element named is the dragged one, not what lies under the mouse: the point (100, 50) is
    // outside the target's own "ok", which spans 10 to 30 vertically.
    for (const Heard& h : target->heard) {
      EXPECT_EQ(h.element, L"ok");
      EXPECT_EQ(h.source, source->hwnd);
    }
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
    EXPECT_EQ(pxy->ends, 1);
    EXPECT_EQ(pxy->endTarget, target->hwnd);
    EXPECT_EQ(pxy->GetFlags() & (QVS_PXYF_DRAGGING | QVS_PXYF_CAPTURE), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(PxyInputTest, ReleaseBeforeTheDelayStartsNoDrag) {
  Host* source = Open(L"pane", RECT{100, 100, 300, 200}, true);
  Host* target = Open(L"pane", RECT{400, 100, 600, 200});
  source->startDragOnPress = true;
  const POINT from = Screen(source, 70, 15);
  MoveMouse(from.x, from.y);
  MouseButton(1, true);
  // Pump alone does not use up the delay, so the timer is still pending at the release.
  Pump();
  EXPECT_NE(source->pxy->GetFlags() & QVS_PXYF_DRAGTIMER, 0u);
  MouseButton(1, false);
  Pump();
  // Twice the delay passes, so a timer that had survived the release would have started the drag
  // by now.
  pelk::testing::Advance(QVS_DRAG_DELAY_MS * 2);
  EXPECT_EQ(source->pxy->GetFlags() & (QVS_PXYF_DRAGTIMER | QVS_PXYF_DRAGGING), 0u);
  const POINT to = Screen(target, 100, 50);
  MoveMouse(to.x, to.y);
  Pump();
  EXPECT_TRUE(target->heard.empty());
}

TEST_F(PxyInputTest, CancelLeavesTheTargetWithoutDrop) {
  Host* source = Open(L"pane", RECT{100, 100, 300, 200}, true);
  Host* target = Open(L"pane", RECT{400, 100, 600, 200});
  source->startDragOnPress = true;
  auto* pxy = static_cast<CDragSourcePxy*>(source->pxy.get());
  const POINT from = Screen(source, 70, 15);
  MoveMouse(from.x, from.y);
  MouseButton(1, true);
  Pump();
  pxy->CancelDrag();  // while the delay runs
  EXPECT_EQ(pxy->GetFlags() & QVS_PXYF_DRAGTIMER, 0u);
  MouseButton(1, false);
  Pump();

  // The cancelled delay leaves nothing behind that would keep a second press from starting a drag.
  MouseButton(1, true);
  ASSERT_TRUE(WaitFor([&] { return (pxy->GetFlags() & QVS_PXYF_DRAGGING) != 0; }));
  const POINT to = Screen(target, 100, 50);
  MoveMouse(to.x, to.y);
  Pump();
  pxy->CancelDrag();
  EXPECT_EQ(target->Codes(), (std::vector<int>{QVS_NM_DRAGENTER, QVS_NM_DRAGOVER, QVS_NM_DRAGLEAVE}));
  EXPECT_EQ(pxy->GetFlags() & (QVS_PXYF_DRAGGING | QVS_PXYF_CAPTURE), 0u);
  EXPECT_EQ(GetCapture(), nullptr);
  // A cancelled drag does not count as an end: ends rises after a release, as in the drop test,
  // but not here.
  EXPECT_EQ(pxy->ends, 0);
  MouseButton(1, false);
  Pump();
  EXPECT_EQ(target->heard.size(), 3u) << "nothing more after the cancel";
}

// A target whose host destroys a proxy while it hears of the drag.
class CHookedTargetPxy : public CQVSWin32Pxy {
 public:
  using CQVSWin32Pxy::CQVSWin32Pxy;
  // The base runs first, so the host has recorded the enter before the hook destroys a proxy. The
  // result is kept in a local for the return.
  int OnPxyDragEnter(CQVSWndPxy* source, int reserved, int x, int y, int* accept) override {
    const int r = CQVSWin32Pxy::OnPxyDragEnter(source, reserved, x, y, accept);
    if (onEnter) onEnter();
    return r;
  }
  int OnPxyDragLeave(CQVSWndPxy* source) override {
    const int r = CQVSWin32Pxy::OnPxyDragLeave(source);
    if (onLeave) onLeave();
    return r;
  }
  std::function<void()> onEnter, onLeave;
};

// The drag goes on from one window to the next; when a host destroys the
// source or the next target on hearing of it, the drag stops touching that
// proxy at once (run under the address sanitizer to see it).
TEST_F(PxyInputTest, HostDestroyingAProxyMidDragStopsTheDragSafely) {
  enum Gone { kNextTarget, kSource };
  for (const Gone gone : {kNextTarget, kSource}) {
    SCOPED_TRACE(gone == kSource ? "source gone on enter" : "next target gone on leave");
    Host* source = Open(L"pane", RECT{100, 100, 300, 200}, true);
    Host* first = Open(L"pane", RECT{400, 100, 600, 200});
    Host* next = Open(L"pane", RECT{400, 300, 600, 400});
    // Takes the place of the proxy Open made for the same window. The old one is destroyed by the
    // assignment below, and HostProc finds the new one through host->pxy.
    auto hooked = std::make_unique<CHookedTargetPxy>(&set, first->hwnd, L"pane");
    CHookedTargetPxy* target = hooked.get();
    ASSERT_TRUE(target->LoadSkinCtrl(set.FindWindowObj(L"pane", L'-')) && target->ApplySkin(first->hwnd));
    first->pxy = std::move(hooked);
    if (gone == kNextTarget)
      target->onLeave = [next] { next->pxy.reset(); };
    else
      target->onEnter = [source] { source->pxy.reset(); };

    CQVSWndPxy* pxy = source->pxy.get();
    pxy->SetFlags(QVS_PXYF_DRAGGING, 0);
    // DragMove takes client coordinates of the source even when the mouse is over another window.
    // With skin units equal to pixels, (100, 50) in first is (500, 150) on the screen and (400,
    // 50) seen from the source.
    auto moveTo = [&](Host* over) {
      POINT p = Screen(over, 100, 50);
      ScreenToClient(source->hwnd, &p);
      return pxy->DragMove(p.x, p.y);
    };
    if (gone == kNextTarget) {
      EXPECT_EQ(moveTo(first), 1);
      EXPECT_EQ(moveTo(next), 1) << "the left target's host took the next one away";
      EXPECT_EQ(next->pxy, nullptr);
      EXPECT_TRUE(next->heard.empty());
      pxy->CancelDrag();
    } else {
      // A result of 0 says that the source is gone. From here pxy dangles, so this branch must not
      // touch it, not even to cancel.
      EXPECT_EQ(moveTo(first), 0) << "the source went while its target was entered";
      EXPECT_EQ(source->pxy, nullptr);
      EXPECT_EQ(first->Codes(), (std::vector<int>{QVS_NM_DRAGENTER}));
    }
    EXPECT_EQ(QvsDragState().nTarget, 0u);
    // The next round opens windows at the same places, so these must go first. CloseHost copes
    // with a host whose proxy is already destroyed.
    for (auto& host : hosts) CloseHost(host.get());
    hosts.clear();
  }
}

}  // namespace
}  // namespace pxy_input
