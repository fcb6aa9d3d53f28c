// The print manager on the printing fixture's shop: bills, kitchen bills and
// the payment summary written into print files and handed to a recording
// stand-in printer program, refusals, kitchen lines marked sent, and print
// files read back through the registry.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/records/order_product.h"
#include "data/runtime_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/collections.h"
#include "platform/win/codepage.h"
#include "printing/print_handover.h"
#include "printing/print_kitchen_bill.h"
#include "printing/print_manager.h"
#include "printing/print_order_bill.h"
#include "printing/print_pay_summary.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"
#include "testing/file_helpers.h"
#include "testing/printer_record.h"

namespace {

namespace fs = std::filesystem;
using pelk::printtest::FloatMessages;
using pelk::printtest::PrintFixture;
using pelk::testing::ListFiles;
using pelk::testing::PrinterRun;
using pelk::testing::ReadPrinterRuns;
using pelk::testing::WaitPrinterRuns;
using pelk::testing::WriteFile;

// Line or printer ids as the manager takes them (CUIntArray cannot be copied).
struct Ids : CUIntArray {
  // Lets a call write Ids({a, b}) in place. The ids keep the given order, which matters because
  // the manager stops reading at the first 0.
  Ids(std::initializer_list<UINT> ids) : Ids(std::vector<UINT>(ids)) {}
  explicit Ids(const std::vector<UINT>& ids) {
    for (UINT id : ids) Add(id);
  }
};

// A set forgets order and repetition, so a line that is on a bill twice looks the same as one that
// is there once. The test of the doubly mapped product draws the bill for that reason.
std::set<UINT> IdSet(const CUIntArray& ids) {
  std::set<UINT> set;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) set.insert(ids[i]);
  return set;
}

// Runs a real print manager on a folder that holds the database, the printer program and the temp
// folder. Tests judge a call by what it leaves there: print files, recorded program runs and the
// sent marks in the order lines.
class PrintManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0u, db_.Open());
    InstallPrinter();
    // The file manager comes first because Initialize of the print manager already works in the
    // temp folder, sweeping old print files out of it. TearDown goes through the managers in the
    // reverse order.
    files_ = std::make_unique<CFileManager>();
    runtime_ = std::make_unique<CRuntimeManager>();
    ASSERT_EQ(0u, db_.UseRuntime(*runtime_));
    manager_ = std::make_unique<CPrintManager>();
    ASSERT_EQ(0u, manager_->Initialize());
    // Drops whatever the set-up left as last error, so a test that reads it sees only its own
    // calls.
    PELKSetLastError(0, L"");
  }

  void TearDown() override {
    // TearDown also runs when an assertion ended SetUp early, and then there may be no manager
    // yet.
    if (manager_) manager_->Cleanup();
    manager_.reset();
    runtime_.reset();
    files_.reset();
  }

  CPrintManager& Manager() { return *manager_; }
  std::string Folder() const { return db_.Folder().NativePath(); }
  std::string TempFolder() const { return db_.Folder().NativePath("temp"); }

  void InstallPrinter() {
    const std::string target = db_.Folder().NativePath("PelkPrinter");
    // Overwriting is allowed because a test may put a script in this place and later want the
    // recording program back.
    fs::copy_file(PELK_STANDIN_PRINTER, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all);
  }

  // A shell script as the printer program.
  void InstallScript(const std::string& body) {
    const std::string target = db_.Folder().NativePath("PelkPrinter");
    // Removing the old program first gives the script a file of its own. Writing into a program
    // that still runs can fail, and a running shell would go on reading from the changed script.
    fs::remove(target);
    ASSERT_TRUE(WriteFile(target, "#!/bin/sh\n" + body));
    fs::permissions(target, fs::perms::owner_all);
  }

  // The cashier's template ids are cached by the runtime context: read it again.
  void ReloadCashier() { ASSERT_EQ(0u, runtime_->SetCashierId(db_.cashierId)); }

  // Changes the database behind the manager's back. Values already cached are not touched by it:
  // after a change to the printers call DeletePrinters, after a change to the cashier's template
  // ids call ReloadCashier.
  void Exec(const std::wstring& sql) { ASSERT_EQ(0u, db_.Data().ExecSQL(sql.c_str())) << win::ToUtf8(sql); }

  // The print files handed over so far (the stand-in leaves them), full paths.
  std::vector<std::string> PrintFiles() const {
    std::vector<std::string> paths;
    // The suffix is 10 characters long, so the size check skips a file whose name is nothing but
    // the suffix.
    for (const std::string& name : ListFiles(TempFolder()))
      if (name.size() > 10 && name.ends_with(".pelkprint")) paths.push_back(TempFolder() + "/" + name);
    return paths;
  }
  void RemovePrintFiles() {
    for (const std::string& path : PrintFiles()) fs::remove(path);
  }

  // Runs returns what is recorded at this moment. WaitRuns gives the programs time to reach the
  // count, so a test need not assume that they are done when the print call returns.
  std::vector<PrinterRun> Runs() const { return ReadPrinterRuns(Folder()); }
  std::vector<PrinterRun> WaitRuns(size_t count) const { return WaitPrinterRuns(Folder(), count); }

  template <class T>
  std::unique_ptr<T> Load(const std::string& path) {
    CPrintObject* object = Manager().LoadFile(win::FromUtf8(path).c_str());
    // The cast gives null both for a failed load and for an object of another class; either one is
    // reported with the path.
    T* typed = DYNAMIC_DOWNCAST(T, object);
    EXPECT_NE(nullptr, typed) << path;
    // The loaded object is owned here. One of the wrong class would be lost, since only the typed
    // pointer goes into the returned unique_ptr.
    if (typed == nullptr) delete object;
    return std::unique_ptr<T>(typed);
  }

  // Kitchen bills handed over, by printer device name: their line ids.
  std::map<std::wstring, std::set<UINT>> KitchenBills() {
    // Reads back every print file now in the temp folder, so files of an earlier call in the same
    // test count too unless RemovePrintFiles was called in between.
    std::map<std::wstring, std::set<UINT>> bills;
    for (const std::string& path : PrintFiles()) {
      auto bill = Load<CPrintKitchenBill>(path);
      if (!bill) continue;
      // The map has one entry per device name and a second bill for the same printer would
      // silently replace the first, so that is checked before the entry is written.
      EXPECT_EQ(0u, bills.count(bill->GetPrinter())) << "two bills for " << win::ToUtf8(bill->GetPrinter());
      bills[bill->GetPrinter()] = IdSet(bill->GetOrderProducts());
    }
    return bills;
  }

  int Sent(UINT lineId) {
    COrderProduct line;
    line.id = lineId;
    // The mask names the fields to read and the where mask the fields to match by, here the id.
    // The sent mark is the field opIsStockout.
    line.m_ullMask = OrderProductCol::kAll;
    line.m_ullWhere = OrderProductCol::id;
    EXPECT_EQ(0u, db_.Data().GetOrderProduct(line)) << "line " << lineId;
    return line.opIsStockout;
  }
  // Answers only for the lines asked about. To show that a line was left unsent, it has to be in
  // the argument and absent from the expected set.
  std::set<UINT> SentOf(std::initializer_list<UINT> lines) {
    std::set<UINT> sent;
    for (UINT id : lines)
      if (Sent(id)) sent.insert(id);
    return sent;
  }
  void ClearSent() { Exec(L"UPDATE pelkOrderProduct SET opIsStockout=0, opStockoutAt=0"); }

  std::wstring LastError(DWORD* code) {
    *code = 0;
    return PELKGetLastError(code);
  }

  // Members are destroyed from the last to the first, so the database and its folder outlive the
  // managers even without the resets in TearDown.
  PrintFixture db_;
  std::unique_ptr<CFileManager> files_;
  std::unique_ptr<CRuntimeManager> runtime_;
  std::unique_ptr<CPrintManager> manager_;
};

