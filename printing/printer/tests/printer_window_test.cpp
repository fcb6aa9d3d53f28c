// The printer program's window in-process on the layer's headless screen: a
// three-page file shown maximised as white pages on grey with dashed blue page
// lines, scrolled by the bar and the wheel, laid out again on a resize; the
// feature-pack frame's bars, properties pane and look; menu 119; File Open by
// a typed name, a bad file and a drop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/device_units.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/visual_manager.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/open_file_dialog.h"
#include "platform/ui/drop_files.h"
#include "printing/print_manager.h"
#include "printing/print_object_factory.h"
#include "printing/printer/printer_app.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_frame.h"
#include "printing/printer/printer_resources.h"
#include "printing/printer/printer_view.h"
#include "printing/printer/tests/printer_window_support.h"
#include "printing/tests/print_test_support.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

using pelk::testing::Pump;
using printer_test::PrinterWindowTest;

constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST_F(PrinterWindowTest, AThreePageFileShowsMaximisedAsPagesOnGrey) {
  ASSERT_TRUE(Start({three_.c_str()}));
  CMainFrame* frame = Frame();
  ASSERT_NE(nullptr, frame);
  EXPECT_TRUE(frame->IsZoomed());
  EXPECT_EQ(CString(L"three.pelkprint - PelkPrinter"), Caption());
  CPelkPrinterView* view = View();
  const CPrinterLayout& layout = view->GetLayout();
  EXPECT_EQ(3, layout.GetPageCount());
  EXPECT_EQ(3 * layout.GetPageSize().cy, layout.GetDocSize().cy);

  // The page sits at the margin, centred across the scroll area.
  CRect client;
  view->GetClientRect(&client);
  const CRect page = layout.GetPageRect();
  EXPECT_EQ(CPrinterLayout::kMargin, page.top);
  EXPECT_EQ((layout.GetTotalRect().Width() - page.Width()) / 2, page.left);
  EXPECT_EQ(layout.GetTotalRect().Width(), client.Width()) << "the page is narrower than the window";
  EXPECT_EQ(page.Height() + 2 * CPrinterLayout::kMargin, layout.GetTotalRect().Height());
  ASSERT_GT(layout.GetTotalRect().Height(), client.Height()) << "the test wants a scroll bar";
  EXPECT_NE(0u, view->GetStyle() & WS_VSCROLL);

  const pelk::testing::ScreenImage image = Shot(view);
  EXPECT_EQ(kGrey, image.Pixel(2, 2));
  EXPECT_EQ(kWhite, image.Pixel(page.CenterPoint().x, page.top + 60));
  // Blue page lines at both boundaries, across the grey too (a dashed pen 3 wide draws solid, as GDI does).
  const int height = layout.GetPageSize().cy;
  for (int i = 1; i <= 2; ++i) {
    const int y = page.top + i * height;
    SCOPED_TRACE(y);
    const auto ink = pelk::testing::InkBounds(image, {0, y - 10, page.left - 2, 20}, kGrey);
    EXPECT_FALSE(ink.Empty());
    EXPECT_GE(ink.y, y - 2);
    EXPECT_LE(ink.y + ink.height, y + 3);
    EXPECT_TRUE(HasPixel(image, {0, y, page.left - 2, 1}, 0x0000FF));
  }
  image.SaveShot("printer-window-headless.png");
  pelk::testing::CaptureScreenImage().SaveShot("printer-frame-headless.png");

  // The properties pane and the status bar name the file's printer and paper.
  CMFCPropertyGridCtrl& grid = frame->GetPropertyGrid();
  EXPECT_EQ(CString(L"kitchen-hot"), grid.GetValue(L"名称"));
  EXPECT_EQ(CString(L"自定义"), grid.GetValue(L"纸张"));
  EXPECT_EQ(CString(L"80 毫米"), grid.GetValue(L"宽度"));
  EXPECT_EQ(CString(L"60 毫米"), grid.GetValue(L"高度"));
  EXPECT_EQ(CString(L"共 3 页"), frame->GetStatusBar().GetPaneText(1));
  EXPECT_EQ(CString(L"就绪"), frame->GetStatusBar().GetPaneText(0));
}

