// Printer DCs into the private CUPS of tools/test-services: each document
// becomes one job whose PDF the test printer keeps.
#include "platform/print/printer_dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::CupsJobAttribute;
using pelk::testing::ReadPdfPages;
using pelk::testing::ReadPdfText;

// Marks code, width and length together; PaperOf takes the size only with positive sides. The
// casts hold up to 32767 tenths, a little over 3.2 metres.
DEVMODEW CustomPaper(int widthTenthMm, int lengthTenthMm) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  mode.dmPaperSize = DMPAPER_USER;
  mode.dmPaperWidth = static_cast<short>(widthTenthMm);
  mode.dmPaperLength = static_cast<short>(lengthTenthMm);
  return mode;
}

// Only the code is marked, so the zero width and length do not count and the size comes from the
// paper table.
DEVMODEW PaperCode(int code) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_PAPERSIZE;
  mode.dmPaperSize = static_cast<short>(code);
  return mode;
}

// Draws `pages` pages, each with its number beside the text.
void DrawPages(HDC dc, const std::wstring& text, int pages) {
  // A negative height sets the character height without internal leading: 60 pixels, a fifth of an
  // inch at 300 dpi.
  HFONT font = CreateFontW(-60, 0, 0, 0, 400, 0, 0, 0, 134, 0, 0, 0, 0, L"宋体");
  HGDIOBJ previous = SelectObject(dc, font);
  for (int page = 1; page <= pages; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    // The page number lets the caller find each page's own text in the finished PDF.
    const std::wstring line = text + L" p" + std::to_wstring(page);
    EXPECT_TRUE(TextOutW(dc, 30, 30, line.c_str(), static_cast<int>(line.size())));
    ASSERT_GT(EndPage(dc), 0);
  }
  SelectObject(dc, previous);
  DeleteObject(font);
}

