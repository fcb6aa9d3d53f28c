// The drag image: a translucent, click-through, topmost window that the
// dragging proxy makes on the first move, moves with the mouse and removes
// whatever ends the drag (drop, refusal, cancel, the source going away).
#include <functional>

#include "skin/instances/ctrl_inst.h"
#include "skin/tests/drag_wnd_fixture.h"
#include "skin/tests/pxy_input_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/ctrlbase/drag_wnd.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wndless.h"

namespace pxy_input {
namespace {

using pelk::testing::MouseButton;
using pelk::testing::MoveMouse;
using pelk::testing::Pump;

using drag_wnd::CPaintingSourcePxy;
using drag_wnd::DragWindow;

// A window's screen rectangle as left, top, right, bottom, comparable and printable.
std::vector<LONG> WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}
std::vector<LONG> Sides(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class DragWndTest : public PxyInputTest {
 protected:
  // The engine's start finds the layer's layered windows; these tests skip the start.
  void SetUp() override {
    PxyInputTest::SetUp();
    savedLayered = g_bQvsLayeredSupported;
    g_bQvsLayeredSupported = TRUE;
  }
  void TearDown() override {
    PxyInputTest::TearDown();
    g_bQvsLayeredSupported = savedLayered;
  }
  // A source at 100,100 whose proxy paints, and a target at 400,100.
  void OpenPair() {
    sourceHost = Open(L"pane", RECT{100, 100, 300, 200});
    targetHost = Open(L"pane", RECT{400, 100, 600, 200});
    source = drag_wnd::MakePaintingSource(&set, sourceHost, L"pane");
    ASSERT_NE(source, nullptr);
    Pump();
  }
  // Presses on the element "ok" (skin 60,10 - 100,30) and waits for the drag.
  void StartDrag() {
    press = Screen(sourceHost, 70, 15);
    MoveMouse(press.x, press.y);
    MouseButton(1, true);
    ASSERT_TRUE(WaitFor([&] { return (source->GetFlags() & QVS_PXYF_DRAGGING) != 0; }));
  }
  // The element's screen rectangle moved by the mouse's way from the press.
  RECT Expected(POINT mouse) const {
    RECT r = element;
    OffsetRect(&r, mouse.x - press.x, mouse.y - press.y);
    return r;
  }

  Host* sourceHost = nullptr;
  Host* targetHost = nullptr;
  CPaintingSourcePxy* source = nullptr;
  POINT press{};
  RECT element{};
  BOOL savedLayered = FALSE;
};

TEST_F(DragWndTest, PictureFollowsTheDragTranslucentAndGoesWithTheDrop) {
  OpenPair();
  const POINT topLeft = Screen(sourceHost, 60, 10);
  element = RECT{topLeft.x, topLeft.y, topLeft.x + 40, topLeft.y + 20};
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.what);
    targetHost->heard.clear();
    targetHost->acceptDrop = c.accept;
    StartDrag();
    EXPECT_EQ(DragWindow(), nullptr) << "no picture before the mouse moves";

    const POINT inside = Screen(sourceHost, 150, 60);
    MoveMouse(inside.x, inside.y);
    // The move reaches the source through the input queue: wait for the picture it makes.
    ASSERT_TRUE(WaitFor([&] { return DragWindow() != nullptr; }, 10000));
    const HWND picture = DragWindow();
    ASSERT_NE(QvsDragState().pWindow, nullptr);
    EXPECT_EQ(QvsDragState().pWindow->GetSafeHwnd(), picture);
    EXPECT_TRUE(IsWindowVisible(picture));
    EXPECT_EQ(GetWindowLongW(picture, GWL_STYLE) & (WS_POPUP | WS_DISABLED), WS_POPUP | WS_DISABLED);
    const DWORD exStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(picture, GWL_EXSTYLE)) & exStyle, exStyle);
    EXPECT_NE(GetActiveWindow(), picture) << "shown without activating";
    EXPECT_EQ(WindowRect(picture), Sides(Expected(inside)));
    EXPECT_GE(source->draws, 1);
    BITMAP image{};
    ASSERT_EQ(GetObjectW(QvsDragState().pWindow->GetImageBitmap(), sizeof image, &image),
              static_cast<int>(sizeof image));
    EXPECT_EQ(image.bmWidth, QVS_DRAGWND_IMAGE_SIZE);
    EXPECT_EQ(image.bmHeight, QVS_DRAGWND_IMAGE_SIZE);
    EXPECT_EQ(image.bmBitsPixel, 32);
    // Blue at alpha 160 over the source's white: the window beneath shows
    // through; in the untouched margin it shows as it is.
    const std::vector<LONG> shown = WindowRect(picture);
    const pelk::testing::ScreenImage screen = pelk::testing::CaptureScreenImage();
    const uint32_t pixel = screen.Pixel((shown[0] + shown[2]) / 2, (shown[1] + shown[3]) / 2);
    const int under = 255 - 160;
    EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), under, 2);
    EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), under, 2);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 255, 2);
    EXPECT_EQ(screen.Pixel(shown[0] + drag_wnd::kMargin / 2, shown[1] + drag_wnd::kMargin / 2), 0xFFFFFFu);

    const POINT over = Screen(targetHost, 100, 50);
    MoveMouse(over.x, over.y);
    WaitFor([&] { return WindowRect(picture) == Sides(Expected(over)); }, 10000);
    EXPECT_EQ(DragWindow(), picture);
    EXPECT_EQ(WindowRect(picture), Sides(Expected(over))) << "moved by the mouse's way";
    EXPECT_EQ(targetHost->Codes(), (std::vector<int>{QVS_NM_DRAGENTER, QVS_NM_DRAGOVER}))
        << "the picture under the mouse hides no target";

    MouseButton(1, false);
    Pump();
    EXPECT_EQ(DragWindow(), nullptr);
    EXPECT_FALSE(IsWindow(picture));
    EXPECT_EQ(QvsDragState().pWindow, nullptr);
    EXPECT_EQ(targetHost->heard.back().code, c.last);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
  }
}

