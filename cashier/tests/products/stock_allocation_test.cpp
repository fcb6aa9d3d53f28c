// The stock-allocation list: every station's allocations, a receipt
// confirmed once with the cloud, a refused one changing nothing, and the
// batch confirmation run through the sync dialog.
#include <gtest/gtest.h>

#include <set>

#include "cashier/products/dlg_confirm_receive_stock.h"
#include "cashier/products/dlg_product_main.h"
#include "cashier/products/dlg_product_manager.h"
#include "cashier/products/dlg_stock_allocation_manager.h"
#include "cashier/skin_ids/dlg_confirm_receive_stock_ids.h"
#include "cashier/skin_ids/dlg_product_main_ids.h"
#include "cashier/tests/support/products_env.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace confirm = cashier::skin_ids::dlg_confirm_receive_stock;
using pelk::testing::ScriptedReply;

// Adds the steps and readings the allocation tests share. Stock, Salable and Sent read the present
// state at each call, so a test takes them before it acts and compares afterwards, whatever the
// seeds or earlier requests left behind.
class StockAllocationTest : public ProductsTest {
 protected:
  // The allocations page shown (its tab selected) and reloaded.
  PayScript& AllocationsShown() {
    return Shown().Then([this] {
      qvsTBSelectItem(View().GetTabBar(), cashier::skin_ids::dlg_product_main::kTabStockAllocations);
      Command(Allocations(), 32806);
      return true;
    });
  }
  // Finds a row by allocation id, so tests do not depend on the sort order. It sees only the rows
  // on show and gives -1 when the id is not among them.
  int RowOf(UINT id) {
    for (int i = 0; i < Allocations().GetList().GetItemCount(); ++i)
      if (Allocations().GetRowId(i) == id) return i;
    return -1;
  }
  int Stock(UINT pid) { return Env().Sale().ReadProduct(pid).pStock; }
  int Salable(UINT pid) { return Env().Sale().ReadProduct(pid).pSalableStock; }
  static size_t Sent(const std::string& path) {
    size_t n = 0;
    for (const auto& request : Cloud().Requests())
      if (request.path == path) ++n;
    return n;
  }
  // Looks through every text of the boxes recorded so far. rfind with position 0 can match only at
  // the very start, so what follows the prefix may vary.
  bool BoxStartsWith(const std::wstring& prefix) const {
    for (const Box& box : boxes_)
      for (const std::wstring& text : box.texts)
        if (text.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

TEST_F(StockAllocationTest, ListsEveryStationFindsNoScannedCodeAndTheProductsTabReloads) {
  AllocationsShown().Then([&] {
    CDlgStockAllocationManager& list = Allocations();
    pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("DlgStockAllocationManager.png");
    std::set<UINT> ids;
    for (int i = 0; i < list.GetList().GetItemCount(); ++i) ids.insert(list.GetRowId(i));
    // All three seeded allocations must be listed, including the one of another station that a
    // batch confirmation leaves out.
    EXPECT_EQ(ids, (std::set<UINT>{Seeds().alloc100, Seeds().alloc101, Seeds().alloc102}));
    EXPECT_EQ(PagesTextOf(list.GetSafeHwnd()), L"/共1页(3条)");
    // Newest first by the layout's default order.
    EXPECT_EQ(list.GetRowId(0), Seeds().alloc102);
    EXPECT_EQ(list.LookupScanned(L"B100"), 5u);
    EXPECT_EQ(FloatMessage(), L"进货记录没有找到\nB100");
    // Back on the products tab the product list is read again.
    Env().AddNamed(L"新到商品", L"新到商品", L"", 100);
    qvsTBSelectItem(View().GetTabBar(), cashier::skin_ids::dlg_product_main::kTabProducts);
    return true;
  });
  script_.Then([&] {
    EXPECT_EQ(Products().GetTotalRows(), static_cast<UINT>(Seeds().live + 1));
    return true;
  });
  Run();
}

// The first OK sends the request and the second falls into the wait for its reply. One request and
// one increase of 5 must come out of the two presses.
TEST_F(StockAllocationTest, ConfirmedOnceThoughOkIsPressedTwice) {
  const UINT pid = Seeds().received;
  const int stock = Stock(pid), salable = Salable(pid);
  const size_t sent = Sent("/psa/rcv");
  ScriptedReply reply = ScriptedReply::Ok("{\"errCode\":0,\"addStock\":5}");
  reply.delayMs = 800;  // still on its way at the second OK
  Cloud().Queue("POST", "/psa/rcv", reply);
  INT_PTR result = 0;
  // The row is looked up inside the posted call because the list is filled only once the earlier
  // steps have run.
  AllocationsShown().Post([&] { result = Allocations().ConfirmReceive(RowOf(Seeds().alloc100)); });
  script_.Then([&] {
    pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot("DlgConfirmReceiveStock.png");
    EXPECT_EQ(ElementText(script_.DialogWnd(), confirm::kProductText), L"商品00001");
    EXPECT_EQ(ElementText(script_.DialogWnd(), confirm::kBatchNumberText), L"B100");
    EXPECT_EQ(ElementText(script_.DialogWnd(), confirm::kCountText), L"5");
    return true;
  });
  script_.Click(IDOK).Then([&] {
    auto* dlg = dynamic_cast<CDlgConfirmReceiveStock*>(script_.Dialog());
    // The null check comes first, so a dialog that is missing or of another type fails the test
    // without a crash.
    EXPECT_TRUE(dlg != nullptr && dlg->IsSubmitting());
    EXPECT_EQ(FloatMessage(), L"正在提交确认...");
    return true;
  });
  script_.Click(IDOK);
  // The completion box has to be answered before the dialog can close.
  AnswerBox();
  script_.WaitClosed();
  Run();
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(BoxTextSeen(L"确认完成"));
  // Counted against the number taken at the start, so a second request from the second OK would
  // show up as sent + 2.
  EXPECT_EQ(Sent("/psa/rcv"), sent + 1);
  EXPECT_EQ(Stock(pid), stock + 5);
  EXPECT_EQ(Salable(pid), salable + 5);
}

// The refusal carries an addStock of 5 along with its error code, so the unchanged stock proves
// that the code decides and the amount is ignored.
TEST_F(StockAllocationTest, RefusedConfirmationKeepsTheStockAndTheDialog) {
  const UINT pid = Seeds().received;
  const int stock = Stock(pid);
  Cloud().Queue("POST", "/psa/rcv",
                ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"未发货\",\"addStock\":5}"));
  INT_PTR result = 0;
  AllocationsShown().Post([&] { result = Allocations().ConfirmReceive(RowOf(Seeds().alloc100)); });
  script_.Click(IDOK);
  AnswerBox();
  script_.Then([&] {
    auto* dlg = dynamic_cast<CDlgConfirmReceiveStock*>(script_.Dialog());
    // IsSubmitting must be false again after the refusal, or OK could not be used for another try.
    EXPECT_TRUE(dlg != nullptr && !dlg->IsSubmitting()) << "open for another try";
    return true;
  });
  script_.Click(IDCANCEL).WaitClosed();
  Run();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(BoxStartsWith(L"确认失败：")) << "the cloud's refusal is shown";
  EXPECT_EQ(Stock(pid), stock);
}

TEST_F(StockAllocationTest, BatchConfirmationRunsInTheSyncDialog) {
  const ProductSeeds& s = Seeds();
  const int received = Stock(s.received), cab = Stock(s.cab), slab = Stock(s.slab);
  const size_t sent = Sent("/psa/batchrcv");
  // Each entry in the reply has its own result and amount: id 100 adds 5 to the received product
  // and id 101 adds 3 to cab. Nothing is returned for the allocation of slab.
  Cloud().Queue("POST", "/psa/batchrcv",
                ScriptedReply::Ok("{\"errCode\":0,\"psas\":[{\"id\":100,\"errCode\":0,\"addStock\":5},"
                                  "{\"id\":101,\"errCode\":0,\"addStock\":3}]}"));
  // 99 marks a call that has not returned yet; 0 cannot serve, as it is the expected result.
  DWORD result = 99;
  AllocationsShown().Post([&] { result = Allocations().BatchConfirmReceive(); });
  script_.Then([] {
    pelk::testing::Advance(1000);  // the dialog starts its run after a second
    return true;
  });
  // The dialog closes before BatchConfirmReceive returns, so the script also waits for result to
  // change before the run may end.
  script_.WaitClosed().Until([&] { return result != 99; });
  Run();
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(Sent("/psa/batchrcv"), sent + 1);
  EXPECT_EQ(Stock(s.received), received + 5);
  EXPECT_EQ(Stock(s.cab), cab + 3);
  EXPECT_EQ(Stock(s.slab), slab) << "another station's allocation is not sent";
}

}  // namespace
}  // namespace cashier::tilltest