TEST_F(PrintManagerTest, BillIsWrittenPrivatelyAndHandedToThePrinterProgram) {
  ASSERT_EQ(0u, Manager().PrintBill(db_.orderId, nullptr));
  const std::vector<std::string> files = PrintFiles();
  ASSERT_EQ(1u, files.size());
  const std::vector<PrinterRun> runs = WaitRuns(1);
  ASSERT_EQ(1u, runs.size());
  // The path of the print file is the first argument and the options come after it; the scripts of
  // other tests rely on this when they read $1.
  EXPECT_EQ((std::vector<std::string>{files[0], "-q", "-o"}), runs[0].args);
  EXPECT_NE(std::string::npos, runs[0].text.find("type=\"OrderBill\""));

  struct stat st {};
  ASSERT_EQ(0, stat(files[0].c_str(), &st));
  // The mask 07777 keeps the set-id and sticky bits as well as the permissions, so the comparison
  // is exact: the file is for its owner only, and the same goes for the folder below.
  EXPECT_EQ(0600u, st.st_mode & 07777);
  ASSERT_EQ(0, stat(TempFolder().c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 07777);

  auto bill = Load<CPrintOrderBill>(files[0]);
  ASSERT_TRUE(bill);
  // The object remembers the path it was loaded from.
  EXPECT_EQ(win::FromUtf8(files[0]), std::wstring(bill->GetFile()));
  EXPECT_EQ(db_.orderId, bill->GetFilterOrder().id);
  EXPECT_TRUE(bill->IsCustomPage());
  // The size comes from the fixture's default 80 by 200 template, the one that the refusal test
  // puts back for its kKeep cases.
  EXPECT_EQ(CSize(80, 200), bill->GetPageSize());
  EXPECT_EQ(10, bill->GetFontSize());
  EXPECT_EQ(5, bill->GetPageSpace());
  EXPECT_STREQ(L"小馆", bill->GetBusiness());
  EXPECT_STREQ(L"前台", bill->GetStation());
  EXPECT_STREQ(L"till-1", bill->GetCashier());
}

TEST_F(PrintManagerTest, PaperOfTheTemplate) {
  struct Case {
    // A pointer to member, so the table can name a template before its id is looked up in the
    // fixture with db_.*c.templateId.
    UINT PrintFixture::*templateId;
    BOOL custom;
    int pageId;
    CSize size;
  } cases[] = {
      {&PrintFixture::billA4Template, FALSE, 9, CSize(210, 297)},
      {&PrintFixture::billTallTemplate, TRUE, 9, CSize(80, 0)},
  };
  for (const Case& c : cases) {
    // Leaves the temp folder empty, so the single file found afterwards is the one of this case.
    RemovePrintFiles();
    ASSERT_EQ(0u, db_.SetBillTemplate(db_.*c.templateId));
    // Without this the manager would still print with the template id cached for the previous
    // case.
    ReloadCashier();
    ASSERT_EQ(0u, Manager().PrintBill(db_.orderId, nullptr));
    ASSERT_EQ(1u, PrintFiles().size());
    auto bill = Load<CPrintOrderBill>(PrintFiles()[0]);
    ASSERT_TRUE(bill);
    EXPECT_EQ(c.custom, bill->IsCustomPage());
    EXPECT_EQ(c.pageId, bill->GetPageId());
    EXPECT_EQ(c.size, bill->GetPageSize());
  }
}

TEST_F(PrintManagerTest, RechargeOrderPrintsWithTheRechargeTemplate) {
  // The recharge template gets a printer name of its own, so the name in a bill tells which
  // template it was printed with. No reload is needed, because the cached id stays the same.
  Exec(L"UPDATE pelkPrintTemplate SET ptPrinter='recharge-queue' WHERE id=" +
       std::to_wstring(db_.rechargeTemplate));
  // The ordinary call has to notice by itself that this is a recharge order; the next line asks
  // for the recharge bill directly. Both must end with the same template.
  ASSERT_EQ(0u, Manager().PrintBill(db_.rechargeOrderId, nullptr));
  ASSERT_EQ(0u, Manager().PrintRechargeBill(db_.rechargeOrderId, nullptr));
  const std::vector<std::string> files = PrintFiles();
  ASSERT_EQ(2u, files.size());
  for (const std::string& path : files) {
    auto bill = Load<CPrintOrderBill>(path);
    ASSERT_TRUE(bill);
    EXPECT_STREQ(L"recharge-queue", bill->GetPrinter());
    EXPECT_EQ(db_.rechargeOrderId, bill->GetFilterOrder().id);
  }
}

// Each refusal tells the cashier why (last error, log) and writes no print file.
TEST_F(PrintManagerTest, MissingTemplatesAndUnknownOrdersAreRefused) {
  const std::wstring noTemplate = L"小票打印模板未配置！";
  const std::wstring noOrder = L"无效的订单！";
  struct Case {
    const char* name;
    UINT billTemplate;  // 0: none configured; kGone: an id without row
    UINT rechargeTemplate;
    std::function<DWORD(CPrintManager&, const PrintFixture&)> print;
    std::wstring text;
  };
  // kKeep is not passed on as an id: the loop replaces it with the fixture's own template. kGone
  // is passed on and names a template that has no row.
  constexpr UINT kKeep = 0xFFFFFFFF, kGone = 99999;
  const Case cases[] = {
      {"bill without template", 0, kKeep, [](auto& m, auto& db) { return m.PrintBill(db.orderId, nullptr); },
       noTemplate},
      {"bill template gone", kGone, kKeep, [](auto& m, auto& db) { return m.PrintBill(db.orderId, nullptr); },
       noTemplate},
      {"unknown order", kKeep, kKeep, [](auto& m, auto&) { return m.PrintBill(987654, nullptr); }, noOrder},
      {"order id 0", kKeep, kKeep, [](auto& m, auto&) { return m.PrintBill(0, nullptr); }, noOrder},
      {"recharge order without recharge template", kKeep, 0,
       [](auto& m, auto& db) { return m.PrintBill(db.rechargeOrderId, nullptr); }, noTemplate},
      {"recharge bill template gone", kKeep, kGone,
       [](auto& m, auto& db) { return m.PrintRechargeBill(db.rechargeOrderId, nullptr); }, noTemplate},
      {"summary without template", 0, kKeep,
       [](auto& m, auto&) {
         return m.PrintPaySummary(PrintFixture::SummaryDayStart(), PrintFixture::SummaryDayNoon(), nullptr);
       },
       noTemplate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both templates are set in every round, so what one case has broken does not carry over into
    // the next.
    ASSERT_EQ(0u, db_.SetBillTemplate(c.billTemplate == kKeep ? db_.bill80x200Template : c.billTemplate));
    ASSERT_EQ(
        0u, db_.SetRechargeTemplate(c.rechargeTemplate == kKeep ? db_.rechargeTemplate : c.rechargeTemplate));
    ReloadCashier();
    // Taking the log empties it and the next line clears the last error, so the text found below
    // comes from this case.
    db_.Env().TakeLog();
    PELKSetLastError(0, L"");
    // Missing templates and invalid orders are refused with the same code, so only the text tells
    // them apart; that is why the text is compared too.
    EXPECT_EQ(RESULT_ALREADY_RUNNING, c.print(Manager(), db_));
    DWORD code = 0;
    EXPECT_EQ(c.text, LastError(&code));
    EXPECT_EQ(RESULT_ALREADY_RUNNING, code);
    EXPECT_TRUE(db_.Env().LogContains(c.text));
    EXPECT_TRUE(PrintFiles().empty());
  }
}

TEST_F(PrintManagerTest, PaySummaryCarriesTheBusinessAndTheRange) {
  // The range is three days and five seconds, 259205 seconds in all. The odd five show that the
  // end is kept to the second and not cut to whole days.
  const LONGLONG from = PrintFixture::SummaryDayStart(), to = from + 3 * 86400 + 5;
  ASSERT_EQ(0u, Manager().PrintPaySummary(from, to, nullptr));
  ASSERT_EQ(1u, PrintFiles().size());
  auto summary = Load<CPrintPaymentSummary>(PrintFiles()[0]);
  ASSERT_TRUE(summary);
  EXPECT_EQ(from, summary->GetStartTime());
  EXPECT_EQ(to, summary->GetEndTime());
  EXPECT_STREQ(PrintFixture::kBusinessAccount, summary->GetBusinessAccount());
  EXPECT_STREQ(L"小馆", summary->GetBusiness());
  EXPECT_EQ(CSize(80, 200), summary->GetPageSize());
  EXPECT_NE(nullptr, wcsstr(summary->GetTemplate(), L"doc"));
}

TEST_F(PrintManagerTest, KitchenPrintersGetTheirCategoriesAndLinesAreMarkedOnce) {
  // The flag 1 asks for the lines not yet marked as sent and marks those that get printed; the
  // remark goes onto each of the bills.
  ASSERT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 1, L"加急", nullptr));
  // 黄酒 is in both categories: printed on both, marked sent once. The set
  // meal's sub lines (宫保鸡丁, 可乐) go to their own kitchens.
  const UINT subHot = db_.mealSubLines.at(0), subBar = db_.mealSubLines.at(1);
  const std::map<std::wstring, std::set<UINT>> expected = {
      {L"kitchen-hot", {db_.kungPaoLine, db_.wineLine, subHot}},
      {L"kitchen-bar", {db_.colaLine, db_.wineLine, subBar}},
  };
  EXPECT_EQ(expected, KitchenBills());
  for (const std::string& path : PrintFiles()) {
    auto bill = Load<CPrintKitchenBill>(path);
    ASSERT_TRUE(bill);
    EXPECT_STREQ(std::wstring(bill->GetPrinter()) == L"kitchen-hot" ? L"热菜" : L"酒水", bill->GetKitchen());
    EXPECT_STREQ(L"加急", bill->GetRemark());
    EXPECT_EQ(db_.orderId, bill->GetFilterOrder().id);
  }
  EXPECT_EQ(2u, WaitRuns(2).size());
  // The peanut line and the line of the meal itself are asked about below but missing here: they
  // are on neither bill, so they must not be marked.
  const std::set<UINT> sent = {db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar};
  EXPECT_EQ(sent, SentOf({db_.kungPaoLine, db_.peanutLine, db_.colaLine, db_.wineLine, db_.mealLine, subHot,
                          subBar}));

  // A second flagged run finds nothing new.
  RemovePrintFiles();
  // Having nothing left to print counts as success, not as an error.
  ASSERT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
  EXPECT_TRUE(PrintFiles().empty());

  // A line added since is the only one sent next.
  COrderProduct added;
  // Reads a whole existing line to use as the pattern for a new one.
  added.id = db_.kungPaoLine;
  added.m_ullMask = OrderProductCol::kAll;
  added.m_ullWhere = OrderProductCol::id;
  ASSERT_EQ(0u, db_.Data().GetOrderProduct(added));
  // The copy must not pass for the line it came from. The id is cleared and left out of the mask
  // below, so the database assigns one; the guid is changed; and the sent mark, which the first
  // run has set, is taken off.
  added.id = 0;
  added.opGuid = L"added-line";
  added.opIsStockout = 0;
  added.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  ASSERT_EQ(0u, db_.Data().AddOrderProduct(added));
  ASSERT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
  // The id compared here is the new one, which AddOrderProduct has written back into the record.
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-hot", {added.id}}}), KitchenBills());
  EXPECT_EQ(1, Sent(added.id));

  // Without the flag every line of the categories goes again.
  RemovePrintFiles();
  ASSERT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 0, nullptr, nullptr));
  EXPECT_EQ(2u, PrintFiles().size());
}