// A target whose host runs something on hearing that the drag entered.
class CEnterHookPxy : public CQVSWin32Pxy {
 public:
  using CQVSWin32Pxy::CQVSWin32Pxy;
  int OnPxyDragEnter(CQVSWndPxy* from, int reserved, int x, int y, int* accept) override {
    const int r = CQVSWin32Pxy::OnPxyDragEnter(from, reserved, x, y, accept);
    if (onEnter) onEnter();
    return r;
  }
  std::function<void()> onEnter;
};

TEST_F(DragWndTest, PictureGoesWhateverEndsTheDrag) {
  enum End { kCancel, kSourceDestroyed, kSourceDestroyedByTarget };
  for (const End end : {kCancel, kSourceDestroyed, kSourceDestroyedByTarget}) {
    SCOPED_TRACE(end == kCancel            ? "cancel (Esc)"
                 : end == kSourceDestroyed ? "source destroyed"
                                           : "by the target");
    OpenPair();
    auto hooked = std::make_unique<CEnterHookPxy>(&set, targetHost->hwnd, L"pane");
    ASSERT_TRUE(hooked->LoadSkinCtrl(set.FindWindowObj(L"pane", L'-')) &&
                hooked->ApplySkin(targetHost->hwnd));
    Host* doomed = sourceHost;
    hooked->onEnter = [doomed] { CloseHost(doomed); };
    CEnterHookPxy* target = hooked.get();
    targetHost->pxy = std::move(hooked);
    StartDrag();
    const POINT inside = Screen(sourceHost, 150, 60);
    MoveMouse(inside.x, inside.y);
    // The move reaches the source through the input queue: wait for the picture it makes.
    ASSERT_TRUE(WaitFor([&] { return DragWindow() != nullptr; }, 10000));
    const HWND picture = DragWindow();
    switch (end) {
      case kCancel: source->CancelDrag(); break;
      case kSourceDestroyed: CloseHost(sourceHost); break;
      case kSourceDestroyedByTarget: {
        const POINT over = Screen(targetHost, 100, 50);
        MoveMouse(over.x, over.y);
        break;
      }
    }
    Pump();
    EXPECT_EQ(DragWindow(), nullptr);
    EXPECT_FALSE(IsWindow(picture));
    EXPECT_EQ(QvsDragState().pWindow, nullptr);
    EXPECT_EQ(QvsDragState().pElement, nullptr);
    target->onEnter = nullptr;
    MouseButton(1, false);
    Pump();
    for (auto& host : hosts) CloseHost(host.get());
    hosts.clear();
  }
}

