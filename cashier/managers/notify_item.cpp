/*
 * Copies an order's texts when the notice is made and formats them on request, so the notice can
 * wait in the list after the order object itself is gone.
 */
#include "cashier/managers/notify_item.h"

#include "data/records/order.h"

CMsgNotifyItem::CMsgNotifyItem(const COrder& order)
    : m_strReceiver(order.oReceiver),
      m_strMobile(order.oMobile),
      m_strNumber(order.oNumber),
      m_strSubject(order.oSubject),
      m_strCustomerNumber(order.oCustomerNumber) {}

CString CMsgNotifyItem::GetTitle() { return L"新订单通知"; }

CString CMsgNotifyItem::GetContent() {
  CString text;
  text.Format(L"会员：%s(%s)\n订单号：%s\n商品：%s", m_strReceiver.GetString(), m_strMobile.GetString(),
              m_strNumber.GetString(), m_strSubject.GetString());
  return text;
}