// A product mapped twice into a printer's category is one dish: its line is
// on that printer's ticket once.
TEST_F(PrintManagerTest, ProductMappedTwiceIntoACategoryPrintsOnce) {
  CString copy;
  // Copies the mapping of the wine to the hot category with the index raised by one, so a lookup
  // through the mapping table meets the product twice.
  copy.Format(
      L"INSERT INTO pelkProductCategoryMap (pcmBusinessId,pcmCategoryId,pcmProductId,pcmIndex) "
      L"SELECT pcmBusinessId,pcmCategoryId,pcmProductId,pcmIndex+1 FROM pelkProductCategoryMap "
      L"WHERE pcmCategoryId=%u AND pcmProductId=(SELECT opProductId FROM pelkOrderProduct WHERE id=%u)",
      db_.hotCategory, db_.wineLine);
  ASSERT_EQ(0u, db_.Data().ExecSQL(copy));
  ASSERT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
  bool hot = false;
  for (const std::string& path : PrintFiles()) {
    auto bill = Load<CPrintKitchenBill>(path);
    ASSERT_TRUE(bill);
    if (std::wstring(bill->GetPrinter()) != L"kitchen-hot") continue;
    hot = true;
    // With a template that prints nothing but product names, the drawn texts can simply be
    // counted.
    bill->SetTemplate(L"<doc><table id=\"products\"><row><opName/></row></table></doc>");
    const std::vector<std::wstring> names = print_test::DrawBill(*bill).Texts();
    EXPECT_EQ(1, std::count(names.begin(), names.end(), L"黄酒"));
  }
  // Without this the test would also pass if no bill for the hot kitchen had been written at all.
  EXPECT_TRUE(hot);
  EXPECT_EQ(2u, WaitRuns(2).size());
}

