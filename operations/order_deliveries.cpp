// The delivery record of an order: stored from the delivery dialog, a
// temporary one dropped, and the cloud's word on a shipped order (the
// delivery row confirmed and the order's delivery state) stored together.
// Each is one transaction (a savepoint inside the caller's).
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/delivery.h"
#include "data/records/order.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

DWORD COrderManager::StoreOrderDelivery(CDelivery& delivery) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  if (delivery.oid == 0) return RESULT_INVALID_PARAM;
  const bool add = delivery.id == 0;
  if (add) {
    delivery.m_ullMask = DeliveryCol::kAll & ~DeliveryCol::id;
    delivery.m_ullWhere = 0;
  } else {
    delivery.m_ullWhere = DeliveryCol::id;
  }
  const DWORD ret = PelkInOrderTransaction(
      data, [&] { return add ? data->AddDelivery(delivery) : data->SetDelivery(delivery); });
  if (ret != RESULT_OK && add) delivery.id = 0;
  return ret;
}

DWORD COrderManager::DropTempDelivery(UINT deliveryId) {
  const char* const fn = "COrderManager::DropTempDelivery";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  if (deliveryId == 0) return RESULT_OK;
  return PelkInOrderTransaction(data, [&]() -> DWORD {
    CDelivery row;
    row.id = deliveryId;
    row.m_ullMask = DeliveryCol::dTemp;
    row.m_ullWhere = DeliveryCol::id;
    // The cloud may have confirmed it meanwhile (dTemp cleared): then it stays.
    DWORD ret = data->GetDelivery(row);
    if (ret == RESULT_NOT_EXIST) return RESULT_OK;
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"fail query delivery:ret=%d,did=%u", ret, deliveryId);
      return ret;
    }
    if (!row.dTemp) return RESULT_OK;
    row.m_ullWhere = DeliveryCol::id;
    ret = data->DeleteDelivery(row);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"fail delete temp delivery:ret=%d,did=%u", ret, deliveryId);
    return ret;
  });
}

DWORD COrderManager::StoreDeliveryReply(UINT deliveryId, UINT deliveryRid, COrder& order) {
  const char* const fn = "COrderManager::StoreDeliveryReply";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  return PelkInOrderTransaction(data, [&]() -> DWORD {
    if (deliveryId != 0 && deliveryRid != 0) {
      CDelivery row;
      row.id = deliveryId;
      row.rid = deliveryRid;
      row.dTemp = 0;
      row.m_ullMask = DeliveryCol::rid | DeliveryCol::dTemp;
      row.m_ullWhere = DeliveryCol::id;
      // No row changed: dropped meanwhile, or (MariaDB) confirmed already.
      const DWORD ret = data->SetDelivery(row);
      if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
        ORDER_LOG('e', fn, L"fail update delivery:ret=%d,did=%u,rid=%u", ret, deliveryId, deliveryRid);
        return ret;
      }
    }
    const DWORD ret = data->SetOrderEx(order, nullptr, 0);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"save order fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  });
}
