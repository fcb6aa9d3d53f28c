// The printer program end to end: the print manager writes print files on the
// printing fixture's shop and starts the real PelkPrinter, which reads the same
// database, lays the document out and prints it through the private CUPS of
// tools/test-services. Each job is read back from the test printer's job files.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/order_columns.h"
#include "data/records/order_product.h"
#include "data/runtime_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/device_units.h"
#include "platform/afx/collections.h"
#include "platform/print/printer_dc.h"
#include "platform/win/codepage.h"
#include "printing/print_manager.h"
#include "printing/print_order_list.h"
#include "printing/print_pay_summary.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_layout.h"
#include "printing/printer/printer_setup.h"
#include "printing/tests/print_fixture.h"
#include "printing/tests/print_test_support.h"
#include "testing/cups_jobs.h"
#include "testing/file_helpers.h"
#include "testing/run_tool.h"
#include "testing/wait.h"
#include "testing/xvfb/program_xvfb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using pelk::printtest::PrintFixture;
using pelk::testing::ListFiles;
using pelk::testing::ReadFile;
using pelk::testing::WaitUntil;

// Bound of every wait for the print server or the printer program: generous,
// since a loaded machine may take minutes over a long job, and only a failing
// test waits it out.
constexpr int kWaitMs = 300000;