TEST_F(PrinterWindowTest, BarWheelAndResizeMoveThePages) {
  ASSERT_TRUE(Start({three_.c_str()}));
  CPelkPrinterView* view = View();
  const int page2 = RunTop(view, L"page2");
  ASSERT_GT(page2, 0);

  // A click on the bar's lower part pages down; the wheel scrolls up again.
  CRect window;
  view->GetWindowRect(&window);
  pelk::testing::Click(window.right - 5, window.bottom - 40);
  PumpAll();
  const int paged = view->GetScrollPosition().y;
  EXPECT_GT(paged, 0);
  EXPECT_EQ(page2 - paged, RunTop(view, L"page2"));
  pelk::testing::MoveMouse(window.CenterPoint().x, window.CenterPoint().y);
  pelk::testing::Wheel(120);
  PumpAll();
  const int wheeled = view->GetScrollPosition().y;
  EXPECT_LT(wheeled, paged);
  EXPECT_EQ(page2 - wheeled, RunTop(view, L"page2"));

  // A narrower window than the page: the area keeps the margins and a bar.
  Frame()->ShowWindow(SW_RESTORE);
  Frame()->MoveWindow(0, 0, 560, 400);
  PumpAll();
  CRect client;
  view->GetClientRect(&client);
  const CPrinterLayout& layout = view->GetLayout();
  EXPECT_LT(client.Width(), layout.GetDocSize().cx + 2 * CPrinterLayout::kMargin);
  EXPECT_EQ(layout.GetDocSize().cx + 2 * CPrinterLayout::kMargin, layout.GetTotalRect().Width());
  EXPECT_EQ(CPrinterLayout::kMargin, layout.GetPageRect().left);
  EXPECT_NE(0u, view->GetStyle() & WS_HSCROLL);
  Frame()->MoveWindow(0, 0, 1000, 700);
  PumpAll();
  view->GetClientRect(&client);
  EXPECT_EQ((client.Width() - layout.GetDocSize().cx) / 2, layout.GetPageRect().left);
}

TEST_F(PrinterWindowTest, RightButtonOpensTheEditMenu) {
  ASSERT_TRUE(Start({three_.c_str()}));
  CRect window;
  View()->GetWindowRect(&window);
  std::vector<CString> items;
  std::vector<bool> grayed;
  int seen = 0;
  pelk::testing::SetIdleStep([&] {
    HWND popup = ::FindWindowW(L"#32768", nullptr);
    if (popup == nullptr || !::IsWindowVisible(popup) || seen++ > 0) return false;
    auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      wchar_t text[64] = {0};
      ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      items.emplace_back(text);
      grayed.push_back((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0);
    }
    pelk::testing::Key(VK_ESCAPE);
    return true;
  });
  pelk::testing::Click(window.left + 100, window.top + 100, 3);
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_EQ(1, seen);
  EXPECT_EQ((std::vector<CString>{L"剪切(&T)\tCtrl+X", L"复制(&C)\tCtrl+C", L"粘贴(&P)\tCtrl+V"}), items);
  EXPECT_EQ((std::vector<bool>{true, true, true}), grayed) << "nothing here edits";
}