TEST_F(PrintManagerTest, KitchenLinesFromCallersStayInTheirOrder) {
  const UINT unreadable = 999999;
  struct Case {
    const char* name;
    std::vector<UINT> lines;
    // An empty list of printers does not mean "none": the first case has no printer ids and still
    // gets its bill.
    std::vector<UINT> printers;
    std::map<std::wstring, std::set<UINT>> bills;
    std::set<UINT> sent;
  };
  const Case cases[] = {
      // A foreign and an unreadable id are passed over; 0 ends the ids.
      {"foreign, unreadable, 0",
       {db_.kungPaoLine, db_.otherLine, unreadable, 0, db_.colaLine},
       {},
       {{L"kitchen-hot", {db_.kungPaoLine}}},
       {db_.kungPaoLine}},
      {"only the bar printer",
       {db_.colaLine, db_.wineLine, db_.kungPaoLine},
       {db_.barPrinter},
       {{L"kitchen-bar", {db_.colaLine, db_.wineLine}}},
       {db_.colaLine, db_.wineLine}},
      {"a printer id of no printer", {db_.colaLine}, {4242}, {}, {}},
      {"only foreign lines", {db_.otherLine}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemovePrintFiles();
    // Takes the marks of the previous case away, so the comparison of sent lines below speaks for
    // this case alone.
    ClearSent();
    const Ids printers(c.printers);
    // The call succeeds in the cases that print nothing as well: a printer id that matches no
    // printer, or lines that all belong to another order.
    ASSERT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, Ids(c.lines), &printers, nullptr, nullptr));
    EXPECT_EQ(c.bills, KitchenBills());
    EXPECT_EQ(c.sent, SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine, db_.otherLine}));
  }
}