// One run of a program: its exit code and standard error.
struct ProgramRun {
  int code = -1;
  std::string err;
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& errFile, char** env = environ) {
  ProgramRun run;
  run.code = pelk::testing::RunProgram(program, args, errFile, env);
  run.err = ReadFile(errFile);
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A job the test printer kept: "<n>-<title>.pdf" in the job folder.
struct Job {
  int number = 0;
  std::string path;
  std::string title;
  std::vector<pelk::testing::PdfPage> pages;
  std::string text;
};

Job ReadJob(int number) {
  Job job;
  job.number = number;
  const std::string path = pelk::testing::WaitForCupsJobFile(number, kWaitMs);
  if (path.empty()) return job;
  job.path = path;
  std::string name = fs::path(path).filename().string();
  const std::string prefix = std::to_string(number) + "-";
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  if (name.ends_with(".pdf")) name.resize(name.size() - 4);
  job.title = name;
  job.pages = pelk::testing::ReadPdfPages(path);
  job.text = pelk::testing::ReadPdfText(path);
  return job;
}

// A job title as the test printer puts it into a file name: letters in lower
// case, digits and '-' kept, everything else '_'.
std::string FileTitle(const std::string& title) {
  std::string name = title;
  for (char& ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    ch = std::isalnum(c) ? static_cast<char>(std::tolower(c)) : ch == '-' ? ch : '_';
  }
  return name;
}

// Where cupsd took a job of that title: its queue (empty when none) and media.
struct QueuedJob {
  std::string queue;
  std::string media;
};

QueuedJob FindQueuedJob(const std::vector<std::string>& queues, const std::string& title) {
  for (const std::string& queue : queues)
    for (const pelk::testing::CupsJobInfo& job : pelk::testing::CupsQueueJobs(queue))
      if (FileTitle(job.name) == title) return {queue, job.media};
  return {};
}

class PrinterThroughCups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::UsePrivateCups());
    queues_ = pelk::testing::PrivateCupsQueues();
    ASSERT_EQ(2u, queues_.size());
    // The fonts every drawing test measures with; the printer program inherits them.
    print_test::UseTestFonts();
    ASSERT_EQ(0u, db_.Open(win::FromUtf8(queues_[0]), win::FromUtf8(queues_[1])));
    const std::string program = db_.Folder().NativePath("PelkPrinter");
    fs::copy_file(PELK_PRINTER_PATH, program, fs::copy_options::overwrite_existing);
    files_ = std::make_unique<CFileManager>();
    ASSERT_EQ(0u, files_->Initialize());
    runtime_ = std::make_unique<CRuntimeManager>();
    ASSERT_EQ(0u, db_.UseRuntime(*runtime_));
    manager_ = std::make_unique<CPrintManager>();
    ASSERT_EQ(0u, manager_->Initialize());
    jobsBefore_ = pelk::testing::LastCupsJobNumber();
  }

  void TearDown() override {
    if (manager_) manager_->Cleanup();
    manager_.reset();
    runtime_.reset();
    if (files_) files_->Cleanup();
    files_.reset();
  }

  std::string TempFolder() const { return db_.Folder().NativePath("temp"); }
  std::vector<std::string> PrintFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : ListFiles(TempFolder()))
      if (name.ends_with(".pelkprint")) names.push_back(name);
    return names;
  }
  // The program's log, written in the ANSI code page, as UTF-8.
  std::string Log() const {
    return win::ToUtf8(win::FromAnsi(ReadFile(db_.Folder().NativePath("PelkPrinter.log"))));
  }

  // The jobs printed since the test began, waited for; each printer program
  // has also removed its print file.
  std::vector<Job> WaitJobs(int count) {
    EXPECT_TRUE(WaitUntil([&] { return pelk::testing::LastCupsJobNumber() >= jobsBefore_ + count; }, kWaitMs))
        << "jobs: " << pelk::testing::LastCupsJobNumber() - jobsBefore_ << "\n"
        << Log();
    EXPECT_TRUE(WaitUntil([&] { return PrintFiles().empty(); }, kWaitMs)) << "print files left";
    std::vector<Job> jobs;
    for (int n = jobsBefore_ + 1; n <= pelk::testing::LastCupsJobNumber(); ++n) jobs.push_back(ReadJob(n));
    return jobs;
  }
  int JobsSince() const { return pelk::testing::LastCupsJobNumber() - jobsBefore_; }

  void ReloadCashier() { ASSERT_EQ(0u, runtime_->SetCashierId(db_.cashierId)); }

  // A payment summary of the fixture's day written by hand, for runs of the
  // program with switches of the test's choosing.
  std::string WriteSummaryFile(LPCTSTR printer, int heightMM = 200) {
    std::unique_ptr<CPrintPaymentSummary> summary = Summary(printer, heightMM);
    const std::string path = db_.Folder().NativePath("summary.pelkprint");
    EXPECT_EQ(0u, summary->SaveFile(win::FromUtf8(path).c_str()));
    return path;
  }
  static std::unique_ptr<CPrintPaymentSummary> Summary(LPCTSTR printer, int heightMM) {
    auto summary = std::make_unique<CPrintPaymentSummary>();
    summary->SetBusinessAccount(PrintFixture::kBusinessAccount);
    summary->SetSummaryDate(PrintFixture::SummaryDayStart(), PrintFixture::SummaryDayStart() + 86399);
    summary->SetTemplate(gszPrintPaySummaryDefaultTemplate);
    summary->SetCustomPageSize(CSize(80, heightMM));
    summary->SetPrinter(printer);
    return summary;
  }
  // The page height in mm that makes the summary three pages on the screen; 0 when none does.
  int ThreePageHeightMM() {
    auto pages = [&](int heightMM) {
      CPelkPrinterDoc doc;
      doc.SetPrintObject(Summary(L"", heightMM));
      CPrinterLayout layout(&doc);
      layout.SetPage(L"", 9, TRUE, 80, heightMM);
      CDC screen;
      screen.CreateCompatibleDC(nullptr);
      layout.OnInitialUpdate(&screen);
      return std::pair<int, int>(layout.GetPageCount(), layout.GetDocSize().cy);
    };
    const int docMM = static_cast<int>(pages(500).second * 25.4 / 96);
    for (int heightMM = docMM * 2 / 5; heightMM > docMM / 4; --heightMM)
      if (pages(heightMM).first == 3) return heightMM;
    return 0;
  }
  ProgramRun Run(const std::vector<std::string>& args, char** env = environ) {
    return RunProgram(db_.Folder().NativePath("PelkPrinter"), args, db_.Folder().NativePath("stderr.txt"),
                      env);
  }

  PrintFixture db_;
  std::vector<std::string> queues_;
  std::unique_ptr<CFileManager> files_;
  std::unique_ptr<CRuntimeManager> runtime_;
  std::unique_ptr<CPrintManager> manager_;
  int jobsBefore_ = 0;
};

// Every page of the job is widthMM x heightMM.
void ExpectPagesOf(const Job& job, int widthMM, int heightMM) {
  ASSERT_FALSE(job.pages.empty());
  for (const pelk::testing::PdfPage& page : job.pages) {
    EXPECT_NEAR(widthMM, page.widthMm, 0.5);
    EXPECT_NEAR(heightMM, page.heightMm, 0.5);
  }
}

