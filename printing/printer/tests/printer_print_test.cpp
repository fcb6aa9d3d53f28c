// The printer program's printing from its window, in-process on the headless
// screen, into the private CUPS: Print with and without a printer in the file,
// Quick Print, Print Setup's paper, the preview's buttons, and "-q" alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/afx/win/preview_view.h"
#include "platform/ui/controls/print_dialog.h"
#include "platform/win/codepage.h"
#include "printing/printer/tests/printer_window_support.h"
#include "testing/cups_jobs.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"
#include "testing/wait.h"

namespace {

using printer_test::PrinterWindowTest;
namespace pd = ui::print_dialog;

// A job the private cupsd took: its queue and media, and the pages the test printer kept.
struct Job {
  std::string queue;
  std::string media;
  std::vector<pelk::testing::PdfPage> pages;
};

class PrinterPrintTest : public PrinterWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::UsePrivateCups());
    queues_ = pelk::testing::PrivateCupsQueues();
    ASSERT_EQ(2u, queues_.size());
    PrinterWindowTest::SetUp();
    jobsBefore_ = pelk::testing::LastCupsJobNumber();
  }

  int JobsSince() const { return pelk::testing::LastCupsJobNumber() - jobsBefore_; }
  // The next job printed since the last one taken.
  Job TakeJob(const std::wstring& title) {
    Job job;
    const int number = jobsBefore_ + ++taken_;
    EXPECT_TRUE(
        pelk::testing::WaitUntil([&] { return pelk::testing::LastCupsJobNumber() >= number; }, 30000));
    const std::string path = pelk::testing::WaitForCupsJobFile(number);
    job.pages = pelk::testing::ReadPdfPages(path);
    const std::string name = win::ToUtf8(title.c_str());
    for (const std::string& queue : queues_)
      for (const pelk::testing::CupsJobInfo& info : pelk::testing::CupsQueueJobs(queue))
        if (info.name == name) job = Job{queue, info.media, job.pages};
    return job;
  }

  // The print dialog: pages from-to (0: all), then OK; counted.
  void AnswerPrintDialog(int from, int to, int* shown) {
    pelk::testing::SetIdleStep([=] {
      HWND dialog = ::FindWindowW(L"#32770", nullptr);
      if (dialog == nullptr || !::IsWindowVisible(dialog) || ::GetDlgItem(dialog, pd::kPrinterId) == nullptr)
        return false;
      if (++*shown > 1) {
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
      }
      if (from > 0) {
        ClickItem(dialog, pd::kPageRangeId);
        ::SetDlgItemTextW(dialog, pd::kFromId, std::to_wstring(from).c_str());
        ::SetDlgItemTextW(dialog, pd::kToId, std::to_wstring(to).c_str());
      }
      ClickItem(dialog, IDOK);
      return true;
    });
  }
  static void ClickItem(HWND dialog, int id) {
    RECT rc;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
    pelk::testing::Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // Clicks the tool bar's button for the command.
  void ClickTool(UINT id) {
    CMFCToolBar& bar = Frame()->GetToolBar();
    CRect rc = bar.GetItemRect(bar.CommandToIndex(id));
    bar.ClientToScreen(&rc);
    pelk::testing::Click(rc.CenterPoint().x, rc.CenterPoint().y);
  }

  std::vector<std::string> queues_;
  int jobsBefore_ = 0;
  int taken_ = 0;
};

TEST_F(PrinterPrintTest, PrintAsksOnlyWithoutAPrinterInTheFile) {
  const std::wstring plain = WritePages(L"plain.pelkprint", 3, L"");
  ASSERT_TRUE(Start({plain.c_str()}));
  int shown = 0;
  AnswerPrintDialog(2, 3, &shown);
  pelk::testing::KeyDown(VK_CONTROL);
  pelk::testing::Key('P');
  pelk::testing::KeyUp(VK_CONTROL);
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_EQ(1, shown);
  Job job = TakeJob(L"plain.pelkprint");
  EXPECT_EQ(2u, job.pages.size()) << "pages 2-3";
  EXPECT_EQ(queues_[0], job.queue);

  // A file naming its printer prints there at once, on its own paper.
  const std::wstring named = WritePages(L"named.pelkprint", 3, win::FromUtf8(queues_[1]));
  ASSERT_TRUE(Restart({named.c_str()}));
  shown = 0;
  AnswerPrintDialog(0, 0, &shown);
  Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_EQ(0, shown);
  job = TakeJob(L"named.pelkprint");
  EXPECT_EQ(queues_[1], job.queue);
  EXPECT_EQ("custom_80x60mm", job.media);
  EXPECT_EQ(3u, job.pages.size());
}