TEST_F(PrintManagerTest, KitchenArgumentsWithoutLinesAreRefused) {
  // A copy of the first printer, so the last refusal below can call the single-printer function
  // with valid printer data. Its empty line list is then the only thing wrong.
  const tagPELKPRINTERINFO printer = Manager().GetPrinters().at(0);
  EXPECT_EQ(RESULT_INVALID_PARAM, Manager().PrintKetchenBill(0, 1, nullptr, nullptr));
  EXPECT_EQ(RESULT_INVALID_PARAM,
            Manager().PrintKetchenBill(db_.orderId, Ids({}), nullptr, nullptr, nullptr));
  // The leading 0 ends the ids at once, so this call amounts to one without lines, although a
  // valid line follows.
  EXPECT_EQ(RESULT_INVALID_PARAM,
            Manager().PrintKetchenBill(db_.orderId, Ids({0, db_.colaLine}), nullptr, nullptr, nullptr));
  EXPECT_EQ(RESULT_INVALID_PARAM,
            Manager().PrintKetchenBill(0, Ids({db_.colaLine}), nullptr, nullptr, nullptr));
  EXPECT_EQ(RESULT_INVALID_PARAM,
            Manager().PrintKitchenBill(printer, printer.templateId, db_.orderId, Ids({}), nullptr, nullptr));
  EXPECT_TRUE(PrintFiles().empty());
}

TEST_F(PrintManagerTest, WithoutUsableKitchenPrinterNothingPrints) {
  // Four ways in which a printer drops out: disabled, deleted, without a category, or belonging to
  // another station. Each update hits both printers.
  const wchar_t* const updates[] = {
      L"UPDATE pelkPrinter SET pEnable=0",
      L"UPDATE pelkPrinter SET pDelete=1",
      L"UPDATE pelkPrinter SET pCategoryId=0",
      L"UPDATE pelkPrinter SET pStationId=pStationId+1000",
  };
  // Puts back all four columns at once. The CASE gives the hot printer its category and the other
  // one the drinks category, which is enough because the fixture has two printers.
  const std::wstring restore =
      L"UPDATE pelkPrinter SET pEnable=1, pDelete=0, pStationId=" + std::to_wstring(db_.stationId) +
      L", pCategoryId=CASE id WHEN " + std::to_wstring(db_.hotPrinter) + L" THEN " +
      std::to_wstring(db_.hotCategory) + L" ELSE " + std::to_wstring(db_.drinksCategory) + L" END";
  for (const wchar_t* update : updates) {
    SCOPED_TRACE(win::ToUtf8(update));
    // Restoring before each update means that one single reason applies at a time.
    Exec(restore);
    Exec(update);
    // Drops the list held in memory, not the rows in the database; without it the printers read
    // earlier would go on being used.
    Manager().DeletePrinters();
    EXPECT_EQ(RESULT_NOT_EXIST, Manager().PrintKetchenBill(db_.orderId, 0, nullptr, nullptr));
    EXPECT_EQ(RESULT_NOT_EXIST,
              Manager().PrintKetchenBill(db_.orderId, Ids({db_.colaLine}), nullptr, nullptr, nullptr));
    EXPECT_TRUE(PrintFiles().empty());
    EXPECT_EQ(std::set<UINT>{}, SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine}));
  }
  // An empty list is loaded again; a loaded one is kept until dropped.
  Exec(restore);
  EXPECT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 0, nullptr, nullptr));
  EXPECT_EQ(2u, PrintFiles().size());
  // The printers are now disabled in the database, yet the next call still prints two bills from
  // the list in memory. Only after the list is dropped does the change take effect, so the total
  // stays at four files.
  Exec(updates[0]);
  EXPECT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 0, nullptr, nullptr));
  Manager().DeletePrinters();
  EXPECT_EQ(RESULT_NOT_EXIST, Manager().PrintKetchenBill(db_.orderId, 0, nullptr, nullptr));
  EXPECT_EQ(4u, PrintFiles().size());
}

