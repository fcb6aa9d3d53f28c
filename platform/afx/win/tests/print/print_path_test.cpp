// The MFC print path over the private CUPS of tools/test-services: a small
// document program whose view prints numbered pages ("Page n" at the top of
// each) runs File Print through the dialog and directly, Print Setup, and
// the preview with its bar; the jobs the test printer kept are read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/gdi/draw_journal.h"
#include "platform/print/devmode_text.h"
#include "platform/print/printer_blocks.h"
#include "platform/win/codepage.h"
#include "platform/win/resources.h"
#include "testing/cups_jobs.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

namespace pd = ui::print_dialog;
// SetUp stores the document string under this id at run time, and the document template looks it
// up by the same id.
constexpr UINT kIdrMain = 128;

// What the view was asked to do, and how long its document is.
struct Script {
  // Reaches the print job only when knownLength is true; OnPreparePrinting then sets it as the
  // last page.
  UINT pages = 3;
  bool knownLength = true;  // false: the view does not say how many pages before printing
  UINT stopAfter = 0;       // with an unknown length: the last page (0: the default rule)
  // Pages OnPrint drew for a real job, in order. Preview drawing is left out, so an empty list
  // proves that nothing was printed.
  std::vector<UINT> printed;
  int begins = 0;
  int ends = 0;
  int previewEnds = 0;
};
// The framework creates the view from its runtime class, so a test has no constructor to pass
// settings through. This one shared object carries them in and the counts out, and SetUp replaces
// it with a fresh one for each test.
Script& S() {
  static Script script;
  return script;
}

class CPagesDoc : public CDocument {
  DECLARE_DYNCREATE(CPagesDoc)
};
IMPLEMENT_DYNCREATE(CPagesDoc, CDocument)

class CPagesView : public CView {
  DECLARE_DYNCREATE(CPagesView)

 public:
  // The last page has to be set before DoPreparePrinting, which opens the dialog: the number shows
  // there as the end of the page range.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    if (S().knownLength) pInfo->SetMaxPage(S().pages);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++S().begins; }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++S().ends; }
  // Only counts the call. The base class does the real work of closing the preview and bringing
  // the view back, so it must still be called.
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override {
    ++S().previewEnds;
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
  }
  // The base class runs first because it sets m_bContinuePrinting by its own rule, one page when
  // the length is unknown, and would undo a value set earlier. With stopAfter 4, pages 1 to 4 go
  // on and page 5 ends the job before it is drawn. For drawing on the screen pInfo is null.
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    CView::OnPrepareDC(pDC, pInfo);
    if (pInfo != nullptr && !S().knownLength && S().stopAfter != 0)
      pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= S().stopAfter;
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    if (!pInfo->m_bPreview) S().printed.push_back(pInfo->m_nCurPage);
    // A tenth of the page high, at its top left.
    CFont font;
    // The negative height asks for a character height of a tenth of the page, whatever the
    // resolution: 300 units on a page of 3000. The text starts a tenth down, so it ends about a
    // fifth down the page, where the preview test looks for ink.
    font.CreateFont(-pInfo->m_rectDraw.Height() / 10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    CFont* old = pDC->SelectObject(&font);
    CString text;
    text.Format(L"Page %u", pInfo->m_nCurPage);
    pDC->TextOut(pInfo->m_rectDraw.left + pInfo->m_rectDraw.Width() / 10,
                 pInfo->m_rectDraw.top + pInfo->m_rectDraw.Height() / 10, text);
    // The old font goes back in before the local one is destroyed, as a font must not be deleted
    // while a DC has it selected.
    pDC->SelectObject(old);
  }
  void OnDraw(CDC* pDC) override { pDC->TextOut(10, 10, L"pages"); }

 protected:
  DECLARE_MESSAGE_MAP()
};
// Both print commands below lead to the same OnFilePrint, which tells by the command id whether to
// show the dialog.
IMPLEMENT_DYNCREATE(CPagesView, CView)
BEGIN_MESSAGE_MAP(CPagesView, CView)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

class CPagesFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CPagesFrame)

 public:
  std::vector<BOOL> previewModes;
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override {
    previewModes.push_back(bPreview);
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
  }
};
IMPLEMENT_DYNCREATE(CPagesFrame, CFrameWnd)

