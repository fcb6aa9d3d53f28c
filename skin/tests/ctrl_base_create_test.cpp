// Creating a control window through the window manager: the window is this
// control's and skinned with it; no skin object, or a window another control
// took, fail with their codes and logged lines.
#include "skin/tests/ctrl_base_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace ctrl_base_test {
namespace {

constexpr const wchar_t* kGrabClass = L"QVS_TESTGRAB";

// The control a window of the grabbing class is skinned with while it is created.
RowsCtrl* g_grabber = nullptr;
CQVSSet* g_grabSet = nullptr;

LRESULT CALLBACK GrabbingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE && g_grabber) {
    CQVSWndPxy* out = nullptr;
    g_grabber->AttachHwnd(hwnd);
    g_qvsWndMang.__SkinWindow(g_grabSet, hwnd, nullptr, L"rows", QVS_TYPE_LISTBOX, nullptr, FALSE, FALSE,
                              g_grabber, &out);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class GrabbedCtrl : public RowsCtrl {
 public:
  using RowsCtrl::RowsCtrl;
  const wchar_t* GetWindowClassName() override { return kGrabClass; }
};

TEST_F(CtrlBaseTest, CreateMakesAndSkinsTheWindow) {
  RowsCtrl* rows = MakeRows(2, 100, 1, 100);
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(g_qvsWndMang.FindPxy(hwnd), rows);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  EXPECT_STREQ(cls, ctrl_base_rows::kRowsClass);
  RECT view{};
  rows->GetViewRect(&view);
  EXPECT_EQ(view.right, kSize);
  EXPECT_EQ(view.bottom, kSize);
  // The memory image is the visible rectangle's, not a skin area grown once.
  EXPECT_EQ(rows->GetFlags() & QVS_PXYF_GROWONLY, 0u);
  // The background is never erased.
  HDC dc = GetDC(hwnd);
  EXPECT_EQ(SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(hwnd, dc);
  // Part rectangles: the visible rectangle for "border", 15 for a name it does not know.
  int part = 0;
  RECT rect{};
  EXPECT_EQ(rows->GetPartRect(&part, nullptr, L"border", &rect), QVS_OK);
  EXPECT_EQ(rect.right, kSize);
  part = 0;
  EXPECT_EQ(rows->GetPartRect(&part, nullptr, L"nosuch", &rect), QVS_E_CREATEFAILED);
}

TEST_F(CtrlBaseTest, CreateWithoutSkinObjectFails) {
  skinned_dialog::DialogSkinDesc desc;
  desc.moreWindows = ctrl_base_rows::RowsSkinWindows("");
  ASSERT_NE(LoadDialogSkin(desc), nullptr);
  LogCapture log(folder);
  RowsCtrl rows(set);
  const RECT rect{0, 0, 100, 100};
  EXPECT_EQ(rows.Create(set, L"x", L"nosuch", L"", WS_POPUP, 0, &rect, nullptr, nullptr), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(rows.GetHwnd(), nullptr);
  const std::string text = log.Text();
  EXPECT_NE(text.find("window class=QVS_TESTROWS,ctrl type=67"), std::string::npos);
  EXPECT_NE(text.find("create general window failed=17"), std::string::npos);
}

TEST_F(CtrlBaseTest, CreateRefusesAWindowAnotherControlTook) {
  skinned_dialog::DialogSkinDesc desc;
  desc.moreWindows = ctrl_base_rows::RowsSkinWindows("");
  ASSERT_NE(LoadDialogSkin(desc), nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), kGrabClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = GrabbingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kGrabClass;
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }
  RowsCtrl grabber(set);
  g_grabber = &grabber;
  g_grabSet = set;
  LogCapture log(folder);
  GrabbedCtrl rows(set);
  const RECT rect{0, 0, 100, 100};
  EXPECT_EQ(rows.Create(set, L"x", L"rows", L"", WS_POPUP, 0, &rect, nullptr, nullptr), QVS_E_CREATEFAILED);
  HWND taken = grabber.GetHwnd();
  EXPECT_FALSE(IsWindow(taken));  // destroyed
  EXPECT_NE(log.Text().find("skin data not matched: class=QVS_TESTGRAB"), std::string::npos);
  g_grabber = nullptr;
  pelk::testing::Pump();
}

}  // namespace
}  // namespace ctrl_base_test