// Runs each test against the private CUPS with TMPDIR pointing to the test's own folder, so that
// leftover PDFs can be counted and the caller's environment comes back afterwards.
class PrinterDc : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::UsePrivateCups());
    queues_ = pelk::testing::PrivateCupsQueues();
    ASSERT_EQ(queues_.size(), 2u);
    // The DCs' temporary PDFs go where the test can see them.
    const char* tmp = std::getenv("TMPDIR");
    savedTmp_ = tmp ? tmp : "";
    hadTmp_ = tmp != nullptr;
    // MakeTempPdf reads TMPDIR for each DC, so setting it here is early enough.
    setenv("TMPDIR", temp_.NativePath().c_str(), 1);
  }
  void TearDown() override {
    // An unset variable is not the same as an empty one, so it is removed and not set to "".
    if (hadTmp_)
      setenv("TMPDIR", savedTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  std::wstring Queue(size_t i) const { return win::FromUtf8(queues_[i]); }
  // The prefix is the one MakeTempPdf puts before its random part; the two must change together.
  std::vector<std::string> TempPdfs() const {
    return pelk::testing::ListFiles(temp_.NativePath(), "pelk-print-");
  }

  pelk::testing::TempProgramFolder temp_;
  std::vector<std::string> queues_;
  std::string savedTmp_;
  bool hadTmp_ = false;
};

// Takes each row through the whole path: create the DC, check its measures, start, draw, end, then
// read the PDF that reached the printer and the job's attributes.
TEST_F(PrinterDc, DocumentsBecomeJobsOnTheirPaper) {
  DEVMODEW landscape = PaperCode(DMPAPER_A4);
  landscape.dmFields |= DM_ORIENTATION;
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  DEVMODEW quality = CustomPaper(580, 1000);
  quality.dmFields |= DM_PRINTQUALITY;
  quality.dmPrintQuality = 203;
  DEVMODEW named = PaperCode(DMPAPER_A5);  // the printer named only in the device mode
  const std::wstring second = Queue(1);
  // Unit by unit is enough for names without characters beyond 0xFFFF; the zeroed device mode
  // supplies the terminator as long as the name is under 32 units.
  for (size_t i = 0; i < second.size(); ++i) named.dmDeviceName[i] = static_cast<WORD>(second[i]);

  struct Case {
    const char* what;
    std::wstring device;
    const DEVMODEW* mode;
    int pages;
    // Pixels are millimetres * dpi / 25.4, rounded: 80 mm at 300 dpi is 944.9, so 945; 58 mm at
    // 203 dpi is 463.5, so 464.
    int dpi, horzRes, vertRes;
    int horzSize;  // whole millimetres of HORZRES: 2480 pixels are 209.97 mm
    double widthMm, heightMm;
    const char* media;
  };
  const DEVMODEW custom = CustomPaper(800, 2000);
  const DEVMODEW tall = CustomPaper(800, 5000);
  const DEVMODEW a4 = PaperCode(DMPAPER_A4);
  const DEVMODEW unknownCode = PaperCode(4711);
  const Case cases[] = {
      {"custom 80 x 200 mm", Queue(0), &custom, 2, 300, 945, 2362, 80, 80, 200, "custom_80x200mm"},
      {"500 mm pages", Queue(1), &tall, 1, 300, 945, 5906, 80, 80, 500, "custom_80x500mm"},
      {"A4", Queue(0), &a4, 1, 300, 2480, 3508, 209, 210, 297, "iso_a4_210x297mm"},
      {"A4 turned", Queue(0), &landscape, 1, 300, 3508, 2480, 297, 297, 210, "iso_a4_210x297mm"},
      {"the device mode's resolution", Queue(0), &quality, 1, 203, 464, 799, 58, 58, 100, "custom_58x100mm"},
      {"no device mode: the queue's", Queue(0), nullptr, 1, 300, 2480, 3508, 209, 210, 297,
       "iso_a4_210x297mm"},
      {"an unknown paper code", Queue(0), &unknownCode, 1, 300, 2480, 3508, 209, 210, 297,
       "iso_a4_210x297mm"},
      {"named in the device mode", L"", &named, 1, 300, 1748, 2480, 147, 148, 210, "iso_a5_148x210mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HDC dc = CreateDCW(L"WINSPOOL", c.device.c_str(), nullptr, c.mode);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpi);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzRes);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertRes);
    // The physical page equals the printable one; no margins are taken off.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.horzRes);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.vertRes);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), c.horzSize);

    // Read before the job starts: it numbers the files at the test printer, whereas job is the id
    // on the server. Cancelled jobs use up an id but no file, so the two can differ.
    const int next = pelk::testing::LastCupsJobNumber() + 1;
    DOCINFOW info{sizeof(DOCINFOW), L"账单 10023", nullptr, nullptr, 0};
    const int job = StartDoc(dc, &info);
    ASSERT_GT(job, 0);
    DrawPages(dc, L"Order 10023", c.pages);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));
    // Holds because DocumentEnded removes the PDF once it has been sent; DeleteDC finds nothing
    // left to do.
    EXPECT_TRUE(TempPdfs().empty()) << "the temporary PDF goes with the job";

    const std::string file = pelk::testing::WaitForCupsJobFile(next);
    ASSERT_FALSE(file.empty()) << "job " << next << " did not reach the printer";
    const auto pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), static_cast<size_t>(c.pages));
    for (const auto& page : pages) {
      EXPECT_NEAR(page.widthMm, c.widthMm, 0.2);
      EXPECT_NEAR(page.heightMm, c.heightMm, 0.2);
    }
    const std::string text = ReadPdfText(file);
    for (int page = 1; page <= c.pages; ++page)
      EXPECT_NE(text.find("Order 10023 p" + std::to_string(page)), std::string::npos) << text;
    // The row without a device was sent through dmDeviceName, which holds the second queue.
    const std::string queue = c.device.empty() ? queues_[1] : win::ToUtf8(c.device);
    // For the turned A4 the media is still the portrait name; only the PDF page is 297 x 210.
    EXPECT_EQ(CupsJobAttribute(queue, job, "media"), c.media);
    EXPECT_EQ(CupsJobAttribute(queue, job, "job-name"), "账单 10023");
  }
}

