// An online order received (ORDER_RECV_ONLINE, posted from the online-order
// manager's thread): read back, and its bill printed only when the current
// cashier prints online orders; an order that cannot be read stops there.
#include <gtest/gtest.h>

#include <thread>

#include "cashier/tests/support/till_env.h"
#include "cashier/tests/support/ui_probe.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/order.h"
#include "data/runtime_manager.h"

namespace {

using cashier::tilltest::PumpUntil;
using cashier::tilltest::TillEnv;
using cashier::uitest::LogProbe;

// One run of the test: whether the order is in the database, the cashier's cPrintOnline, and
// whether a bill must come out.
struct OnlineCase {
  const char* name;
  bool stored;
  int printOnline;
  bool printed;
};

TEST(UiOnlineOrderTest, ReadBackAndPrintedOnlyWhenTheCashierPrintsOnline) {
  const OnlineCase cases[] = {
      {"stored, cashier prints online", true, 1, true},
      {"stored, cashier does not", true, 0, false},
      {"not stored", false, 1, false},
  };
  for (const OnlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TillEnv env;
    ASSERT_EQ(env.Start(), 0u);
    const UINT bid = env.AddBusiness(L"demo");
    const UINT sid = env.AddStation(bid, L"front", L"前台");
    env.AddCashier(bid, sid, L"till-1", true,
                   [&](CCashier& cashier) { cashier.cPrintOnline = c.printOnline; });
    CRuntimeManager::GetInstance()->SetCashierOutdate();
    // No order has this id: each case starts its own till, and only a stored order replaces it.
    UINT oid = 9999;
    if (c.stored) {
      COrder order;
      order.oBusinessId = bid;
      order.oNumber = L"1026121500000001";
      // Every column but the id is written; AddOrder fills that in, and the notification carries
      // it.
      order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
      ASSERT_EQ(env.Data().AddOrder(order), 0u);
      oid = order.id;
    }
    LogProbe log;
    // The call returns 0 even for an order that does not exist, as the lookup happens later on the
    // GUI thread.
    std::thread online([oid] { EXPECT_EQ(CMyUIManager::GetInstance()->OrderNotifyRecvOnline(oid), 0u); });
    online.join();
    // Waiting for the cell's exit line matters for the cases that print nothing: by then a bill
    // would have been logged.
    ASSERT_TRUE(PumpUntil([&] { return log.Exits(L"CMatrixForm::MTX_ALL_ORDER_RECV_ONLINE") == 1; }));
    EXPECT_EQ(log.Has(L"fail query order:ret="), !c.stored);
    EXPECT_EQ(!log.Of(L"CPrintManager::PrintBill").empty(), c.printed);
  }
}

}  // namespace