TEST_F(PrinterPrintTest, QuickPrintAndPrintSetupsPaper) {
  const std::wstring plain = WritePages(L"quick.pelkprint", 3, L"");
  ASSERT_TRUE(Start({plain.c_str()}));
  int shown = 0;
  AnswerPrintDialog(0, 0, &shown);
  ClickTool(ID_FILE_PRINT_DIRECT);
  PumpAll();
  EXPECT_EQ(0, shown);
  Job job = TakeJob(L"quick.pelkprint");
  EXPECT_EQ(queues_[0], job.queue);
  EXPECT_EQ("custom_80x60mm", job.media) << "the file's paper on the printer setup";
  EXPECT_EQ(3u, job.pages.size());

  // The printer's pass lays the document out taller: the job has every page it needs.
  const std::wstring taller = WritePages(L"taller.pelkprint", 2, L"", 3);
  ASSERT_TRUE(Restart({taller.c_str()}));
  ASSERT_EQ(2, View()->GetLayout().GetPageCount());
  ClickTool(ID_FILE_PRINT_DIRECT);
  PumpAll();
  EXPECT_EQ(3u, TakeJob(L"taller.pelkprint").pages.size());

  // Print Setup's paper is what a printed job gets through the print dialog.
  std::wstring paper;
  pelk::testing::SetIdleStep([&] {
    HWND dialog = ::FindWindowW(L"#32770", nullptr);
    if (dialog == nullptr || !::IsWindowVisible(dialog) || !paper.empty()) return false;
    HWND list = ::GetDlgItem(dialog, pd::kPaperId);
    if (list == nullptr) return false;
    const int count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i) {
      wchar_t text[128] = {0};
      ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      if (std::wstring(text).find(L"A5") != std::wstring::npos) chosen = i;
    }
    EXPECT_GE(chosen, 0) << "no A5 among " << count << " papers";
    ::SendMessageW(list, CB_SETCURSEL, std::max(chosen, 0), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(pd::kPaperId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    paper = L"chosen";
    ClickItem(dialog, IDOK);
    return true;
  });
  Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
  PumpAll();
  ASSERT_EQ(L"chosen", paper);
  shown = 0;
  AnswerPrintDialog(0, 0, &shown);
  Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  PumpAll();
  pelk::testing::SetIdleStep(nullptr);
  EXPECT_EQ(1, shown);
  job = TakeJob(L"taller.pelkprint");
  ASSERT_FALSE(job.pages.empty());
  EXPECT_NE(std::string::npos, job.media.find("a5")) << job.media;
  EXPECT_NEAR(148, job.pages[0].widthMm, 1);
  EXPECT_NEAR(210, job.pages[0].heightMm, 1);
}

TEST_F(PrinterPrintTest, PreviewNextZoomPrintAndClose) {
  const std::wstring plain = WritePages(L"preview.pelkprint", 3, win::FromUtf8(queues_[1]));
  ASSERT_TRUE(Start({plain.c_str()}));
  CPelkPrinterView* view = View();
  ClickTool(ID_FILE_PRINT_PREVIEW);
  PumpAll();
  auto* preview = dynamic_cast<CPreviewView*>(Frame()->GetActiveView());
  ASSERT_NE(nullptr, preview);
  EXPECT_FALSE(view->IsWindowVisible());
  EXPECT_FALSE(Frame()->GetToolBar().IsPaneVisible()) << "the preview's bar replaces the frame's";
  EXPECT_EQ(1u, preview->GetCurrentPage());
  pelk::testing::CaptureScreenImage().SaveShot("printer-preview-headless.png");

  pelk::testing::Key(VK_NEXT);
  PumpAll();
  EXPECT_EQ(2u, preview->GetCurrentPage());
  Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  PumpAll();
  EXPECT_NE(static_cast<int>(CPreviewView::ZOOM_OUT), preview->GetZoomState());

  // Print from the preview: the file's printer, every page; the preview closes.
  Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
  PumpAll();
  const Job job = TakeJob(L"preview.pelkprint");
  EXPECT_EQ(queues_[1], job.queue);
  EXPECT_EQ(3u, job.pages.size());
  EXPECT_EQ(view, Frame()->GetActiveView());

  // Opened again and closed with its Close.
  EXPECT_TRUE(Frame()->GetToolBar().IsPaneVisible());
  ClickTool(ID_FILE_PRINT_PREVIEW);  // within a double click's time of the first: still a click
  PumpAll();
  ASSERT_NE(nullptr, dynamic_cast<CPreviewView*>(Frame()->GetActiveView()));
  Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  PumpAll();
  EXPECT_EQ(view, Frame()->GetActiveView());
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_TRUE(Frame()->GetToolBar().IsPaneVisible());
  EXPECT_EQ(1, JobsSince());
}

// "-q" without "-o" shows the window and prints at once; the window stays.
TEST_F(PrinterPrintTest, QuickSwitchAlonePrintsFromTheWindow) {
  const std::wstring file = WritePages(L"switch.pelkprint", 2, L"");
  ASSERT_TRUE(Start({file.c_str(), L"-Q"}));
  ASSERT_NE(nullptr, Frame());
  EXPECT_TRUE(Frame()->IsWindowVisible());
  const Job job = TakeJob(L"switch.pelkprint");
  EXPECT_EQ(2u, job.pages.size());
  EXPECT_EQ("custom_80x60mm", job.media);
  MSG quit;
  EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "no -o: it goes on";
}

}  // namespace
