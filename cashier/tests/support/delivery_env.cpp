/*
 * Seeds a till's database with the rows the delivery tests start from and reads back the
 * deliveries they left. The constructor adds the courier companies and sets the ready flag only
 * once both are stored, so Ready() has to hold before Company() or SeedOrder() is used. An order
 * begins as an ordinary paid sale and is then turned into an online one by an update.
 */
#include "cashier/tests/support/delivery_env.h"

#include <gtest/gtest.h>

#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/till_env.h"
#include "data/data_manager.h"
#include "data/records/delivery_company.h"
#include "database/smart_query.h"

namespace cashier::tilltest {

// --- DeliveryTill ---

DeliveryTill::DeliveryTill() {
  if (!pay_.Ready()) return;
  const struct { LPCWSTR name, code; } companies[] = {{L"顺丰速运", L"SF"}, {L"中通快递", L"ZTO"}};
  for (int i = 0; i < 2; ++i) {
    CDeliveryCompany row;
    row.rid = 500 + i;
    row.dcName = companies[i].name;
    row.dcCode = companies[i].code;
    row.m_ullMask = DeliveryCompanyCol::kAll & ~DeliveryCompanyCol::id;
    if (Data().AddDeliveryCompany(row) != 0) {
      ADD_FAILURE() << "courier company " << i;
      return;
    }
    companies_[i] = row.id;
  }
  ready_ = true;
}

COrder DeliveryTill::SeedOrder(LPCWSTR deliveryType) {
  const UINT oid = SeedPayOrder(PayOrder{{{pay_.Sale().Catalogue().cola, 1, 1200}}, 0, 1200});
  COrder order;
  order.id = oid;
  order.oIsOnline = 1;
  order.oDeliveryType = deliveryType;
  // Only these two columns are written, to the row matched by id; the rest of the seeded sale
  // stays as it was.
  order.m_ullMask = OrderCol::oIsOnline | OrderCol::oDeliveryType;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(Data().SetOrder(order), 0u);
  return ReadOrder(oid);
}

std::vector<CDelivery> DeliveryTill::Deliveries(UINT oid) {
  std::vector<CDelivery> rows;
  // One record serves first as the filter on oid, then as the buffer each fetch overwrites, hence
  // the copy into the list.
  CDelivery row;
  row.oid = oid;
  row.m_ullMask = DeliveryCol::kAll;
  row.m_ullWhere = DeliveryCol::oid;
  CDBSmartQuery* query =
      Data().StartGetDelivery(row, 0, 0, static_cast<LPCTSTR>(nullptr), DeliveryCol::id, 1);
  // A null query can mean no rows or a failed read; only the failure fails the test.
  if (query == nullptr) {
    EXPECT_FALSE(Data().LastCursorFailed()) << "reading the deliveries of order " << oid;
    return rows;
  }
  while (Data().GetNextDelivery(query, row)) rows.push_back(row);
  Data().EndQuery(query);
  return rows;
}

}  // namespace cashier::tilltest
