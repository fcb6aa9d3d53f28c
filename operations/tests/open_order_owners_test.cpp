// The till's open order takes its owners from the session, not from its
// caller: the first save names the session's business, station, cashier
// and salesperson, and each new line the session's business and
// salesperson and the bound member, waiting for payment and confirmed.
#include "data/records/order_status.h"
#include "operations/order_sale.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

using OpenOrderOwnersTest = OpsTest;

TEST_P(OpenOrderOwnersTest, ABareOrderAndLineTakeTheSessionsOwners) {
  CCustomer member;
  member.id = 77;
  member.bcGuid = L"member-guid";
  COrder order;  // no owners: the caller names none
  const CProduct product = Product(cola);
  COrderProduct line;
  line.opProductId = product.id;
  line.opName = product.pName;
  line.opPrice = line.opTotalPrice = product.pPrice;
  line.opCount = 1;
  PELK_OPEN_ORDER_SAVE save;
  save.member = &member;
  ASSERT_EQ(0u, Orders().AddOpenOrderLine(order, line, save, nullptr, 0));

  const COrder stored = Order(order.id);
  EXPECT_EQ(businessId, stored.oBusinessId);
  EXPECT_EQ(stationId, stored.oStationId);
  EXPECT_EQ(cashierId, stored.oCashierId);
  EXPECT_EQ(salerId, stored.oSalerId);
  EXPECT_EQ(Saler().GetDisplay(), stored.oSaler);
  EXPECT_EQ(77u, stored.oCustomerId);

  const std::vector<COrderProduct> lines = Lines(order.id);
  ASSERT_EQ(1u, lines.size());
  const COrderProduct& l = lines[0];
  EXPECT_EQ(businessId, l.opBusinessId);
  EXPECT_EQ(salerId, l.opEmployeeId);
  EXPECT_EQ(Saler().uGuid, l.opEmployeeGuid);
  EXPECT_EQ(Saler().GetDisplay(), l.opEmployee);
  EXPECT_EQ(77u, l.opCustomerId);
  EXPECT_EQ(CString(L"member-guid"), l.opCustomerGuid);
  EXPECT_EQ(CString(PelkOrderStatusText(EOrderStatus::kWaitPay)), l.opStatus);
  EXPECT_EQ(1, l.opIsConfirm);
  EXPECT_NE(0, l.created_at);
}

PELK_BACKEND_TESTS(OpenOrderOwnersTest);

}  // namespace
}  // namespace pelk::opstest