TEST_F(PrinterDc, OutOfOrderCallsAndUnknownPrintersFail) {
  // Clears the last error so that an older code cannot satisfy the check below.
  SetLastError(0);
  EXPECT_EQ(CreateDCW(nullptr, L"no-such-queue", nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  EXPECT_EQ(CreateDCW(nullptr, nullptr, nullptr, nullptr), nullptr);

  const DEVMODEW a4 = PaperCode(DMPAPER_A4);
  HDC dc = CreateDCW(nullptr, Queue(0).c_str(), nullptr, &a4);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "no page before StartDoc";
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  // The refused calls leave the document in kIdle, so StartDoc below still succeeds.
  EXPECT_EQ(AbortDoc(dc), SP_ERROR);
  const int next = pelk::testing::LastCupsJobNumber() + 1;
  ASSERT_GT(StartDoc(dc, nullptr), 0);
  EXPECT_EQ(StartDoc(dc, nullptr), SP_ERROR) << "one document per DC";
  DrawPages(dc, L"once", 1);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_FALSE(pelk::testing::WaitForCupsJobFile(next).empty());
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_TRUE(DeleteDC(dc));

  // A memory DC carries no PrinterDocument, so DocumentOf gives null.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(StartDoc(other, nullptr), SP_ERROR) << "not a printer DC";
  EXPECT_EQ(AbortDoc(other), SP_ERROR);
  DeleteDC(other);
}

TEST_F(PrinterDc, AbortedOrDroppedDocumentsPrintNothing) {
  const DEVMODEW custom = CustomPaper(800, 2000);
  const int before = pelk::testing::LastCupsJobNumber();

  HDC aborted = CreateDCW(nullptr, Queue(0).c_str(), nullptr, &custom);
  ASSERT_NE(aborted, nullptr);
  const int abortedJob = StartDoc(aborted, nullptr);
  ASSERT_GT(abortedJob, 0);
  DrawPages(aborted, L"aborted", 1);
  EXPECT_GT(AbortDoc(aborted), 0);
  EXPECT_TRUE(TempPdfs().empty());
  EXPECT_EQ(EndDoc(aborted), SP_ERROR);
  EXPECT_TRUE(DeleteDC(aborted));

  // On the second queue, so that each queue's job list can be checked for one of the two
  // documents.
  HDC dropped = CreateDCW(nullptr, Queue(1).c_str(), nullptr, &custom);
  ASSERT_NE(dropped, nullptr);
  const int droppedJob = StartDoc(dropped, nullptr);
  ASSERT_GT(droppedJob, 0);
  DrawPages(dropped, L"dropped", 1);
  // Exactly one: the aborted document's file is gone, this one's is still in use.
  EXPECT_EQ(TempPdfs().size(), 1u);
  // Deleting the DC destroys its PrinterDocument, whose destructor cancels the job and removes the
  // file.
  EXPECT_TRUE(DeleteDC(dropped)) << "deleted with its document open";
  EXPECT_TRUE(TempPdfs().empty());

  EXPECT_EQ(CupsJobAttribute(queues_[0], abortedJob, "job-state"), "canceled");
  const auto jobs = pelk::testing::CupsQueueJobs(queues_[1]);
  ASSERT_FALSE(jobs.empty());
  EXPECT_EQ(jobs.back().id, droppedJob);
  EXPECT_EQ(jobs.back().state, "canceled");
  EXPECT_EQ(jobs.back().media, "custom_80x200mm");
  // Both jobs got an id on the server, yet the printer's own count has not moved.
  EXPECT_EQ(pelk::testing::LastCupsJobNumber(), before) << "nothing reached the printer";
}

TEST_F(PrinterDc, InformationContextsMeasureOnly) {
  const DEVMODEW custom = CustomPaper(800, 2000);
  HDC ic = CreateICW(nullptr, Queue(0).c_str(), nullptr, &custom);
  ASSERT_NE(ic, nullptr);
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 945);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 300);
  // Refused for the missing PDF path; the state is still kIdle.
  EXPECT_EQ(StartDoc(ic, nullptr), SP_ERROR);
  EXPECT_TRUE(TempPdfs().empty());
  EXPECT_TRUE(DeleteDC(ic));
}

TEST_F(PrinterDc, OutputFileTakesThePdfInPlaceOfTheQueue) {
  const DEVMODEW custom = CustomPaper(800, 2000);
  const int before = pelk::testing::LastCupsJobNumber();
  HDC dc = CreateDCW(nullptr, Queue(0).c_str(), nullptr, &custom);
  ASSERT_NE(dc, nullptr);
  const std::wstring output = temp_.Path(L"bill.pdf");
  // A non-empty lpszOutput makes EndDoc copy the PDF there, and StartDoc then returns 1 and not a
  // job id.
  DOCINFOW info{sizeof(DOCINFOW), L"bill", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  DrawPages(dc, L"to a file", 2);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(ReadPdfPages(temp_.NativePath("bill.pdf")).size(), 2u);
  EXPECT_TRUE(TempPdfs().empty());
  EXPECT_EQ(pelk::testing::LastCupsJobNumber(), before);
}

}  // namespace