// The long order's bill outgrows one 80 x 200 mm page: one job of two such
// pages, the strip of each page in turn, on the template's paper.
TEST_F(PrinterThroughCups, BillOnCustomPaperPrintsEveryPage) {
  ASSERT_EQ(0u, manager_->PrintBill(db_.longOrderId, nullptr));
  const auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  const auto& job = jobs[0];
  EXPECT_EQ(2u, job.pages.size());
  ExpectPagesOf(job, 80, 200);
  // Page n shows the document from n - 1 page heights down. Every page's
  // content holds the whole drawing; only what lies on the page counts.
  const auto words = print_test::ReadPdfWords(job.path);
  const double pageHeight = 200 * 96 / 25.4;
  auto shownOn = [&](const std::string& text) {
    std::set<int> pages;
    for (const print_test::PdfWord& word : words)
      if (word.text == text && word.top >= 0 && word.bottom <= pageHeight) pages.insert(word.page);
    return pages;
  };
  EXPECT_EQ(std::set<int>{1}, shownOn("P20261201003")) << job.text;
  EXPECT_EQ(std::set<int>{1}, shownOn("菜品01")) << job.text;
  EXPECT_EQ(std::set<int>{2}, shownOn("菜品20")) << job.text;
  EXPECT_EQ(std::set<int>{2}, shownOn("总价：")) << job.text;
  EXPECT_EQ(std::set<int>{2}, shownOn("谢谢惠顾！")) << job.text;
  const QueuedJob queued = FindQueuedJob(queues_, job.title);
  EXPECT_EQ(queues_[0], queued.queue) << job.title;
  EXPECT_EQ("custom_80x200mm", queued.media);
}

// Cells narrower than their text break it only between words or CJK
// characters: the weighed line's "1.50斤" in its 5 mm count cell keeps its
// number whole (the unit may go to the next line), and the fees in their
// 10 mm cells stay whole.
TEST_F(PrinterThroughCups, ReceiptCellsKeepNumbersWhole) {
  ASSERT_EQ(0u, manager_->PrintBill(db_.orderId, nullptr));
  const auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  const auto words = print_test::ReadPdfWords(jobs[0].path);
  const print_test::PdfWord* whole = print_test::FindWord(words, "1.50斤");
  const print_test::PdfWord* number = print_test::FindWord(words, "1.50");
  const print_test::PdfWord* unit = print_test::FindWord(words, "斤");
  if (whole == nullptr) {
    ASSERT_NE(nullptr, number) << jobs[0].text;
    ASSERT_NE(nullptr, unit) << jobs[0].text;
    EXPECT_GE(unit->top, number->bottom - 1) << "the unit is on the next line";
    EXPECT_NEAR(unit->left, number->left, 1);
  }
  for (const char* piece : {"1.5", "0斤", "50.0", "30.0", "10.0", "0"})
    EXPECT_EQ(nullptr, print_test::FindWord(words, piece)) << piece << "\n" << jobs[0].text;
  for (const char* fee : {"50.00", "30.00", "10.00"})
    EXPECT_NE(nullptr, print_test::FindWord(words, fee)) << fee << "\n" << jobs[0].text;
}

// Every figure at its largest (money 999999.99, quantity 9999.99 with a
// two-character unit, 16-digit order and card numbers) stands whole on one
// line, on the built-in bill on the 80 mm roll at 10 pt and on the printed
// order list: each is one word of the printed text, never cut at a cell's edge.
TEST_F(PrinterThroughCups, LargestFiguresStandWholeOnBillAndList) {
  const std::wstring order = std::to_wstring(db_.orderId);
  const std::wstring updates[] = {
      L"UPDATE pelkOrder SET oNumber='9999999999999999', oCustomerNumber='8888888888888888', "
      L"oPrice=99999999, oProductPrice=99999999, oPaidAmount=99999999 WHERE id=" +
          order,
      // 酒水 (可乐 and 黄酒) and 其他 (花生 and the set meal) each come to 999999.99.
      L"UPDATE pelkOrderProduct SET opCount=1, opPrice=99998499 WHERE id=" + std::to_wstring(db_.colaLine),
      L"UPDATE pelkOrderProduct SET opWeights=999999, opWeightUnit='公斤', opProductPrice=99999999, "
      L"opOtherFee=0, opPrice=99997899 WHERE id=" +
          std::to_wstring(db_.peanutLine),
      L"UPDATE pelkPayment SET pMethod='CUSTOMERPAY', pTotalFee=99999999, pCardNum='7777777777777777' "
      L"WHERE pMethod='CASH' AND pOrderId=" +
          order,
  };
  for (const std::wstring& update : updates)
    ASSERT_EQ(0u, db_.Data().ExecSQL(update.c_str())) << win::ToUtf8(update);

  ASSERT_EQ(0u, manager_->PrintBill(db_.orderId, nullptr));
  auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  auto words = print_test::ReadPdfWords(jobs[0].path);
  for (const char* figure : {"9999999999999999", "7777777777777777", "999999.99", "999984.99", "999978.99",
                             "9999.99公斤", "会员卡"})
    EXPECT_NE(nullptr, print_test::FindWord(words, figure)) << figure << "\n" << jobs[0].text;

  CPrintOrderList list;
  COrder filter;
  filter.id = db_.orderId;
  filter.m_ullWhere = OrderCol::id;
  list.SetFilter(filter);
  list.SetColumnShows(L"1,0,0,1,0,0,0,0,0,0,1,1,1,0,0,0");  // id, number, card, price, paid
  list.LoadColumnInfo();
  list.SetStandardPageSize(DMPAPER_A4);
  list.SetPrinter(win::FromUtf8(queues_[0]).c_str());
  const std::string file = db_.Folder().NativePath("orders.pelkprint");
  ASSERT_EQ(0u, list.SaveFile(win::FromUtf8(file).c_str()));
  const ProgramRun run = Run({file, "-q", "-o"});
  ASSERT_EQ(0, run.code) << run.err << Log();
  jobs = WaitJobs(2);
  ASSERT_EQ(2u, jobs.size());
  words = print_test::ReadPdfWords(jobs[1].path);
  for (const char* figure : {"订单号", "9999999999999999", "8888888888888888", "999999.99"})
    EXPECT_NE(nullptr, print_test::FindWord(words, figure)) << figure << "\n" << jobs[1].text;

  list.SetColumnShows(L"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");  // the table is shared: every column back
  list.LoadColumnInfo();
}