TEST_F(PrintManagerTest, KitchenPrinterWithoutTemplateLeavesItsLinesUnsent) {
  // Gives the hot printer a template id without a row; the bar printer keeps a usable one.
  Exec(L"UPDATE pelkPrinter SET pTemplateId=99999 WHERE id=" + std::to_wstring(db_.hotPrinter));
  db_.Env().TakeLog();
  // Collects the floating messages shown from here on, so it has to exist before the call.
  FloatMessages messages;
  // A printer without template does not stop the others: the rest is printed, and the return value
  // still reports the failure.
  EXPECT_EQ(RESULT_ALREADY_RUNNING, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
  EXPECT_TRUE(db_.Env().LogContains(L"kitchen template not found"));
  ASSERT_EQ(1u, messages.shown.size());
  EXPECT_EQ(L"送厨失败：订单P20261201001，打印机kitchen-hot，厨房单模板未配置", messages.shown[0].text);
  // The bar printer printed; the wine went there, the kung pao only to the hot printer.
  const UINT subHot = db_.mealSubLines.at(0), subBar = db_.mealSubLines.at(1);
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-bar", {db_.colaLine, db_.wineLine, subBar}}}),
            KitchenBills());
  // The wine belongs on both printers and counts as sent because one of them printed it. The lines
  // that go to the hot printer alone stay unsent.
  EXPECT_EQ((std::set<UINT>{db_.colaLine, db_.wineLine, subBar}),
            SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}));
}

// The lines of printed bills are marked together: one that cannot be marked
// leaves them all unsent (a later send prints them again) and the caller hears
// of it.
TEST_F(PrintManagerTest, LineThatCannotBeMarkedLeavesEveryLineUnsent) {
  // The trigger rejects the update of the wine row only. The other rows could be marked one by
  // one, so finding none of them marked shows that they succeed or fail together.
  Exec(L"CREATE TRIGGER refuse BEFORE UPDATE ON pelkOrderProduct WHEN NEW.id=" +
       std::to_wstring(db_.wineLine) + L" BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(RESULT_SQL_FAILED, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
  Exec(L"DROP TRIGGER refuse");
  // Marking comes after printing, so both bills are already handed over when it fails.
  EXPECT_EQ(2u, KitchenBills().size());
  EXPECT_EQ(std::set<UINT>{}, SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine}));
}

// A printer program that does not start, or a print file that cannot be
// written: the caller hears of it, no file stays and no line counts as sent.
TEST_F(PrintManagerTest, FailedHandOverReportsAndLeavesNothing) {
  struct Case {
    const char* name;
    // The cases run one after the other on the same fixture and nothing is repaired in between. In
    // the second one the printer program is still gone, so the file error also shows that the
    // print file is written before the program is started.
    std::function<void()> breakIt;
    DWORD code;
  } cases[] = {
      {"no printer program", [&] { fs::remove(Folder() + "/PelkPrinter"); }, RESULT_CREATE_THREAD_FAILED},
      {"temp folder is a file",
       [&] {
         // The file manager is dropped before its folder is taken away, and a new one is made with
         // a plain file in the folder's place.
         files_.reset();
         fs::remove_all(TempFolder());
         // An assertion in here leaves only the lambda; the test itself goes on.
         ASSERT_TRUE(WriteFile(TempFolder(), "not a folder"));
         files_ = std::make_unique<CFileManager>();
       },
       RESULT_FILE_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakIt();
    EXPECT_EQ(c.code, Manager().PrintBill(db_.orderId, nullptr));
    DWORD code = 0;
    EXPECT_FALSE(LastError(&code).empty());
    EXPECT_EQ(c.code, code);
    EXPECT_EQ(c.code, Manager().PrintPaySummary(0, 1, nullptr));
    EXPECT_EQ(c.code, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
    EXPECT_EQ(std::set<UINT>{}, SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine}));
    EXPECT_TRUE(PrintFiles().empty());
  }
  // Looks across both cases: no printer program may have recorded a run.
  EXPECT_TRUE(Runs().empty());
}

