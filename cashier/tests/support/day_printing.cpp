// The shop's printers: its bill template and kitchen printers are kept in the
// cloud, all on the private CUPS queue, and the till's first sync brought them
// in.
#include <gtest/gtest.h>

#include "cashier/tests/support/day_till.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"

namespace cashier::daytest {

void SetUpPrinting(DayTill& day) {
  const std::wstring queue = win::FromUtf8(day.Queue());
  // A kitchen printer for each top category, on the queue, each with its template.
  const auto printers = day.Db().Rows(
      L"SELECT pName, pDeviceName, pCategoryId, pTemplateId FROM pelkPrinter WHERE pEnable = 1 AND pDelete = "
      L"0");
  ASSERT_EQ(printers.size(), 4u) << "the kitchen printers did not come with the first sync";
  for (const auto& p : printers) {
    EXPECT_EQ(p[1], queue) << win::ToUtf8(p[0]);
    EXPECT_NE(p[2], L"0") << win::ToUtf8(p[0]) << " has no category";
    EXPECT_NE(p[3], L"0") << win::ToUtf8(p[0]) << " has no template";
  }
  // The till's cashier prints its bills on the queue.
  EXPECT_EQ(day.Db().Number(L"SELECT COUNT(*) FROM pelkCashier c JOIN pelkPrintTemplate t ON "
                            L"t.id = c.cPrintBillTemplateId WHERE t.ptPrinter = '" +
                            queue + L"'"),
            1);
}

}  // namespace cashier::daytest