// Height 0 prints on 500 mm pages; a standard paper on its own size.
TEST_F(PrinterThroughCups, TemplatePaperSizes) {
  struct Case {
    UINT PrintFixture::*templateId;
    int widthMM, heightMM;
  } cases[] = {{&PrintFixture::billTallTemplate, 80, 500}, {&PrintFixture::billA4Template, 210, 297}};
  int printed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.widthMM << " x " << c.heightMM);
    ASSERT_EQ(0u, db_.SetBillTemplate(db_.*c.templateId));
    ReloadCashier();
    ASSERT_EQ(0u, manager_->PrintBill(db_.orderId, nullptr));
    const auto jobs = WaitJobs(++printed);
    ASSERT_EQ(static_cast<size_t>(printed), jobs.size());
    EXPECT_EQ(1u, jobs.back().pages.size());
    ExpectPagesOf(jobs.back(), c.widthMM, c.heightMM);
    EXPECT_TRUE(Has(jobs.back().text, "P20261201001")) << jobs.back().text;
  }
}

TEST_F(PrinterThroughCups, RechargeBillAndPaymentSummary) {
  ASSERT_EQ(0u, manager_->PrintRechargeBill(db_.rechargeOrderId, nullptr));
  auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  EXPECT_TRUE(Has(jobs[0].text, "P20261201004")) << jobs[0].text;

  ASSERT_EQ(0u, manager_->PrintPaySummary(PrintFixture::SummaryDayStart(),
                                          PrintFixture::SummaryDayStart() + 86399, nullptr));
  jobs = WaitJobs(2);
  ASSERT_EQ(2u, jobs.size());
  EXPECT_TRUE(Has(jobs[1].text, "1234.56元")) << jobs[1].text;
  EXPECT_TRUE(Has(jobs[1].text, "共3笔")) << jobs[1].text;
}