class CPagesApp : public CWinApp {
 public:
  // The name is also the caption of the application's message boxes, which the test with the
  // missing printer checks.
  CPagesApp() : CWinApp(L"Pages") {}

 protected:
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPagesApp, CWinApp)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

class PrintPathTest : public ::testing::Test {
 protected:
  // Set before the first window or font is made, so that texts are measured and drawn with the
  // test fonts instead of the machine's own.
  static void SetUpTestSuite() { setenv("FONTCONFIG_FILE", AFXWIN_TEST_FONTS_CONF, 1); }

  void SetUp() override {
    ASSERT_TRUE(pelk::testing::UsePrivateCups());
    for (const std::string& queue : pelk::testing::PrivateCupsQueues()) queues_.push_back(queue);
    // The tests need both queues: the first is the default printer, the second the one picked in
    // the dialog.
    ASSERT_EQ(queues_.size(), 2u);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    S() = Script{};
    // The newline-separated fields are the template's names. The second, the document name, is
    // empty, so a new document is called "Untitled", the job name expected later. The string must
    // be there before the template is created.
    win::AddString(AfxGetResourceHandle(), kIdrMain, L"Pages\n\nPages\n\n\nPages.Document\nPages.Document");
    // The application takes ownership of the template and deletes it, so nothing here keeps the
    // pointer.
    app_.AddDocTemplate(new CSingleDocTemplate(kIdrMain, RUNTIME_CLASS(CPagesDoc), RUNTIME_CLASS(CPagesFrame),
                                               RUNTIME_CLASS(CPagesView)));
    app_.OnFileNew();
    ASSERT_NE(Frame(), nullptr);
    Frame()->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    pelk::testing::Pump();
  }
  void TearDown() override {
    // The idle step holds a pointer to this fixture and must be gone before the messages below are
    // handled. An assertion can leave a test with it still set.
    pelk::testing::SetIdleStep(nullptr);
    if (app_.m_pMainWnd != nullptr) app_.m_pMainWnd->DestroyWindow();
    pelk::testing::Pump();
    MSG quit;
    // Closing the main window posts WM_QUIT. Left in the queue, it would end the first message
    // loop of the next test at once.
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    AfxDeleteTempMaps();
  }

  CPagesFrame* Frame() { return dynamic_cast<CPagesFrame*>(app_.m_pMainWnd); }
  CPagesView* View() {
    // Walks the frame's child windows instead of asking for the active view, because during a
    // preview that is the preview and this view is hidden. The callback can't capture anything, so
    // the handle comes back through lParam.
    HWND view = nullptr;
    ::EnumChildWindows(
        Frame()->m_hWnd,
        [](HWND h, LPARAM l) -> BOOL {
          if (dynamic_cast<CPagesView*>(CWnd::FromHandlePermanent(h)) == nullptr) return TRUE;
          *reinterpret_cast<HWND*>(l) = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&view));
    return static_cast<CPagesView*>(CWnd::FromHandlePermanent(view));
  }
  CPreviewView* Preview() { return dynamic_cast<CPreviewView*>(Frame()->GetActiveView()); }

  // Steps run one per idle turn of a modal loop (the print dialog, a box).
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void RunCommand(UINT id) { RunCommandOn(Frame(), id); }
  // Sends the command to `target`, driving what it opens with the steps.
  void RunCommandOn(CWnd* target, UINT id) {
    // SendMessage returns only when the command is done, including every modal loop it ran. The
    // steps must therefore be queued before this call.
    Drive([&] { target->SendMessage(WM_COMMAND, id); });
  }
  // Runs an action that may open modal windows. On each idle turn with a window other than the
  // frame active, one queued step runs. Afterwards no window may have been left waiting and no
  // step may be left over.
  void Drive(const std::function<void()>& action) {
    auto stuck = std::make_shared<bool>(false);
    pelk::testing::SetIdleStep([this, stuck] {
      HWND top = ::GetActiveWindow();
      if (top == nullptr || top == Frame()->m_hWnd) return false;
      // A modal window is open but the test has nothing more to do with it. Cancelling it lets the
      // action return, so the test fails with a message instead of hanging.
      if (steps_.empty()) {
        *stuck = true;
        ::PostMessageW(top, WM_COMMAND, IDCANCEL, 0);
        return true;
      }
      // The step leaves the queue before it runs. If it handles messages itself, a nested idle
      // turn then finds the next step and not the same one again.
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
    action();
    pelk::testing::SetIdleStep(nullptr);
    pelk::testing::Pump();
    EXPECT_FALSE(*stuck) << "a modal window was still open after the last step";
    EXPECT_TRUE(steps_.empty()) << "steps left over";
    // Steps left after a failure must not run in the next Drive of the same test.
    steps_.clear();
  }
  // Clicks a button of `parent` in its middle, as the mouse would.
  static void ClickButton(CWnd* parent, UINT id) {
    RECT r;
    ::GetWindowRect(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)), &r);
    pelk::testing::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    pelk::testing::Pump();
  }
  // Tells the print dialog from other active windows, such as a message box, by its printer list;
  // for those the result is null.
  static HWND Dialog() {
    HWND dlg = ::GetActiveWindow();
    return ::GetDlgItem(dlg, pd::kPrinterId) != nullptr ? dlg : nullptr;
  }

