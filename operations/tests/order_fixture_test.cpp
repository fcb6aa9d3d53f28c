// The shop the operations run in: its context and catalogue as stored.
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

using OrderFixtureTest = OpsTest;

TEST_P(OrderFixtureTest, ContextCatalogueAndTablesAreStored) {
  EXPECT_EQ(businessId, Runtime().GetBusinessId());
  ASSERT_NE(nullptr, Runtime().GetCashier());
  EXPECT_EQ(cashierId, Runtime().GetCashier()->id);
  EXPECT_EQ(salerId, Saler().id);
  EXPECT_EQ(mealCategory, Product(meal).pMealId);
  EXPECT_EQ(kSubProducts, static_cast<int>(subs.size()));
  EXPECT_EQ(CString(L"瓶"), Product(cola).pStockUnit);
  EXPECT_EQ(CString(L"B"), Room(tableB).rDisplay);
  EXPECT_EQ(CString(L"IDLE"), Room(tableC).rStatus);
}

PELK_BACKEND_TESTS(OrderFixtureTest);

}  // namespace
}  // namespace pelk::opstest