// A list of 10,000 orders through the printer program: as many A4 pages as
// the list's height drawn at the printer's resolution fills, the header on
// the first, each order once, the last one on the last page.
TEST_F(PrinterThroughCups, LongOrderListPrintsEveryPage) {
  constexpr int kOrders = 10000;
  CString insert;
  insert.Format(
      L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
      L"INSERT INTO pelkOrder(oBusinessId, oNumber, oSubject, oStatus, oPrice, oCommitAt) "
      L"SELECT %u, printf('L%%05d', i), '可乐', 'NEW', i, '2026-12-01 04:00:00' FROM n",
      kOrders, db_.businessId);
  ASSERT_EQ(0u, db_.Data().ExecSQL(insert));

  CPrintOrderList list;
  COrder filter;
  filter.oBusinessId = db_.businessId;
  filter.m_ullWhere = OrderCol::oBusinessId;
  list.SetFilter(filter);
  list.SetOrderByColumn(3, TRUE);
  list.SetColumnShows(L"1,0,0,1,0,1,1,1");  // what fits across A4
  list.SetFontSize(10);
  list.SetRowSpace(1);
  list.SetStandardPageSize(DMPAPER_A4);
  list.SetPrinter(win::FromUtf8(queues_[0]).c_str());
  const std::string file = db_.Folder().NativePath("orders.pelkprint");
  ASSERT_EQ(0u, list.SaveFile(win::FromUtf8(file).c_str()));

  // The drawn height at the printer's own resolution, on its information context.
  CPrinterSetup setup;
  ASSERT_TRUE(PelkCustomPrinter(win::FromUtf8(queues_[0]).c_str(), PrinterPaper{}, setup));
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(setup.GetDevMode()));
  HDC ic = CreateICW(setup.GetDriverName(), setup.GetDeviceName(), setup.GetPortName(), mode);
  GlobalUnlock(setup.GetDevMode());
  ASSERT_NE(nullptr, ic);
  int expectedPages = 0;
  {
    std::unique_ptr<CPrintObject> loaded(manager_->LoadFile(win::FromUtf8(file).c_str()));
    ASSERT_NE(nullptr, loaded);
    CDC dc;
    ASSERT_TRUE(dc.Attach(ic));
    const int pageHeight = PELKMMToPixelY(ic, 297.0f);
    CSize size(0, 0);
    loaded->OnDraw(nullptr, &dc, CRect(0, 0, PELKMMToPixelX(ic, 210.0f), pageHeight), size);
    expectedPages = static_cast<int>((size.cy + pageHeight - 1) / pageHeight);
    dc.Detach();
  }
  DeleteDC(ic);
  ASSERT_GT(expectedPages, 100);

  const ProgramRun run = Run({file, "-q", "-o"});
  ASSERT_EQ(0, run.code) << run.err << Log();
  const auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  EXPECT_EQ(static_cast<size_t>(expectedPages), jobs[0].pages.size());
  ExpectPagesOf(jobs[0], 210, 297);

  const auto words = print_test::ReadPdfWords(jobs[0].path);
  std::map<std::string, std::set<int>> pages;
  for (const print_test::PdfWord& word : words)
    if (word.text == "订单号" || word.text.starts_with("L")) pages[word.text].insert(word.page);
  EXPECT_EQ(std::set<int>{1}, pages["订单号"]);
  EXPECT_EQ(std::set<int>{1}, pages["L00001"]);
  EXPECT_EQ(std::set<int>{expectedPages}, pages["L10000"]);
  size_t numbers = 0;
  for (const auto& [text, on] : pages) numbers += text.starts_with("L") && on.size() == 1 ? 1 : 0;
  EXPECT_EQ(static_cast<size_t>(kOrders), numbers);

  list.SetColumnShows(L"1,1,1,1,1,1,1,1");  // the table is shared: every column back
  list.LoadColumnInfo();
}

// Each kitchen queue gets one ticket holding only its category's lines; the
// wine, in both categories, is on both.
TEST_F(PrinterThroughCups, KitchenQueuesGetTheirOwnLines) {
  struct Run {
    const char* name;
    std::function<DWORD()> print;
  } runs[] = {
      {"unsent lines of the order",
       [&] { return manager_->PrintKetchenBill(db_.orderId, 1, L"快", nullptr); }},
      {"named lines",
       [&] {
         CUIntArray ids;
         for (UINT id : {db_.kungPaoLine, db_.colaLine, db_.wineLine, 0u}) ids.Add(id);
         return manager_->PrintKetchenBill(db_.orderId, ids, nullptr, L"快", nullptr);
       }},
  };
  int printed = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    ASSERT_EQ(0u, run.print());
    printed += 2;
    const auto jobs = WaitJobs(printed);
    ASSERT_EQ(static_cast<size_t>(printed), jobs.size());
    for (size_t i = jobs.size() - 2; i < jobs.size(); ++i) {
      const Job& job = jobs[i];
      const std::string queue = FindQueuedJob(queues_, job.title).queue;
      SCOPED_TRACE(queue);
      ExpectPagesOf(job, 80, 200);
      EXPECT_TRUE(Has(job.text, "黄酒")) << job.text;
      EXPECT_TRUE(Has(job.text, "快")) << job.text;  // the remark
      if (queue == queues_[0]) {
        EXPECT_TRUE(Has(job.text, "宫保鸡丁")) << job.text;
        EXPECT_FALSE(Has(job.text, "可乐")) << job.text;
      } else {
        EXPECT_EQ(queues_[1], queue);
        EXPECT_TRUE(Has(job.text, "可乐")) << job.text;
        EXPECT_FALSE(Has(job.text, "宫保鸡丁")) << job.text;
      }
    }
  }
}