  // The pages of the printer's next job, after `run` sent it.
  std::vector<std::string> JobPages(const std::function<void()>& run, std::string* file = nullptr) {
    // The number is worked out before the job is sent. This relies on the private server having no
    // other client that could take it.
    const int next = pelk::testing::LastCupsJobNumber() + 1;
    run();
    const std::string path = pelk::testing::WaitForCupsJobFile(next);
    if (file != nullptr) *file = path;
    std::vector<std::string> pages;
    if (path.empty()) return pages;
    // pdftotext ends each page with a form feed.
    std::string text = pelk::testing::ReadPdfText(path), page;
    // Cuts the text at each form feed and keeps the label of the page. The search for its end
    // starts 5 characters in, behind "Page ", so "Page 2\n" gives "Page 2". A page without a label
    // gives an empty string and still counts.
    for (char c : text) {
      if (c != '\f') {
        page += c;
        continue;
      }
      const size_t at = page.find("Page ");
      pages.push_back(at == std::string::npos ? std::string()
                                              : page.substr(at, page.find_first_of("\n ", at + 5) - at));
      page.clear();
    }
    return pages;
  }

  CPagesApp app_;
  std::vector<std::string> queues_;
  std::deque<std::function<void()>> steps_;
};

TEST_F(PrintPathTest, QuickPrintSendsEveryPageToTheApplicationsPrinterWithoutADialog) {
  std::string file;
  const auto pages = JobPages([&] { RunCommand(ID_FILE_PRINT_DIRECT); }, &file);
  EXPECT_EQ(pages, (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
  // The printed file shows what arrived; this shows that the view was asked for each page exactly
  // once.
  EXPECT_EQ(S().printed, (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(S().begins, 1);
  EXPECT_EQ(S().ends, 1);
  // The job is the document's, on the default printer, which became the application's.
  const auto jobs = pelk::testing::CupsQueueJobs(queues_[0]);
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(jobs.back().name, "Untitled");
  ASSERT_NE(app_.GetPrinterDevNames(), nullptr);
}

TEST_F(PrintPathTest, FilePrintTakesTheDialogsPrinterAndPagesAndKeepsThePrinter) {
  // Queued first, because RunCommand stays inside the dialog's modal loop until this step has
  // closed it.
  Then([&] {
    ASSERT_NE(Dialog(), nullptr);
    // The document's pages are the dialog's range.
    wchar_t to[8] = L"";
    ::GetDlgItemTextW(Dialog(), pd::kToId, to, 8);
    EXPECT_STREQ(to, L"3");
    const std::wstring second = win::FromUtf8(queues_[1]);
    // Selecting an entry by message does not send CBN_SELCHANGE, so the step sends it itself;
    // otherwise the dialog would not learn of the new printer.
    HWND list = ::GetDlgItem(Dialog(), pd::kPrinterId);
    ::SendMessageW(list, CB_SETCURSEL,
                   ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(second.c_str())),
                   0);
    ::SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(pd::kPrinterId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    ::CheckRadioButton(Dialog(), pd::kAllPagesId, pd::kPageRangeId, pd::kPageRangeId);
    ::SetDlgItemTextW(Dialog(), pd::kFromId, L"2");
    ::SetDlgItemTextW(Dialog(), pd::kToId, L"3");
    pelk::testing::Key(VK_RETURN);
  });
  const auto pages = JobPages([&] { RunCommand(ID_FILE_PRINT); });
  EXPECT_EQ(pages, (std::vector<std::string>{"Page 2", "Page 3"}));
  const auto jobs = pelk::testing::CupsQueueJobs(queues_[1]);
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(jobs.back().name, "Untitled");

  // The application's printer is now the second one: Quick Print goes there too.
  CPrintDialog names(FALSE);
  ASSERT_TRUE(app_.GetPrinterDeviceDefaults(&names.m_pd));
  EXPECT_EQ(names.GetDeviceName(), CString(win::FromUtf8(queues_[1]).c_str()));
  names.m_pd.hDevMode = names.m_pd.hDevNames = nullptr;  // the application's, not the dialog's
}

TEST_F(PrintPathTest, ACancelledDialogPrintsNothing) {
  const int before = pelk::testing::LastCupsJobNumber();
  Then([&] {
    ASSERT_NE(Dialog(), nullptr);
    pelk::testing::Key(VK_ESCAPE);
  });
  RunCommand(ID_FILE_PRINT);
  EXPECT_TRUE(S().printed.empty());
  EXPECT_EQ(S().begins, 0);
  EXPECT_EQ(pelk::testing::LastCupsJobNumber(), before);
  // DoFilePrint tells the caller; no box shows for a cancel.
  Then([&] {
    ASSERT_NE(Dialog(), nullptr);
    pelk::testing::Key(VK_ESCAPE);
  });
  // The command has no result to look at, so the second round calls DoFilePrint itself and checks
  // that a cancel comes back as IDCANCEL.
  Drive([&] { EXPECT_EQ(View()->DoFilePrint(FALSE), IDCANCEL); });
  EXPECT_EQ(pelk::testing::LastCupsJobNumber(), before);
}

TEST_F(PrintPathTest, PrintSetupsPaperIsTheNextJobsMedia) {
  // Print Setup has its own page for the printer, so the paper list is looked up in the active
  // window directly.
  Then([&] {
    HWND dlg = ::GetActiveWindow();
    HWND paper = ::GetDlgItem(dlg, pd::kPaperId);
    ASSERT_NE(paper, nullptr);
    ::SendMessageW(paper, CB_SETCURSEL,
                   ::SendMessageW(paper, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(L"A5 148 x 210 毫米")),
                   0);
    ::PostMessageW(dlg, WM_COMMAND, IDOK, 0);
  });
  RunCommand(ID_FILE_PRINT_SETUP);
  std::string file;
  // Prints without a dialog, so the paper can only come from what Print Setup stored in the
  // application. The page texts are ignored here; only the file is wanted.
  JobPages([&] { EXPECT_EQ(View()->DoFilePrint(TRUE), IDOK); }, &file);
  const auto sizes = pelk::testing::ReadPdfPages(file);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_NEAR(sizes[0].widthMm, 148, 1);
  EXPECT_NEAR(sizes[0].heightMm, 210, 1);
  const auto jobs = pelk::testing::CupsQueueJobs(queues_[0]);
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(jobs.back().media, "iso_a5_148x210mm");
}

TEST_F(PrintPathTest, AViewThatLearnsItsLengthWhilePrintingEndsTheJobThere) {
  struct Case {
    UINT stopAfter;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {4, {"Page 1", "Page 2", "Page 3", "Page 4"}}, {0, {"Page 1"}},  // not said at all: one page
  };
  // With 4, the view stops at page 5 and four pages come out. With 0 the view leaves the decision
  // to the base class, which prints page 1 only.
  for (const Case& c : cases) {
    S().knownLength = false;
    S().stopAfter = c.stopAfter;
    EXPECT_EQ(JobPages([&] { EXPECT_EQ(View()->DoFilePrint(TRUE), IDOK); }), c.pages) << c.stopAfter;
  }
}

TEST_F(PrintPathTest, PreviewShowsThePrintersPagesAndItsBarWorks) {
  // Switched on before the command, since page 1 and the bar are drawn while it runs.
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  CPagesView* view = View();
  RunCommand(ID_FILE_PRINT_PREVIEW);
  CPreviewView* preview = Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(Frame()->previewModes, std::vector<BOOL>{TRUE});
  // The preview holds the view's place; the view is hidden.
  EXPECT_EQ(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST), preview->m_hWnd);
  EXPECT_FALSE(view->IsWindowVisible());
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  // On the first page there is nothing before it, and at the fitted size nothing smaller, so
  // Previous and Zoom Out start disabled.
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(preview->m_hWnd, AFX_ID_PREVIEW_PREV)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(preview->m_hWnd, AFX_ID_PREVIEW_ZOOMOUT)));

  // The page has the printer page's shape and shows what OnPrint drew at its top left.
  std::vector<CRect> rects = preview->GetPageRects();
  ASSERT_EQ(rects.size(), 1u);
  const CSize printer = preview->GetPrinterPageSize();
  EXPECT_NEAR(static_cast<double>(rects[0].Width()) / rects[0].Height(),
              static_cast<double>(printer.cx) / printer.cy, 0.01);
  bool drewPage1 = false;
  bool barSaysPage1 = false;
  for (const auto& run : gdi::TakeDrawJournal()) {
    drewPage1 |= run.text == L"Page 1" && run.target == nullptr;  // into the page's memory DC
    barSaysPage1 |= run.text == L"第 1 页";
  }
  EXPECT_TRUE(drewPage1);
  EXPECT_TRUE(barSaysPage1);
  CRect place;
  preview->GetWindowRect(&place);
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(Frame()->m_hWnd);
  image.SaveShot("print-preview.png");
  CRect inFrame = rects[0];
  ::MapWindowPoints(preview->m_hWnd, Frame()->m_hWnd, reinterpret_cast<POINT*>(&inFrame), 2);
  // The page rectangle is in the preview's client area, but the image starts at the outer corner
  // of the frame, caption and border included. It is mapped to the frame's client area first, then
  // moved by the client area's offset: 4 and 30 pixels if it starts there.
  CRect frameWindow, frameClient;
  Frame()->GetWindowRect(&frameWindow);
  Frame()->GetClientRect(&frameClient);
  POINT clientOrigin{0, 0};
  ::ClientToScreen(Frame()->m_hWnd, &clientOrigin);
  inFrame.OffsetRect(clientOrigin.x - frameWindow.left, clientOrigin.y - frameWindow.top);
  // Ink in the page's top left quarter (the text), none in its bottom half.
  const auto top = pelk::testing::InkBounds(
      image, {inFrame.left + 2, inFrame.top + 2, inFrame.Width() / 2, inFrame.Height() / 4}, 0xFFFFFF);
  // The area begins 2 pixels inside the page to miss its outline. The text lies between a tenth
  // and a fifth of the height, so it falls within the upper quarter.
  EXPECT_FALSE(top.Empty());
  const auto bottom = pelk::testing::InkBounds(
      image,
      {inFrame.left + 2, inFrame.top + inFrame.Height() / 2, inFrame.Width() - 4, inFrame.Height() / 2 - 2},
      0xFFFFFF);
  EXPECT_TRUE(bottom.Empty());

  // Next, then two pages from page 2 (the last two), then Next is off.
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  EXPECT_EQ(preview->GetCurrentPage(), 2u);
  // Switches to two pages while page 2 is current. Pages 2 and 3 then show, and as 3 is the last,
  // Next has nowhere to go.
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  pelk::testing::Pump();
  EXPECT_EQ(preview->GetPages(), 2u);
  EXPECT_EQ(preview->GetPageRects().size(), 2u);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(preview->m_hWnd, AFX_ID_PREVIEW_NEXT)));
  bool barSaysTwo = false;
  // The journal was emptied when page 1 was checked, so this text must come from drawing done
  // since then.
  for (const auto& run : gdi::TakeDrawJournal()) barSaysTwo |= run.text == L"第 2-3 页";
  EXPECT_TRUE(barSaysTwo);
  pelk::testing::CaptureWindowImage(Frame()->m_hWnd).SaveShot("print-preview-two-pages.png");
  // Keys: PgUp back to page 1.
  preview->SetFocus();
  pelk::testing::Key(VK_PRIOR);
  pelk::testing::Pump();
  EXPECT_EQ(preview->GetCurrentPage(), 1u);

  // Zoom in twice: the page grows past the window and scrolls; out again fits.
  const int fitted = preview->GetPageRects()[0].Height();
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  // Height after the first zoom step. The second step is expected to double it, give or take 2
  // pixels of rounding, and as it is the last level Zoom In is disabled there.
  const int paperSize = preview->GetPageRects()[0].Height();
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  pelk::testing::Pump();
  EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_IN);
  EXPECT_GT(paperSize, fitted);
  EXPECT_NEAR(preview->GetPageRects()[0].Height(), 2 * paperSize, 2);
  EXPECT_NE(preview->GetStyle() & WS_VSCROLL, 0u);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(preview->m_hWnd, AFX_ID_PREVIEW_ZOOMIN)));
  preview->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
  // A page not scrolled lies below the bar; a top edge above the bar's height shows that the
  // scroll message moved it.
  EXPECT_LT(preview->GetPageRects()[0].top, AFX_PREVIEW_BAR_HEIGHT);
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
  EXPECT_EQ(preview->GetPageRects()[0].Height(), fitted);
  gdi::EnableDrawJournal(false);

  // Close: the view is back in its place and active; the run ends once.
  ClickButton(preview, AFX_ID_PREVIEW_CLOSE);
  // Asked again through the frame, since a view is deleted along with its window and the old
  // pointer must not be used any more.
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_EQ(Frame()->GetActiveView(), view);
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_EQ(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST), view->m_hWnd);
  EXPECT_EQ(Frame()->previewModes, (std::vector<BOOL>{TRUE, FALSE}));
  EXPECT_EQ(S().begins, 1);
  EXPECT_EQ(S().ends, 1);
  EXPECT_EQ(S().previewEnds, 1);
  EXPECT_TRUE(S().printed.empty());  // preview prints nothing
  CRect viewRect;
  view->GetClientRect(&viewRect);
  // The frame's client size was taken during the preview; the view must fill that area again after
  // the close.
  EXPECT_EQ(viewRect.Size(), frameClient.Size());
}

