/*
 * Stores three paid online orders with their lines through the shop's data manager. Add calls the
 * file-local AddOrder once per order, and the first non-zero code ends the run and goes back to
 * the caller. An order is stored before its lines because the lines carry the id the order has
 * after storing. That id also goes into the caller's member as soon as the order is in, so it is
 * set even if a line fails afterwards.
 */
#include "printing/tests/package_orders.h"

#include <initializer_list>

#include "data/records/all_records.h"

namespace pelk::printtest {

namespace {

struct LineRow {
  const wchar_t* name;
  UINT price;
  UINT count;
  const wchar_t* package;
  UINT weights;  // 0: sold by count
};

DWORD AddOrder(PrintFixture& shop, const wchar_t* number, const wchar_t* receiver, const wchar_t* mobile,
               LONGLONG commitAt, std::initializer_list<LineRow> lines, UINT& id) {
  CDataManager& data = shop.Data();
  COrder order;
  order.InitOnline();
  order.oBusinessId = shop.businessId;
  order.oStationId = shop.stationId;
  order.oDeliveryStationId = PackageOrders::kDeliveryStation;
  order.MakeGuid();
  order.oNumber = number;
  order.oSubject = number;
  order.oType = L"NORMAL";
  order.oStatus = L"PAID";
  order.oReceiver = receiver;
  order.oMobile = mobile;
  order.oAddress = L"北京路1号";
  // The first order gives 1000 * 2 + 500 * 1 + 2800 * 1 = 5300; an order without lines keeps the
  // price it started with.
  for (const LineRow& line : lines) order.oPrice += line.price * line.count;
  order.oProductPrice = order.oPaidAmount = order.oPrice;
  order.oIsPaid = 1;
  order.oCommitAt = order.created_at = order.updated_at = commitAt;
  // The id column is left out of the mask; the id is read from the record after the insert.
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  if (const DWORD ret = data.AddOrder(order)) return ret;
  id = order.id;
  for (const LineRow& row : lines) {
    COrderProduct line;
    line.opBusinessId = shop.businessId;
    line.opOrderId = order.id;
    line.MakeGuid();
    line.opName = row.name;
    line.opProductPrice = line.opPrice = row.price;
    line.opCount = row.count;
    // For weighed goods the weight does not enter the total: the 150 of 橙子 is stored beside 2800 *
    // 1 = 2800.
    line.opTotalPrice = row.price * row.count;
    line.opPackageNumber = row.package;
    if (row.weights != 0) {
      line.opEnableWeight = 1;
      line.opWeights = row.weights;
      line.opWeightUnit = L"斤";
    }
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    if (const DWORD ret = data.AddOrderProduct(line)) return ret;
  }
  return 0;
}

}  // namespace

DWORD PackageOrders::Add(PrintFixture& shop) {
  const LONGLONG noon = PrintFixture::SummaryDayNoon();
  if (const DWORD ret = AddOrder(shop, L"W20261201001", L"李雷", L"13800000001", noon + 60,
                                 {{L"苹果", 1000, 2, L"SF1001", 0},
                                  {L"香蕉", 500, 1, L"SF1001", 0},
                                  {L"橙子", 2800, 1, L"SF1002", 150}},
                                 twoPackages))
    return ret;
  if (const DWORD ret = AddOrder(shop, L"W20261201002", L"韩梅梅", L"13800000002", noon + 120, {}, noLines))
    return ret;
  return AddOrder(
      shop, L"W20261201003", L"张三", L"13800000003", noon + 180,
      {{L"苹果", 1000, 1, L"YT01", 0}, {L"苹果", 1000, 1, L"YT02", 0}, {L"苹果", 1000, 1, L"YT03", 0}},
      threePackages);
}

}  // namespace pelk::printtest