// A kitchen bill that cannot print on its own queue (one the print server does
// not know, or one that takes no jobs) prints nowhere else: the program fails,
// the cashier is told the order and the printer, and the hot kitchen's lines
// stay unsent while the bar's ticket prints.
TEST_F(PrinterThroughCups, KitchenBillThatCannotPrintIsToldAndLeftUnsent) {
  const char* printerUri = std::getenv("PELK_CUPS_PRINTER_URI");
  ASSERT_NE(nullptr, printerUri);
  const std::string closed = "pelk-closed-" + std::to_string(getpid());
  // A queue as the services make theirs, left refusing jobs.
  int status = -1;
  pelk::testing::RunTool({"lpadmin", "-p", closed, "-m", "raw", "-v",
                          "pelkipp" + std::string(printerUri).substr(3) + "?waitjob=false"},
                         &status);
  ASSERT_EQ(0, status);
  struct Case {
    const char* name;
    std::string queue;
    std::wstring reason;
  } cases[] = {
      {"unknown queue", "no-such-queue", L"打印机不存在"},
      {"queue taking no jobs", closed, L"打印机拒绝打印"},
  };
  auto sent = [&](UINT line) {
    COrderProduct row;
    row.id = line;
    row.m_ullMask = OrderProductCol::kAll;
    row.m_ullWhere = OrderProductCol::id;
    EXPECT_EQ(0u, db_.Data().GetOrderProduct(row));
    return row.opIsStockout;
  };
  int printed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(0u, db_.Data().ExecSQL(L"UPDATE pelkOrderProduct SET opIsStockout=0"));
    const std::string device =
        "UPDATE pelkPrinter SET pDeviceName='" + c.queue + "' WHERE id=" + std::to_string(db_.hotPrinter);
    ASSERT_EQ(0u, db_.Data().ExecSQL(win::FromUtf8(device).c_str()));
    manager_->DeletePrinters();
    pelk::printtest::FloatMessages messages;
    EXPECT_EQ(static_cast<DWORD>(RESULT_OPERATION_FAILED),
              manager_->PrintKetchenBill(db_.orderId, 1, nullptr, nullptr))
        << Log();
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(L"送厨失败：订单P20261201001，打印机" + win::FromUtf8(c.queue) + L"，" + c.reason,
              messages.shown[0].text);
    const auto jobs = WaitJobs(++printed);
    ASSERT_EQ(static_cast<size_t>(printed), jobs.size());
    EXPECT_EQ(queues_[1], FindQueuedJob(queues_, jobs.back().title).queue);
    EXPECT_TRUE(Has(jobs.back().text, "可乐")) << jobs.back().text;
    EXPECT_FALSE(Has(jobs.back().text, "宫保鸡丁")) << jobs.back().text;
    EXPECT_EQ(0, sent(db_.kungPaoLine));
    EXPECT_EQ(1, sent(db_.colaLine));
  }
  pelk::testing::RunTool({"lpadmin", "-x", closed}, &status);
  EXPECT_EQ(0, status);
}

// Switches by hand, in either case and with either lead: "-o" alone shows the
// file (on the layer's headless screen here) and quits without printing; a
// file that does not load prints nothing; "/Q" with "-O" prints the job and
// removes its file. Each failure ends the program with a non-zero code.
TEST_F(PrinterThroughCups, SwitchesDecideWhatRuns) {
  const std::string file = WriteSummaryFile(L"");
  ProgramRun run = Run({file, "-o"});
  EXPECT_EQ(0, run.code) << run.err;
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(0, JobsSince());

  run = Run({db_.Folder().NativePath("missing.pelkprint"), "-q", "-o"});
  EXPECT_NE(0, run.code);
  EXPECT_TRUE(Has(run.err, "打印数据载入失败！")) << run.err;
  EXPECT_TRUE(Has(Log(), "打印数据载入失败！"));
  EXPECT_EQ(0, JobsSince());

  run = Run({file, "/Q", "-O"});
  EXPECT_EQ(0, run.code) << run.err;
  const auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  EXPECT_TRUE(Has(jobs[0].text, "1234.56元")) << jobs[0].text;
}