TEST_F(PrintPathTest, PrintFromThePreviewClosesItAndPrints) {
  RunCommand(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(Preview(), nullptr);
  Then([&] {
    ASSERT_NE(Dialog(), nullptr);
    pelk::testing::Key(VK_RETURN);
  });
  // The command goes to the preview, which closes itself before the dialog opens. The queued step
  // then accepts the dialog as it stands, with all pages.
  const auto pages = JobPages([&] { RunCommandOn(Preview(), AFX_ID_PREVIEW_PRINT); });
  EXPECT_EQ(pages, (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_EQ(S().begins, 2);  // preview, then the job
  EXPECT_EQ(S().ends, 2);
}

TEST_F(PrintPathTest, ClosingTheFrameOrEscClosesOnlyThePreview) {
  for (int way = 0; way < 2; ++way) {
    RunCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    if (way == 0) {
      Frame()->SendMessage(WM_CLOSE);
    } else {
      // Keys go to the window with the focus, so the preview needs it before Esc is pressed.
      Preview()->SetFocus();
      pelk::testing::Key(VK_ESCAPE);
      pelk::testing::Pump();
    }
    // An assertion and not an expectation, because Preview() and View() below go through Frame()
    // and can't work without it.
    ASSERT_NE(Frame(), nullptr) << way;
    EXPECT_EQ(Preview(), nullptr) << way;
    EXPECT_TRUE(View()->IsWindowVisible()) << way;
  }
  // With the preview gone the frame closes as ever.
  Frame()->SendMessage(WM_CLOSE);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(PrintPathTest, APrinterThatIsGoneFailsTheJobAndThePreviewWithABox) {
  // Names a printer that no queue has, so the job fails when the printer is opened, before
  // OnBeginPrinting.
  app_.SelectPrinter(print::MakeDevNames(L"", L"gone", L""), nullptr);
  const int before = pelk::testing::LastCupsJobNumber();
  // Called directly, DoFilePrint only reports the failure as IDABORT. The box belongs to the
  // commands, which is why this call needs no steps and the loop below does.
  EXPECT_EQ(View()->DoFilePrint(TRUE), IDABORT);
  for (UINT command : {ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
    // The step sets this by reference while RunCommand is still running, so the variable outlives
    // its use. It proves that a box really appeared.
    bool boxed = false;
    Then([&] {
      HWND box = ::GetActiveWindow();
      wchar_t caption[32] = L"";
      ::GetWindowTextW(box, caption, 32);
      EXPECT_STREQ(caption, L"Pages");
      boxed = true;
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    RunCommand(command);
    EXPECT_TRUE(boxed) << command;
  }
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(View()->IsWindowVisible());
  EXPECT_EQ(S().begins, 0);
  EXPECT_EQ(pelk::testing::LastCupsJobNumber(), before);
}

}  // namespace
