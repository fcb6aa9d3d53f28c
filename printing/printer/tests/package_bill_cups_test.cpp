// Package labels end to end: a package bill's print file of an order with three
// package numbers, printed by the real PelkPrinter through the private CUPS of
// tools/test-services, comes out as one job of three 100 x 80 mm pages, one
// label a page.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/order_columns.h"
#include "platform/win/codepage.h"
#include "printing/print_package_bill.h"
#include "printing/tests/package_orders.h"
#include "printing/tests/print_fixture.h"
#include "printing/tests/print_test_support.h"
#include "testing/cups_jobs.h"
#include "testing/file_helpers.h"
#include "testing/run_tool.h"
#include "testing/wait.h"

namespace {

namespace fs = std::filesystem;

TEST(PackageBillThroughCups, ThreePackagesPrintThreeLabelPages) {
  ASSERT_TRUE(pelk::testing::UsePrivateCups());
  const std::vector<std::string> queues = pelk::testing::PrivateCupsQueues();
  ASSERT_FALSE(queues.empty());
  print_test::UseTestFonts();
  pelk::printtest::PrintFixture db;
  ASSERT_EQ(0u, db.Open()) << db.FailedStep();
  pelk::printtest::PackageOrders orders;
  ASSERT_EQ(0u, orders.Add(db));
  const std::string program = db.Folder().NativePath("PelkPrinter");
  fs::copy_file(PELK_PRINTER_PATH, program, fs::copy_options::overwrite_existing);

  // The bill keeps its own 100 x 80 mm page, as the paper of the queue.
  CPrintPackageBill bill;
  COrder order;
  order.id = orders.threePackages;
  order.m_ullWhere = OrderCol::id;
  bill.SetFilter(order);
  bill.SetCustomPageSize(bill.GetPageSize());
  bill.SetPrinter(win::FromUtf8(queues[0]).c_str());
  const std::string file = db.Folder().NativePath("labels.pelkprint");
  ASSERT_EQ(0u, bill.SaveFile(win::FromUtf8(file).c_str()));

  const int before = pelk::testing::LastCupsJobNumber();
  const std::string errFile = db.Folder().NativePath("stderr.txt");
  ASSERT_EQ(0, pelk::testing::RunProgram(program, {file, "-q", "-o"}, errFile))
      << pelk::testing::ReadFile(errFile);
  ASSERT_TRUE(pelk::testing::WaitUntil([&] { return pelk::testing::LastCupsJobNumber() > before; }, 30000));
  const std::string job = pelk::testing::WaitForCupsJobFile(before + 1, 30000);
  ASSERT_FALSE(job.empty());

  EXPECT_EQ(3, print_test::PdfPageCount(job));
  for (const pelk::testing::PdfPage& page : pelk::testing::ReadPdfPages(job)) {
    EXPECT_NEAR(100, page.widthMm, 0.5);
    EXPECT_NEAR(80, page.heightMm, 0.5);
  }
  // Every page holds the whole strip; what lies on page n is its label.
  const double pageHeight = 80 * 96 / 25.4;
  std::set<std::pair<int, std::string>> shown;
  for (const print_test::PdfWord& word : print_test::ReadPdfWords(job))
    if (word.text.starts_with("YT0") && word.top >= 0 && word.bottom <= pageHeight)
      shown.insert({word.page, word.text});
  EXPECT_EQ(shown, (std::set<std::pair<int, std::string>>{{1, "YT01"}, {2, "YT02"}, {3, "YT03"}}));
}

}  // namespace
