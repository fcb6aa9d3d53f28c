// New orders: the owners, member and defaults a fresh order is filled with,
// and inserting an order with its lines and the stock they take.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/record_time.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"
#include "operations/salable_stock.h"

// Copies the identity of the four records into the order as plain values, so later changes to
// those records do not reach it. No column is marked in m_ullMask here: InitNewOrder marks them
// afterwards, and any other caller that wants them written must do its own marking.
void COrderManager::FillOrderOwners(COrder& order, const CBusiness& business, const CStation& station,
                                    const CCashier& cashier, const CUser& saler) {
  order.oBusinessId = business.id;
  order.oCashierId = cashier.id;
  order.cashierGuid = cashier.cGuid;
  order.oCashierNumber = cashier.cNumber;
  order.oSalerId = saler.id;
  order.oSaler = saler.GetDisplay();
  order.oSalerNumber = saler.uEmployeeNumber;
  order.oStationId = station.id;
  order.oStationGuid = station.sGuid;
  order.oStationName = station.sDisplay;
}

void COrderManager::FillTillOrderOwners(COrder& order, const CBusiness& business, const CStation& station,
                                        const CCashier& cashier, const CUser& saler) {
  FillOrderOwners(order, business, station, cashier, saler);
  // GetAddress joins the address parts into the record it is called on.
  CStation delivering = station;
  order.oDeliveryStationId = delivering.id;
  order.oDeliveryStationGuid = delivering.sGuid;
  order.oAddress = delivering.GetAddress();
}

// Overwrites all five member fields together, so nothing of an earlier member stays behind. As in
// FillOrderOwners, the mask is left alone.
void COrderManager::FillOrderMember(COrder& order, const CCustomer& member) {
  order.oCustomerId = member.id;
  order.oCustomerGuid = member.bcGuid;
  order.oCustomerNumber = member.bcNumber;
  order.oReceiver = member.bcDisplay;
  order.oMobile = member.bcMobile;
}

void COrderManager::FillNewOrder(COrder& order, const CBusiness& business, const CStation& station,
                                 const CCashier& cashier, const CUser& saler) {
  FillOrderOwners(order, business, station, cashier, saler);
  order.oType = L"COMMON";
  order.oIsOnline = 0;
  order.oIsTemp = 1;
  order.oIsCancel = 0;
  order.oCancelable = 1;
  order.oDeliveryType = L"INSTORE";

  order.created_at = PelkRecordNow();
  // Copied from created_at, not read from the clock again, so a fresh order starts with two equal
  // times.
  order.updated_at = order.created_at;
  order.oModify = 1;

  order.MakeGuid();
  // The number is built from rbid and sRid, not from the local id values that FillOrderOwners
  // stored.
  order.MakeOrderNumber(business.rbid, station.sRid);
}

DWORD COrderManager::InitNewOrder(COrder& order) {
  const char* const fn = "COrderManager::InitNewOrder";
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  // A missing runtime manager leaves all four pointers null, so the single check below covers that
  // case too.
  CBusiness* business = runtime ? runtime->GetBusiness() : nullptr;
  CStation* station = runtime ? runtime->GetStation() : nullptr;
  CCashier* cashier = runtime ? runtime->GetCashier() : nullptr;
  CUser* saler = runtime ? runtime->GetSaler() : nullptr;
  // Callers run this after log-in only; an order without its owners would be
  // stored unattributed, so nothing is filled.
  if (!business || !station || !cashier || !saler || saler->id == 0) {
    ORDER_LOG('e', fn, L"runtime context incomplete:bid=%u,sid=%u,cid=%u,uid=%u", business ? business->id : 0,
              station ? station->id : 0, cashier ? cashier->id : 0, saler ? saler->id : 0);
    return RESULT_INVALID_PARAM;
  }

  FillNewOrder(order, *business, *station, *cashier, *saler);
  // Set after the filling because the Fill methods mark nothing; with every column marked, the
  // insert takes the defaults as well.
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = 0;
  return RESULT_OK;
}

DWORD COrderManager::AddOrder(COrder& order, int lowerStock, bool* stockFailed) {
  const char* const fn = "COrderManager::AddOrder";
  ORDER_SCOPE_LOG(log, fn, L"onumber=%s", order.oNumber.GetString());
  // Cleared before the first return, so a failed begin, insert or commit reports false; only the
  // stock loop sets it.
  if (stockFailed) *stockFailed = false;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"begin fail:ret=%d", ret);
    return ret;
  }

  // One clock reading serves all three times and replaces those from FillNewOrder, so a stored
  // order dates from its insert, not from when it was first filled.
  order.oCommitAt = PelkRecordNow();
  order.created_at = order.oCommitAt;
  order.updated_at = order.oCommitAt;
  // Added to the mask with OR, so the columns the caller has marked stay marked.
  order.m_ullMask |= OrderCol::oCommitAt | OrderCol::created_at | OrderCol::updated_at;
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  // The GUID alone decides: when it is empty, id, GUID and name are all replaced from the
  // session's station, even if an id was set. Without a session station the insert goes on with
  // the fields as they are.
  if (order.oStationGuid.IsEmpty()) {
    if (CStation* station = runtime ? runtime->GetStation() : nullptr) {
      order.oStationId = station->id;
      order.oStationGuid = station->sGuid;
      order.oStationName = station->sDisplay;
      order.m_ullMask |= OrderCol::oStationId | OrderCol::oStationGuid | OrderCol::oStationName;
    }
  }
  if (order.cashierGuid.IsEmpty()) {
    if (CCashier* cashier = runtime ? runtime->GetCashier() : nullptr) {
      order.oCashierId = cashier->id;
      order.cashierGuid = cashier->cGuid;
      order.oCashierNumber = cashier->cNumber;
      order.m_ullMask |= OrderCol::oCashierId | OrderCol::oCashierNumber;
    }
  }

  ret = data->AddOrderEx(order);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"add order fail:ret=%d", ret);
    transaction.Rollback();
    return ret;
  }
  if (lowerStock && order.GetProductCount() > 0) {
    // The lines take their stock as a line added at the till takes it: only
    // while it covers them, a set meal only while its parts do.
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      const COrderProduct* line = lines.GetNext(pos);
      // Only a top-level line passes on its meal category. With opMealId 7, a line with opParentId
      // 0 passes 7, while a sub line with opParentId 3 passes 0 and is taken as a plain product.
      const UINT mealCategory = line->opParentId == 0 ? static_cast<UINT>(line->opMealId) : 0;
      ret =
          stockstep::TakeLineStock(*data, line->opProductId, mealCategory, static_cast<LONG>(line->opCount));
      if (ret != RESULT_OK) {
        ORDER_LOG('e', fn, L"update product stock fail:ret=%d,pid=%u", ret, line->opProductId);
        if (stockFailed) *stockFailed = true;
        break;
      }
    }
  }
  // A failed commit lands in ret as well and takes the same path as a stock failure.
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) {
    transaction.Rollback();
    // The rows are gone: a retry inserts the order and its lines again.
    order.id = 0;
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) lines.GetNext(pos)->id = 0;
  }
  return ret;
}