// Without layered windows no picture is made: the error is logged and the
// drag goes on without one.
TEST_F(DragWndTest, WithoutLayeredWindowsTheDragRunsWithoutPicture) {
  OpenPair();
  LogCapture log(folder);
  g_bQvsLayeredSupported = FALSE;
  StartDrag();
  const POINT over = Screen(targetHost, 100, 50);
  MoveMouse(over.x, over.y);
  Pump();
  EXPECT_EQ(DragWindow(), nullptr);
  EXPECT_EQ(source->draws, 0);
  EXPECT_EQ(targetHost->Codes(), (std::vector<int>{QVS_NM_DRAGENTER, QVS_NM_DRAGOVER}));
  const std::string text = log.Text();
  EXPECT_NE(text.find("fail create drag window:error="), std::string::npos) << text;
  MouseButton(1, false);
  Pump();
}

// The window on its own: paint and erase draw nothing, the image is 320 x 320
// whatever the window's size, and without an owner nothing is drawn.
TEST_F(DragWndTest, WindowPaintsOnlyThroughItsImage) {
  struct Case {
    RECT rect;
  } const cases[] = {{RECT{10, 10, 20, 15}}, {RECT{0, 0, 500, 400}}};
  for (const Case& c : cases) {
    CQVSDragWnd window(nullptr);
    ASSERT_TRUE(window.CreateLayeredPopup(c.rect, GetModuleHandleW(nullptr)));
    EXPECT_EQ(WindowRect(window.GetSafeHwnd()), Sides(c.rect));
    BITMAP image{};
    ASSERT_EQ(GetObjectW(window.GetImageBitmap(), sizeof image, &image), static_cast<int>(sizeof image));
    EXPECT_EQ(image.bmWidth, QVS_DRAGWND_IMAGE_SIZE);
    EXPECT_EQ(image.bmHeight, QVS_DRAGWND_IMAGE_SIZE);
    RECT client{0, 0, 10, 10};
    EXPECT_EQ(window.DrawImage(window.GetImageDC(), &client), 0);
    EXPECT_EQ(SendMessageW(window.GetSafeHwnd(), WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window.GetSafeHwnd(), WM_PAINT, 0, 0), 0);
    window.UpdateImage();
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(window.GetSafeHwnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, QVS_DRAGWND_WINDOW_ALPHA);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"QVS.DRAGWND", &info));
    EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_ARROW));
  }
}

}  // namespace
}  // namespace pxy_input

namespace skinned_dialog {
namespace {

class DragOntoWndlessTest : public SkinnedDialogTest {
 protected:
  WndlessFactoryScope buttonFactory{50};
};

// A windowless control in a skinned window is a drop target of its own: the
// drag finds it under the mouse, and the window's control object beside it.
TEST_F(DragOntoWndlessTest, WindowlessControlUnderTheMouseIsTheTarget) {
  DialogSkinDesc desc;
  desc.moreWindows = "<window name=\"button\" type=\"button\"><property/></window>";
  const HWND dlg = SkinnedDialog(desc, WS_POPUP | WS_VISIBLE, RECT{10, 10, 160, 110});
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(control, nullptr);
  CQVSWndless* windowless = nullptr;
  CQVSObject* skin = set->FindObject(set->FindObjectId(8, L"button"));
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, skin, L"wl", L"", 0, nullptr, &windowless), QVS_OK);
  ASSERT_NE(windowless, nullptr);
  // The view rectangle is in the window's coordinates.
  const RECT view{150, 40, 210, 64};
  windowless->SetViewRect(view.left, view.top, view.right - view.left, view.bottom - view.top,
                          SWP_SHOWWINDOW);
  RECT window{};
  GetWindowRect(dlg, &window);
  auto client = [&](int x, int y) {
    POINT p{window.left + x, window.top + y};
    ScreenToClient(dlg, &p);
    return p;
  };
  struct Case {
    const char* what;
    POINT client;
    UINT target;
  } const cases[] = {
      {"on the windowless control", client((view.left + view.right) / 2, (view.top + view.bottom) / 2),
       windowless->GetPxyId()},
      {"beside it", client(view.left - 20, view.bottom + 20), control->GetPxyId()},
  };
  control->SetFlags(QVS_PXYF_DRAGGING, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(control->DragMove(c.client.x, c.client.y), 1);
    EXPECT_EQ(QvsDragState().nTarget, c.target);
  }
  control->CancelDrag();
  EXPECT_EQ(QvsDragState().nTarget, 0u);
}

}  // namespace
}  // namespace skinned_dialog