TEST_F(PrinterWindowTest, FileOpenByTypedNameABadFileAndADrop) {
  ASSERT_TRUE(Start({three_.c_str()}));
  const std::wstring other = WritePages(L"other file.pelkprint", 2, L"");
  const std::wstring bad = folder_.Path(L"bad.pelkprint");
  ASSERT_TRUE(pelk::testing::WriteFile(bad, "<print type=\"Nothing\"/>"));

  // Ctrl+O, the name typed, Enter.
  std::wstring typed = other;
  int boxes = 0;
  AnswerDialogs(&typed, &boxes);
  pelk::testing::KeyDown(VK_CONTROL);
  pelk::testing::Key('O');
  pelk::testing::KeyUp(VK_CONTROL);
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_TRUE(typed.empty()) << "the dialog was never shown";
  EXPECT_EQ(CString(other.c_str()), Doc()->GetPathName());
  EXPECT_EQ(2, View()->GetLayout().GetPageCount());
  EXPECT_EQ(CString(L"other file.pelkprint - PelkPrinter"), Caption());
  EXPECT_EQ(CString(L"默认打印机"), Frame()->GetPropertyGrid().GetValue(L"名称"));

  // A file that does not load: the box, and the document stays.
  typed = bad;
  AnswerDialogs(&typed, &boxes);
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  bool said = false;
  for (const auto& run : gdi::TakeDrawJournal()) said = said || run.text == CPelkPrinterDoc::kLoadFailed;
  gdi::EnableDrawJournal(false);
  EXPECT_EQ(1, boxes);
  EXPECT_TRUE(said);
  EXPECT_EQ(CString(other.c_str()), Doc()->GetPathName());
  EXPECT_EQ(2, View()->GetLayout().GetPageCount());

  // A drop opens the file in the same frame.
  CMainFrame* frame = Frame();
  CRect window;
  View()->GetWindowRect(&window);
  ASSERT_TRUE(ui::DropFiles(window.CenterPoint(), {three_}));
  PumpAll();
  EXPECT_EQ(frame, Frame());
  EXPECT_EQ(CString(three_.c_str()), Doc()->GetPathName());
  EXPECT_EQ(3, View()->GetLayout().GetPageCount());
}

TEST_F(PrinterWindowTest, ViewMenuHidesBarsAndTheLookIsKeptAcrossStarts) {
  ASSERT_TRUE(Start({three_.c_str()}));
  EXPECT_EQ(static_cast<UINT>(ID_VIEW_APPLOOK_BLUE), CMFCVisualManager::GetLook()) << "the default look";
  CMainFrame* frame = Frame();
  CRect before;
  View()->GetWindowRect(&before);

  // Alt+V opens the View menu of the frame's own bar; its first item hides the tool bar.
  int chosen = 0;
  pelk::testing::SetIdleStep([&] {
    HWND popup = ::FindWindowW(L"#32768", nullptr);
    if (popup == nullptr || !::IsWindowVisible(popup) || chosen++ > 0) return false;
    auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    EXPECT_NE(0u, ::GetMenuState(menu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    RECT item;
    EXPECT_TRUE(::GetMenuItemRect(nullptr, menu, 0, &item));
    pelk::testing::Click((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    return true;
  });
  pelk::testing::KeyDown(VK_MENU);
  pelk::testing::KeyDown('V');
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  pelk::testing::KeyUp('V');
  pelk::testing::KeyUp(VK_MENU);
  PumpAll();
  EXPECT_EQ(1, chosen);
  EXPECT_FALSE(frame->GetToolBar().IsPaneVisible());
  CRect after;
  View()->GetWindowRect(&after);
  EXPECT_EQ(before.top - frame->GetToolBar().GetThickness(), after.top) << "the view moved up into its place";

  // The look changes every bar's colours and is kept in the profile.
  const COLORREF faceBefore = CMFCVisualManager::GetColors().clrBarFace;
  frame->SendMessage(WM_COMMAND, ID_VIEW_APPLOOK_BLACK);
  PumpAll();
  EXPECT_EQ(static_cast<UINT>(ID_VIEW_APPLOOK_BLACK), CMFCVisualManager::GetLook());
  const pelk::testing::ScreenImage bar = pelk::testing::CaptureWindowImage(frame->GetStatusBar().m_hWnd);
  EXPECT_NE(faceBefore, CMFCVisualManager::GetColors().clrBarFace);
  const COLORREF face = CMFCVisualManager::GetColors().clrBarFace;
  EXPECT_EQ((GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face), bar.Pixel(bar.width / 2, 3));

  Restart({three_.c_str()});
  EXPECT_EQ(static_cast<UINT>(ID_VIEW_APPLOOK_BLACK), CMFCVisualManager::GetLook());
  EXPECT_EQ(static_cast<UINT>(ID_VIEW_APPLOOK_BLACK), app_->GetProfileInt(kProfileSection, kProfileLook, 0));
}

}  // namespace
