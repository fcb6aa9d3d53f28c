// The notices the sliding pop-up shows: one item each, owned by the
// notification manager's pending list until the pop-up takes it, then by the
// pop-up until the next one replaces it.
#pragma once

#include "platform/win/cstring.h"

class COrder;

class CNotifyItem {
 public:
  virtual ~CNotifyItem() = default;
  // The pop-up's title (its window text).
  virtual CString GetTitle() = 0;
  // The text under the title.
  virtual CString GetContent() = 0;
  // A click on the pop-up while the item is shown.
  virtual void OnClick() = 0;
};

// A new online order.
class CMsgNotifyItem : public CNotifyItem {
 public:
  explicit CMsgNotifyItem(const COrder& order);

  CString GetTitle() override;
  CString GetContent() override;
  // Nothing: the order is already in the order list and the notification view.
  void OnClick() override {}

  const CString& GetCustomerNumber() const { return m_strCustomerNumber; }

 private:
  CString m_strReceiver;
  CString m_strMobile;
  CString m_strNumber;
  CString m_strSubject;
  CString m_strCustomerNumber;
};