namespace skinned_dialog {
namespace {

// A windowless control that drags itself and is its own drop target, whose
// host runs something when told that the drag entered or dropped.
class CSelfDragWndless : public CQVSWndless {
 public:
  using CQVSWndless::CQVSWndless;
  int OnPxyBeginDrag(int, int, RECT* rect, CQVSDrawElementInst** element, void** data) override {
    GetSkinRect(rect);
    *element = nullptr;
    *data = nullptr;
    return 1;
  }
  int OnPxyDragEnter(CQVSWndPxy* from, int reserved, int x, int y, int* accept) override {
    CQVSWndless::OnPxyDragEnter(from, reserved, x, y, accept);
    Run(onEnter);
    return 1;
  }
  int OnPxyDragOver(CQVSWndPxy* from, int reserved, int x, int y, int* accept) override {
    CQVSWndless::OnPxyDragOver(from, reserved, x, y, accept);
    *accept = 1;
    return 1;
  }
  int OnPxyDrop(CQVSWndPxy* from, int reserved, int x, int y, int* accept) override {
    CQVSWndless::OnPxyDrop(from, reserved, x, y, accept);
    Run(onDrop);
    return 1;
  }
  static std::unique_ptr<CQVSWndless> Make(CQVSSet* set, HWND hwnd, const wchar_t* pxyId, UINT id,
                                           CQVSWndPxy* parent) {
    return std::make_unique<CSelfDragWndless>(set, hwnd, pxyId, id, parent);
  }
  static inline std::function<void()> onEnter, onDrop;

 private:
  static void Run(const std::function<void()>& hook) {
    if (hook) hook();
  }
};

class DragInPanelTest : public SkinnedDialogTest {
 protected:
  void TearDown() override {
    CSelfDragWndless::onEnter = CSelfDragWndless::onDrop = nullptr;
    pelk::testing::MouseButton(1, false);
    SkinnedDialogTest::TearDown();
  }
  WndlessFactoryScope buttonFactory{50, &CSelfDragWndless::Make};
};

// The host destroys the window, and the windowless source with it, while it
// hears of the drag: the mouse message that drove the drag is not handed to
// the freed source afterwards, and nothing of the drag is left.
TEST_F(DragInPanelTest, HostDestroyingTheSourceWhileToldOfTheDrag) {
  struct Case {
    const char* what;
    std::function<void()>* hook;
    bool window;  // the host destroys the whole window, else only the control
  } const cases[] = {
      {"window destroyed on drag enter", &CSelfDragWndless::onEnter, true},
      {"window destroyed on the drop", &CSelfDragWndless::onDrop, true},
      {"control deleted on drag enter", &CSelfDragWndless::onEnter, false},
  };
  DialogSkinDesc desc;
  desc.moreWindows = "<window name=\"button\" type=\"button\"><property/></window>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND dlg = SkinnedDialog(desc, WS_POPUP | WS_VISIBLE, RECT{10, 10, 160, 110});
    ASSERT_NE(dlg, nullptr);
    CQVSWndless* windowless = nullptr;
    CQVSObject* skin = set->FindObject(set->FindObjectId(8, L"button"));
    ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, skin, L"wl", L"", 0, nullptr, &windowless), QVS_OK);
    ASSERT_NE(windowless, nullptr);
    windowless->SetViewRect(100, 40, 80, 40, SWP_SHOWWINDOW);
    pelk::testing::Pump();
    RECT window{};
    GetWindowRect(dlg, &window);
    const POINT press{window.left + 120, window.top + 50};
    pelk::testing::MoveMouse(press.x, press.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    POINT client = press;
    ScreenToClient(dlg, &client);
    ASSERT_EQ(windowless->BeginDraging(client.x, client.y), 1);
    if (c.window)
      *c.hook = [dlg] { DestroyWindow(dlg); };
    else
      *c.hook = [dlg, windowless] { g_qvsWndMang.DeleteWndless(dlg, windowless); };
    pelk::testing::MoveMouse(press.x + 10, press.y + 5);
    pelk::testing::Pump();
    pelk::testing::MouseButton(1, false);
    pelk::testing::Pump();
    EXPECT_EQ(IsWindow(dlg) != FALSE, !c.window);
    EXPECT_EQ(drag_wnd::DragWindow(), nullptr);
    EXPECT_EQ(QvsDragState().pWindow, nullptr);
    EXPECT_EQ(QvsDragState().nTarget, 0u);
    EXPECT_EQ(GetCapture(), nullptr);
    *c.hook = nullptr;
    if (IsWindow(dlg)) DestroyWindow(dlg);
  }
}

}  // namespace
}  // namespace skinned_dialog