// A printer program that fails on the hot kitchen's bill: the cashier is told
// which order and printer (a message that stays until moved away), the hot
// kitchen's lines stay unsent and its print file goes; the bar's bill counts.
// A second run, with both printers failing, names both; a run that prints
// then sends what is left.
TEST_F(PrintManagerTest, KitchenBillsThatDoNotPrintAreToldAndLeaveTheirLinesUnsent) {
  const UINT subHot = db_.mealSubLines.at(0), subBar = db_.mealSubLines.at(1);
  const std::wstring order = L"送厨失败：订单P20261201001，打印机";
  struct Case {
    const char* name;
    // A shell command. The exit codes 4 and 3 give the reasons listed beside them, while kill -9
    // $$ ends the script's own shell by a signal, so it has no exit code of its own to report.
    const char* onHot;  // what the program does on the hot kitchen's bill
    std::wstring reason;
  } cases[] = {
      {"printer unknown", "exit 4", L"打印机不存在"},
      {"print system refused", "exit 3", L"打印机拒绝打印"},
      {"program crashed", "kill -9 $$", L"打印程序出错"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSent();
    RemovePrintFiles();
    // The device name is part of the print file, so one script can tell the bills apart: on the
    // hot kitchen's bill grep succeeds and the command after && runs, on another bill the script
    // falls through to exit 0.
    InstallScript(std::string("grep -q kitchen-hot \"$1\" && ") + c.onHot + "\nexit 0\n");
    FloatMessages messages;
    db_.Env().TakeLog();
    EXPECT_EQ(RESULT_OPERATION_FAILED, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
    // One send gives one message, however many printers it went to.
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(order + L"kitchen-hot，" + c.reason, messages.shown[0].text);
    EXPECT_FALSE(messages.shown[0].autoHide);
    EXPECT_TRUE(messages.shown[0].hideOnLeave);
    EXPECT_TRUE(db_.Env().LogContains(L"kitchen bill fail:ret=37"));
    EXPECT_TRUE(db_.Env().LogContains(messages.shown[0].text));
    EXPECT_EQ((std::set<UINT>{db_.colaLine, db_.wineLine, subBar}),
              SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}));
    // The file of the failed bill has been removed. The bar's file is still there because the
    // script, like the recording program, leaves it behind.
    EXPECT_EQ(
        (std::map<std::wstring, std::set<UINT>>{{L"kitchen-bar", {db_.colaLine, db_.wineLine, subBar}}}),
        KitchenBills());
  }

  ClearSent();
  RemovePrintFiles();
  // Code 4 for the hot kitchen and 3 for the other one, so the two reasons in the joined message
  // must differ and stand beside the right printer.
  InstallScript("grep -q kitchen-hot \"$1\" && exit 4\nexit 3\n");
  {
    // The inner block ends this recorder before the next one is made further down.
    FloatMessages messages;
    EXPECT_EQ(RESULT_OPERATION_FAILED, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(order + L"kitchen-hot（打印机不存在）、kitchen-bar（打印机拒绝打印）", messages.shown[0].text);
    EXPECT_EQ(std::set<UINT>{}, SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}));
    EXPECT_TRUE(PrintFiles().empty());
  }

  InstallPrinter();
  FloatMessages messages;
  // The failed run has marked nothing, so this flagged run still finds all five lines without
  // ClearSent being called.
  EXPECT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ((std::set<UINT>{db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}),
            SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}));
}

// A second send of the same lines while the first still waits for its
// printer programs (the order view's worker and a tablet, or two taps) leaves
// them to the first: every kitchen gets each line once, and the second send
// does not wait for programs it did not start.
TEST_F(PrintManagerTest, LinesOnTheirWayAreNotSentAgainMeanwhile) {
  const std::string release = Folder() + "/release";
  // The script keeps looking for the release file and ends only when it appears, which holds the
  // first send in its wait for as long as the test needs.
  InstallScript("while [ ! -e '" + release + "' ]; do sleep 0.05; done\nexit 0\n");
  const UINT subHot = db_.mealSubLines.at(0), subBar = db_.mealSubLines.at(1);
  // Starts with a value that is not a success, so a send that never stores its result cannot pass
  // the check at the end.
  std::atomic<DWORD> first{~0u};
  std::thread sending([&] { first = Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr); });
  // Waits up to 600 times 50 ms, which is 30 seconds, for both print files. From then on the first
  // send has its lines in hand and is waiting for the programs.
  for (int i = 0; i < 600 && PrintFiles().size() < 2; ++i) usleep(50000);
  // A check that goes on after a failure, here and until the joins. Leaving the test early would
  // destroy a running std::thread, which ends the whole process.
  EXPECT_EQ(2u, PrintFiles().size());

  // Again while it waits: all its lines, then two of them chosen.
  DWORD unsent = ~0u, chosen = ~0u;
  std::atomic<bool> answered{false};
  // The second sends run in a thread of their own, so if they do block, the test can report it and
  // still release the printers instead of hanging.
  std::thread again([&] {
    // These two results are plain variables: they are written in this thread and read only after
    // the join.
    unsent = Manager().PrintKetchenBill(db_.orderId, 1, nullptr, nullptr);
    chosen = Manager().PrintKetchenBill(db_.orderId, Ids({db_.colaLine, db_.kungPaoLine}), nullptr, nullptr,
                                        nullptr);
    answered = true;
  });
  // Gives the second sends 200 times 50 ms, 10 seconds. The release file does not exist yet, so an
  // answer within that time cannot have waited for the first send's programs.
  for (int i = 0; i < 200 && !answered; ++i) usleep(50000);
  EXPECT_TRUE(answered) << "the second sends waited for the first one's printers";
  // Has to come before the joins, because the first send does not return while its scripts still
  // wait for this file.
  EXPECT_TRUE(WriteFile(release, ""));
  sending.join();
  again.join();
  EXPECT_EQ(0u, first.load());
  EXPECT_EQ(0u, unsent);
  EXPECT_EQ(0u, chosen);
  // Two bills in all: neither of the second sends has added one, and KitchenBills would also
  // report a second bill for the same printer.
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-hot", {db_.kungPaoLine, db_.wineLine, subHot}},
                                                    {L"kitchen-bar", {db_.colaLine, db_.wineLine, subBar}}}),
            KitchenBills());
  EXPECT_EQ((std::set<UINT>{db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}),
            SentOf({db_.kungPaoLine, db_.colaLine, db_.wineLine, subHot, subBar}));

  // Once the first send is done its lines are free: sent again on request.
  RemovePrintFiles();
  // Lines chosen by the caller are printed even though they are already marked as sent; what held
  // them back above was the send in progress, not the mark.
  EXPECT_EQ(0u, Manager().PrintKetchenBill(db_.orderId, Ids({db_.colaLine}), nullptr, nullptr, nullptr));
  EXPECT_EQ((std::map<std::wstring, std::set<UINT>>{{L"kitchen-bar", {db_.colaLine}}}), KitchenBills());
}

