/*
 * Runs the printer program inside the test's own thread, from writing a print file to reading back
 * what was drawn. WritePages saves a CTestPages object, Start hands its path to the program
 * through the global command line, and the program loads it again through the class registered in
 * SetUp. PumpAll then stands in for the program's message loop, while an idle step answers the
 * dialogs whose modal loops would otherwise block the test. Frame, View and Doc are looked up
 * afresh on each call, since Restart replaces the program behind them.
 */
#include "printing/printer/tests/printer_window_support.h"

#include <cstdlib>

#include "foundation/helpers/device_units.h"
#include "platform/afx/afxwin.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/open_file_dialog.h"
#include "printing/print_manager.h"
#include "printing/print_object_factory.h"
#include "printing/tests/print_test_support.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace printer_test {

IMPLEMENT_DYNCREATE(CTestPages, CPrintObject)

DWORD CTestPages::SaveData(CMarkup& xml) {
  xml.AddElem(L"pages");
  xml.SetAttrib(L"count", m_nPages);
  xml.SetAttrib(L"printer", m_nPrinterPages);
  return 0;
}

// A file without a "pages" element keeps the counts the object already has and still returns 0.
DWORD CTestPages::LoadData(CMarkup& xml) {
  xml.ResetMainPos();
  if (xml.FindElem(L"pages")) {
    m_nPages = std::wcstol(xml.GetAttrib(L"count"), nullptr, 10);
    m_nPrinterPages = std::wcstol(xml.GetAttrib(L"printer"), nullptr, 10);
  }
  return 0;
}

// Draws the whole document as one tall strip, with page n starting (n - 1) page heights down, and
// reports the strip's size. With 2 pages and 3 printer pages, a 96 dpi screen gets two page
// heights and a finer device three.
void CTestPages::OnDraw(CView*, CDC* pDC, const CRect& rcPage, CSize& sizeDoc) {
  const int pages = m_nPrinterPages > 0 && pDC->GetDeviceCaps(LOGPIXELSY) > 96 ? m_nPrinterPages : m_nPages;
  for (int n = 1; n <= pages; ++n) {
    CString text;
    text.Format(L"page%d", n);
    pDC->TextOut(rcPage.left + 8, rcPage.top + (n - 1) * rcPage.Height() + 8, text);
  }
  sizeDoc = CSize(rcPage.Width(), pages * rcPage.Height());
}

void PrinterWindowTest::SetUp() {
  print_test::UseTestFonts();
  ASSERT_TRUE(pelk::testing::OpenTestScreen());
  CPrintObjectFactory::Register(L"TestPages", RUNTIME_CLASS(CTestPages));
  three_ = WritePages(L"three.pelkprint", 3, L"kitchen-hot");
}

void PrinterWindowTest::TearDown() {
  // Goes first because the step may hold pointers to locals of the test body, which has already
  // returned.
  pelk::testing::SetIdleStep(nullptr);
  if (app_) app_->ExitInstance();
  app_.reset();
  pelk::testing::Pump();
  MSG quit;
  // A quit message left in the queue would end the next test's first PumpAll at once.
  while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  AfxDeleteTempMaps();
}

std::wstring PrinterWindowTest::WritePages(const std::wstring& name, int pages, const std::wstring& printer,
                                           int printerPages) {
  CTestPages object;
  object.m_nPages = pages;
  object.m_nPrinterPages = printerPages;
  object.SetCustomPageSize(CSize(80, 60));
  object.SetPrinter(printer.c_str());
  const std::wstring path = folder_.Path(name);
  EXPECT_EQ(0u, object.SaveFile(path.c_str()));
  return path;
}

