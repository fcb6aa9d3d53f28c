/*
 * Prepares a seeded sale to print bills into a private CUPS queue, then lets tests count and read
 * the resulting jobs. The constructor works in a fixed order: printer program, template row,
 * cashier row, runtime context, configuration switch. A step that fails returns early and leaves
 * ready_ false. The readers look only at jobs numbered above mark_, so call Mark() just before the
 * action under test.
 */
#include "cashier/tests/support/sale_printing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/print_template.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/helpers/money_helpers.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"

namespace cashier::tilltest {

namespace {

namespace fs = std::filesystem;

// The bill template of the till: the built-in layout on an 80 mm roll.
UINT AddBillTemplate(CDataManager& data, UINT bid, UINT sid, const std::string& queue) {
  CPrintTemplate row;
  row.ptBusinessId = bid;
  row.ptStationId = sid;
  row.ptName = L"bill 80x200";
  row.ptPrinter = win::FromUtf8(queue).c_str();
  row.ptIsCustomPage = 1;
  row.ptPageWidth = 80;
  row.ptPageHeight = 200;
  row.ptFontSize = 10;
  row.ptPageSpace = 5;
  row.ptRowSpace = 2;
  row.ptColumnSpace = 2;
  row.m_ullMask = PrintTemplateCol::kAll & ~PrintTemplateCol::id;
  // The row's id is used only when the insert succeeded; the 0 returned otherwise makes the
  // constructor stop.
  const DWORD ret = data.AddPrintTemplate(row);
  EXPECT_EQ(ret, 0u) << "bill template";
  return ret == 0 ? row.id : 0;
}

}  // namespace

SalePrinting::SalePrinting(SaleEnv& sale) {
  if (!sale.Ready() || !pelk::testing::UsePrivateCups()) return;
  const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
  if (queues.empty()) {
    ADD_FAILURE() << "PELK_CUPS_QUEUES names no queue";
    return;
  }
  queue_ = queues[0];

  // The print manager starts the printer program from the program folder.
  std::error_code error;
  // The error_code overload reports a failed copy through error instead of throwing, so it becomes
  // a test failure below. Overwriting lets the copy succeed when the folder already holds the
  // program.
  fs::copy_file(PELK_PRINTER_PATH, sale.Till().Folder().NativePath("PelkPrinter"),
                fs::copy_options::overwrite_existing, error);
  if (error) {
    ADD_FAILURE() << "copying the printer program: " << error.message();
    return;
  }

  const TillEnv::Workstation& w = sale.Station();
  template_ = AddBillTemplate(sale.Data(), w.bid, w.sid, queue_);
  if (template_ == 0) return;
  CCashier cashier;
  cashier.id = w.cid;
  cashier.cPrintBillTemplateId = template_;
  cashier.m_ullMask = CashierCol::cPrintBillTemplateId;
  cashier.m_ullWhere = CashierCol::id;
  // The cashier's row must be stored before the runtime is told to read it, or the runtime would
  // keep a cashier without the template.
  if (sale.Data().SetCashier(cashier) != 0) {
    ADD_FAILURE() << "the cashier's bill template";
    return;
  }
  // The runtime context keeps the cashier it read.
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (runtime == nullptr || runtime->SetCashierId(w.cid) != 0) {
    ADD_FAILURE() << "the runtime context did not take the cashier";
    return;
  }
  CConfigManager* config = CConfigManager::GetInstance();
  if (config == nullptr || config->SetBool(INI_PRINT_AUTO_PRINT_BILL, TRUE) != 0) {
    ADD_FAILURE() << "setting the automatic bill";
    return;
  }
  // Marking last keeps jobs already in the queue out of the counts.
  Mark();
  ready_ = true;
}

void SalePrinting::Mark() { mark_ = pelk::testing::LastCupsJobNumber(); }

// With the mark at 7 and the last job at 9, the result is 2.
int SalePrinting::JobsSinceMark() const { return pelk::testing::LastCupsJobNumber() - mark_; }

int SalePrinting::JobsSinceMarkWith(const std::string& needle) const {
  int count = 0;
  // The last number is read once, so jobs that arrive during the loop are not counted. With the
  // mark at 7 and the last at 9, jobs 8 and 9 are checked. Each may take up to 5 seconds to
  // appear, and one without a file is skipped.
  for (int n = mark_ + 1, last = pelk::testing::LastCupsJobNumber(); n <= last; ++n) {
    const std::string job = pelk::testing::WaitForCupsJobFile(n, 5000);
    if (!job.empty() && pelk::testing::ReadPdfText(job).find(needle) != std::string::npos) ++count;
  }
  return count;
}

std::string SalePrinting::WaitJobTextWith(const std::string& needle, int ms) const {
  // One deadline covers all jobs: with 3000 ms, a first job that takes 1000 leaves 2000 for the
  // next.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::string text;
  for (int n = mark_ + 1;; ++n) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) break;
    const std::string job = pelk::testing::WaitForCupsJobFile(n, static_cast<int>(left));
    if (job.empty()) break;
    text = pelk::testing::ReadPdfText(job);
    if (text.find(needle) != std::string::npos) break;
  }
  // After a timeout this is the text of the last job read, or empty if none came, so the caller
  // must still look for the needle.
  return text;
}

std::string BillMoney(LONG fen) {
  CString text;
  // The amount is formatted by PELKFormatPrice and turned into UTF-8, which gives a string that
  // can serve as the needle of the job readers.
  PELKFormatPrice(fen, text);
  return win::ToUtf8(static_cast<LPCWSTR>(text));
}

}  // namespace cashier::tilltest