// A printer CUPS does not know prints on the default destination; the file
// printed under "-o" is removed.
TEST_F(PrinterThroughCups, UnknownPrinterFallsBackToTheDefault) {
  const std::string file = WriteSummaryFile(L"no-such-queue");
  const ProgramRun run = Run({file, "-q", "-o"});
  EXPECT_EQ(0, run.code) << run.err;
  const auto jobs = WaitJobs(1);
  ASSERT_EQ(1u, jobs.size());
  EXPECT_EQ(queues_[0], FindQueuedJob(queues_, jobs[0].title).queue);
  EXPECT_FALSE(fs::exists(file));
}

// Without a print server there is no printer at all: nothing prints, the file
// stays, and the program says so and fails.
TEST_F(PrinterThroughCups, NoPrinterPrintsNothing) {
  const std::string file = WriteSummaryFile(L"");
  std::vector<std::string> vars;
  for (char** var = environ; *var; ++var)
    if (!std::string(*var).starts_with("CUPS_SERVER=")) vars.push_back(*var);
  vars.push_back("CUPS_SERVER=127.0.0.1:1");  // nothing listens there
  std::vector<char*> env;
  for (std::string& var : vars) env.push_back(var.data());
  env.push_back(nullptr);

  const ProgramRun run = Run({file, "-q", "-o"}, env.data());
  EXPECT_NE(0, run.code);
  EXPECT_TRUE(Has(run.err, "no printer")) << run.err;
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(0, JobsSince());
}

// A manager that does not initialise ends the program before anything loads.
TEST_F(PrinterThroughCups, FailingManagerEndsTheProgram) {
  const std::string file = WriteSummaryFile(L"");
  ASSERT_TRUE(pelk::testing::WriteFile(db_.Folder().NativePath("pelkdesk.ini"), "[database]\nmodule=none\n"));
  const ProgramRun run = Run({file, "-q", "-o"});
  EXPECT_NE(0, run.code);
  EXPECT_TRUE(Has(Log(), "data manager initialize failed:ret=")) << Log();
  EXPECT_FALSE(Has(Log(), "print object tpye=")) << Log();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(0, JobsSince());
}