BOOL PrinterWindowTest::Start(std::vector<const wchar_t*> args) {
  args_.assign({L"PelkPrinter"});
  for (const wchar_t* arg : args) args_.emplace_back(arg);
  argv_.clear();
  // Pointers are taken only after args_ is complete, since a growing vector can move its strings.
  // Both vectors are members because __wargv keeps pointing into them after Start returns.
  for (std::wstring& arg : args_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
  __argc = static_cast<int>(args_.size());
  __wargv = argv_.data();
  app_ = std::make_unique<CPelkPrinterApp>(
      std::vector<PrinterManagerRow>{{TRUE, L"print", RUNTIME_CLASS(CPrintManager)}});
  app_->m_nThreadID = ::GetCurrentThreadId();
  const BOOL ok = app_->InitInstance();
  PumpAll();
  return ok;
}

// Call only after Start. The old quit message is dropped first, or the pumping in Start would stop
// at it.
BOOL PrinterWindowTest::Restart(std::vector<const wchar_t*> args) {
  app_->ExitInstance();
  app_.reset();
  PumpAll();
  MSG quit;
  while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return Start(std::move(args));
}

void PrinterWindowTest::PumpAll() {
  for (int round = 0; round < 3; ++round) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      if (AfxPreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    pelk::testing::Pump();
  }
}

// Both pointers must stay valid while the step is installed. A dialog with a file name field is
// the open-file dialog; any other counts as a message box.
void PrinterWindowTest::AnswerDialogs(std::wstring* typed, int* boxes) {
  pelk::testing::SetIdleStep([typed, boxes] {
    HWND dialog = ::FindWindowW(L"#32770", nullptr);
    // When a dialog has another popup open over it, that popup has to be answered first.
    if (dialog == nullptr || !::IsWindowVisible(dialog) || ::GetLastActivePopup(dialog) != dialog)
      return false;
    HWND name = ::GetDlgItem(dialog, ui::open_file::kNameId);
    if (name != nullptr) {
      if (typed->empty()) {
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // never hang on a dialog shown twice
        return true;
      }
      ::SetFocus(name);
      pelk::testing::TypeText(*typed);
      pelk::testing::Key(VK_RETURN);
      typed->clear();
      return true;
    }
    ++*boxes;
    pelk::testing::Key(VK_RETURN);
    return true;
  });
}

CMainFrame* PrinterWindowTest::Frame() const {
  return app_ ? dynamic_cast<CMainFrame*>(app_->m_pMainWnd) : nullptr;
}

CPelkPrinterView* PrinterWindowTest::View() const {
  // Null while another kind of view is active, so a test that opens the preview keeps the pointer
  // from before.
  return Frame() != nullptr ? dynamic_cast<CPelkPrinterView*>(Frame()->GetActiveView()) : nullptr;
}

CPelkPrinterDoc* PrinterWindowTest::Doc() const {
  return View() != nullptr ? View()->GetDocument() : nullptr;
}

CString PrinterWindowTest::Caption() const {
  CString caption;
  if (Frame() != nullptr) Frame()->GetWindowText(caption);
  return caption;
}

pelk::testing::ScreenImage PrinterWindowTest::Shot(CWnd* wnd) const {
  return pelk::testing::CaptureWindowImage(wnd->m_hWnd);
}

int PrinterWindowTest::RunTop(CWnd* view, const std::wstring& text) const {
  gdi::EnableDrawJournal(true);
  // Throws away runs recorded earlier, so only the repaint forced below is searched. If the text
  // is drawn more than once, the last run wins.
  gdi::TakeDrawJournal();
  view->Invalidate(TRUE);
  view->UpdateWindow();
  int top = -1;
  for (const auto& run : gdi::TakeDrawJournal())
    if (run.text == text) top = run.rect.top;
  gdi::EnableDrawJournal(false);
  return top;
}

// The area is clipped to the image, with right and bottom edges excluded: x -5 with width 10 looks
// at columns 0 to 4. An area wholly outside gives false.
bool PrinterWindowTest::HasPixel(const pelk::testing::ScreenImage& image, pelk::testing::PixelRect area,
                                 uint32_t rgb) {
  for (int y = std::max(0, area.y); y < std::min(image.height, area.y + area.height); ++y)
    for (int x = std::max(0, area.x); x < std::min(image.width, area.x + area.width); ++x)
      if (image.Pixel(x, y) == rgb) return true;
  return false;
}

}  // namespace printer_test