// A printer program that hangs does not hold the caller beyond its bound; its
// file stays for it.
TEST_F(PrintManagerTest, PrintRunGivesUpOnAProgramThatDoesNotEnd) {
  InstallScript("sleep 3\n");
  // A bill without an order is enough, since this is about starting the program and waiting for
  // it, not about what it prints.
  CPrintKitchenBill bill;
  pelkprint::CPrintRun run;
  ASSERT_EQ(0u, run.Start(bill, nullptr));
  // The limit of 100 runs out well before the three seconds that the script sleeps.
  EXPECT_EQ(RESULT_OPERATION_FAILED, run.Wait(100));
  // The program has not ended, so there is no exit code; kNoExit keeps this apart from the codes a
  // program can return.
  EXPECT_EQ(pelkprint::CPrintRun::kNoExit, run.GetExitCode());
  EXPECT_TRUE(fs::exists(win::ToUtf8(run.GetFile().GetString())));
}

TEST_F(PrintManagerTest, LoadFileRefusesWhatIsNotARegisteredPrintFile) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
    std::wstring log;
  } cases[] = {
      {"missing", nullptr, L"open file fail"},
      {"empty", "", L"open file fail"},
      {"not xml", "<print type=\"OrderBill\"", L"invalid xml format"},
      {"no print element", "<doc/>", L"invalid xml format"},
      {"product list", "<print type=\"ProductList\"/>", L"print object type not register:type=ProductList"},
      {"no type", "<print/>", L"print object type not register:type="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Folder() + "/case.pelkprint";
    // The previous case used the same path, so without this the "missing" case and those after it
    // could meet an old file.
    fs::remove(path);
    // Null leaves the path without a file, while an empty string makes a file of zero length. Both
    // are logged as a file that could not be opened.
    if (c.content != nullptr) {
      ASSERT_TRUE(WriteFile(path, c.content));
    }
    db_.Env().TakeLog();
    EXPECT_EQ(nullptr, Manager().LoadFile(win::FromUtf8(path).c_str()));
    EXPECT_TRUE(db_.Env().LogContains(c.log));
  }
  // LoadXml takes narrow as well as wide text: the refused type goes in as narrow text, the
  // accepted one below as wide.
  EXPECT_EQ(nullptr, Manager().LoadXml("<print type=\"ProductList\"/>"));
  CPrintObject* bill = Manager().LoadXml(L"<print type=\"KitchenBill\"/>");
  EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CPrintKitchenBill, bill));
  // The loaded object belongs to the caller.
  delete bill;
}

TEST_F(PrintManagerTest, InitializeRemovesPrintFilesOlderThanADay) {
  const std::string temp = TempFolder();
  const std::string outside = Folder() + "/outside.pelkprint";
  // lutimes changes the times of a symbolic link itself and does not follow it, so the link and
  // the file it points to are aged separately.
  auto age = [](const std::string& path, int hours) {
    const timeval when = {time(nullptr) - hours * 3600, 0};
    const timeval times[2] = {when, when};
    ASSERT_EQ(0, lutimes(path.c_str(), times)) << path;
  };
  for (const char* name : {"old.pelkprint", "fresh.pelkprint", "old.txt"})
    ASSERT_TRUE(WriteFile(temp + "/" + name, "<print/>"));
  ASSERT_TRUE(WriteFile(outside, "<print/>"));
  // The link has the right suffix and is made old below, and so is its target outside the folder.
  // Both must survive: the sweep neither removes the link nor reaches through it.
  ASSERT_EQ(0, symlink(outside.c_str(), (temp + "/link.pelkprint").c_str()));
  // The ages of 25 and 23 hours lie on either side of the limit of one day.
  age(temp + "/old.pelkprint", 25);
  age(temp + "/fresh.pelkprint", 23);
  // Twice the limit, but with another suffix, so it has to stay.
  age(temp + "/old.txt", 48);
  age(outside, 48);
  age(temp + "/link.pelkprint", 48);
  // Opens the folder to others, so the check for 0700 below shows that Initialize tightens an
  // existing folder too.
  ASSERT_EQ(0, chmod(temp.c_str(), 0755));

  // The fixture's manager was initialised before these files existed, so a second one is needed to
  // run the sweep over them.
  CPrintManager again;
  ASSERT_EQ(0u, again.Initialize());
  EXPECT_EQ((std::vector<std::string>{"fresh.pelkprint", "link.pelkprint", "old.txt"}), ListFiles(temp));
  EXPECT_TRUE(fs::exists(outside));
  struct stat st {};
  ASSERT_EQ(0, stat(temp.c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 07777);
  again.Cleanup();
}

// The cashier's UI thread and the API server's workers share the cached list.
TEST_F(PrintManagerTest, PrinterCacheIsSharedSafelyBetweenThreads) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // Threads 0 and 2 read the list while 1 and 3 take turns at dropping and reloading it, 100
  // rounds each.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        if (t % 2 == 0) {
          // A reader must get both printers even right after a drop, so GetPrinters has to fill an
          // empty list itself and must not hand out one that is half loaded.
          if (Manager().GetPrinters().size() != 2) ++wrong;
        } else if (i % 2 == 0) {
          Manager().DeletePrinters();
        } else {
          Manager().LoadPrinters();
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, wrong.load());
}

}  // namespace
