// Notification record chores: type names and the notice of a new online order.
#include "data/records/notify.h"

#include "data/records/order.h"
#include "data/records/record_time.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/time_helpers.h"

// One clock reading serves both times, so a new record has them equal.
CNotify::CNotify() { created_at = updated_at = PelkRecordNow(); }

LPCTSTR CNotify::GetTypeDisp() const {
  switch (nType) {
    case NOTIFY_TYPE_SYSTEM: return L"系统通知";
    case NOTIFY_TYPE_MESSAGE: return L"消息";
    case NOTIFY_TYPE_NEW_ORDER: return L"新订单";
    default: return L"未知消息";
  }
}

void CNotify::InitNewOrder(const COrder& order) {
  // Assigned rather than added, so column bits set earlier are dropped.
  m_ullMask = NotifyCol::kAll & ~NotifyCol::id;
  oid = order.id;
  nType = NOTIFY_TYPE_NEW_ORDER;
  nFrom = order.oReceiver;
  nTitle = order.oSubject;
  nSendAt = order.oCommitAt;
  CString price, time;
  PELKFormatPrice(order.oPrice, price);
  PELKFormatDateTime(order.oCommitAt, L"%m-%d %H:%M", time, FALSE);
  // Format takes variable arguments, so each string is passed as a plain character pointer through
  // GetString. Price and time are formatted first because their text goes in here.
  nContent.Format(L"订单号:%s\n商品：%s\n总价：%s\n时间：%s", order.oNumber.GetString(),
                  order.oSubject.GetString(), price.GetString(), time.GetString());
}