// A started program, stopped at the end of the test when it still runs.
class Spawned {
 public:
  Spawned(const std::string& program, const std::vector<std::string>& args, std::vector<std::string> vars) {
    std::vector<std::string> env = std::move(vars);
    for (char** var = environ; *var; ++var) env.emplace_back(*var);
    std::vector<char*> envp;
    for (std::string& var : env) envp.push_back(var.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Spawned() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Started() const { return pid_ > 0; }
  // Whether the program ended by itself (its exit code in *code).
  bool Ended(int* code) {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

 private:
  pid_t pid_ = -1;
};

int CountPixels(const pelk::testing::ScreenImage& image, uint32_t rgb) {
  int count = 0;
  for (uint32_t pixel : image.rgb) count += pixel == rgb ? 1 : 0;
  return count;
}

// The rows holding the colour, in bands of adjacent rows.
int RowBands(const pelk::testing::ScreenImage& image, uint32_t rgb) {
  int bands = 0;
  bool last = false;
  for (int y = 0; y < image.height; ++y) {
    bool row = false;
    for (int x = 0; x < image.width && !row; ++x) row = image.Pixel(x, y) == rgb;
    if (row && !last) ++bands;
    last = row;
  }
  return bands;
}

// Pixels of the menu colour in the width x 60 area at x, y.
int MenuBelow(const pelk::testing::ScreenImage& image, int x, int y, int width = 150) {
  const COLORREF c = GetSysColor(COLOR_MENU);
  const uint32_t rgb = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  int count = 0;
  for (int yy = y; yy < y + 60 && yy < image.height; ++yy)
    for (int xx = x; xx < x + width && xx < image.width; ++xx) count += image.Pixel(xx, yy) == rgb ? 1 : 0;
  return count;
}

int DifferingFrom(const pelk::testing::ScreenImage& a, const pelk::testing::ScreenImage& b) {
  int differ = 0;
  for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) differ += a.rgb[i] != b.rgb[i] ? 1 : 0;
  return differ;
}

// The built program on the private X server's desktop screen: a three-page
// file maximised as white pages on grey with two blue page lines, the preview
// opened from the tool bar and closed with Esc; then, as a person clicks, the
// File menu, a switch to the View menu, a one-page file opened through
// File, Open..., and the close box.
TEST_F(PrinterThroughCups, TheProgramOnAnXServer) {
  pelk::testing::XvfbServer* server = pelk::testing::ProgramXvfb();
  if (server == nullptr) GTEST_SKIP() << "Xvfb is not installed";
  const int heightMM = ThreePageHeightMM();
  ASSERT_GT(heightMM, 0);
  const std::string file = WriteSummaryFile(L"", heightMM);
  Spawned program(db_.Folder().NativePath("PelkPrinter"), {file}, {"PELK_SCREEN=sdl"});
  ASSERT_TRUE(program.Started());
  auto shows = [&](const std::function<bool(const pelk::testing::ScreenImage&)>& seen) {
    return WaitUntil([&] { return seen(server->Screenshot()); }, kWaitMs);
  };
  // Every page white, the first one and those the document grew into.
  const auto pagesShown = [](const pelk::testing::ScreenImage& shot) {
    return CountPixels(shot, 0xC0C0C0) > 20000 && RowBands(shot, 0x0000FF) == 2 &&
           CountPixels(shot, 0xFFFFFF) > 150000;
  };
  ASSERT_TRUE(shows(pagesShown)) << Log();
  server->Screenshot().SaveShot("printer-window-xvfb.png");

  // The tool bar's Print Preview (its place on this screen's maximised frame);
  // Esc closes the preview. The program is stopped with the test.
  pelk::testing::XTestInput& input = server->Input();
  input.Click(210, 61);
  ASSERT_TRUE(shows([&](const pelk::testing::ScreenImage& s) { return RowBands(s, 0x0000FF) == 0; }))
      << Log();
  server->Screenshot().SaveShot("printer-preview-xvfb.png");
  input.Key(0xff1b);
  ASSERT_TRUE(shows(pagesShown)) << Log();

  // File, Open... on the frame's menu bar, pressed and released as a person
  // clicks; the open-file dialog takes a one-page file's name and Enter.
  // Another file: the open document's own name would only bring it forward.
  const std::string onePage = db_.Folder().NativePath("onepage.pelkprint");
  fs::rename(WriteSummaryFile(L"", 500), onePage);
  const pelk::testing::ScreenImage before = server->Screenshot();
  input.Click(32, 33);
  ASSERT_TRUE(shows([&](const pelk::testing::ScreenImage& s) { return MenuBelow(s, 2, 45) > 1000; }))
      << Log();
  server->Screenshot().SaveShot("printer-file-menu-xvfb.png");
  // A click on View ends the File menu and opens the View menu; Esc closes it.
  input.Click(86, 33);
  const auto viewOnly = [](const pelk::testing::ScreenImage& s) {
    // The File menu gone: looked for left of where the View menu opens (its rows reach below y 140).
    return MenuBelow(s, 64, 45) > 1000 && MenuBelow(s, 2, 140, 55) < 500;
  };
  const bool viewShown = shows(viewOnly);
  server->Screenshot().SaveShot("printer-view-menu-xvfb.png");
  ASSERT_TRUE(viewShown) << Log();
  server->Screenshot().SaveShot("printer-view-menu-xvfb.png");
  input.Key(0xff1b);
  ASSERT_TRUE(shows([](const pelk::testing::ScreenImage& s) {
    return MenuBelow(s, 2, 45) < 500 && MenuBelow(s, 64, 45) < 500;
  })) << Log();
  input.Click(32, 33);
  ASSERT_TRUE(shows([&](const pelk::testing::ScreenImage& s) { return MenuBelow(s, 2, 45) > 1000; }))
      << Log();
  input.Click(45, 57);
  ASSERT_TRUE(shows([&](const pelk::testing::ScreenImage& s) {
    return MenuBelow(s, 2, 45) < 500 && DifferingFrom(s, before) > 20000;
  })) << Log();
  server->Screenshot().SaveShot("printer-open-dialog-xvfb.png");
  input.TypeText(onePage + "\n");
  // One page now: white on grey with no page line, the dialog gone.
  const bool opened = shows([](const pelk::testing::ScreenImage& s) {
    return RowBands(s, 0x0000FF) == 0 && CountPixels(s, 0xFFFFFF) > 150000 &&
           CountPixels(s, 0xC0C0C0) > 20000;
  });
  server->Screenshot().SaveShot("printer-opened-xvfb.png");
  ASSERT_TRUE(opened) << Log();

  // The close box ends the program.
  input.Click(1010, 13);
  int code = -1;
  ASSERT_TRUE(WaitUntil([&] { return program.Ended(&code); }, kWaitMs)) << Log();
  EXPECT_EQ(0, code);
  EXPECT_EQ(0, JobsSince());
}

}  // namespace
