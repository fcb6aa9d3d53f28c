// The notification tests' till: one ChatTill (a till ready to sell whose chat
// client talks to a fake chat server) for the whole test program, on a
// private session bus where a stand-in desktop may be put, with or without
// a StatusNotifierWatcher (a kiosk has none). The notification view is put
// into the main window's view table. Helpers read the pop-up and store
// notification rows.
#pragma once

#include <memory>
#include <string>

#include "cashier/tests/support/chat_till.h"
#include "data/records/order.h"
#include "platform/ui/windows_ui.h"
#include "testing/tray_bus_fixture.h"

class CNotifyManager;
class CNotifytDlg;

namespace cashier::tilltest {

class NotifyEnv {
 public:
  // Made on first use, ended after the program's last test.
  static NotifyEnv& Get();
  static void End();

  bool Ready() const { return chat_ != nullptr && chat_->Ready(); }
  ChatTill& Chat() { return *chat_; }
  SaleEnv& Sale() { return chat_->Sale(); }
  TillEnv& Till() { return chat_->Till(); }
  CDataManager& Data() { return chat_->Data(); }
  CNotifyManager& Manager();

  // A stand-in desktop on the bus in place of the one there; null (and a
  // test failure) when it did not come up.
  tray_test::FakeDesktop* PutDesktop(bool watcher);
  // Takes the tray window down first, so its icon leaves the bus before the desktop.
  void RemoveDesktop();
  tray_test::FakeDesktop* Desktop() { return desktop_.get(); }

 private:
  NotifyEnv();
  ~NotifyEnv();

  tray_test::PrivateBus bus_;
  std::unique_ptr<ChatTill> chat_;
  std::unique_ptr<tray_test::FakeDesktop> desktop_;
};

// An online order as a notice shows it: receiver "顾客<n>", mobile, number
// "N-<n>", subject "菜品<n>".
COrder NoticeOrder(int n);

// The pop-up (null before the first notice) and what it shows.
CNotifytDlg* Popup();
RECT PopupRect();
std::wstring PopupTitle();
// The "content" property of its element "content".
std::wstring PopupContent();
// Runs the pop-up's timers until it is hidden again (at most 10 s of the clock); false when it did not hide.
bool RunPopupOut();

// Stored notifications: all of them removed, and one added (its id).
void DeleteAllNotifies(CDataManager& data);
UINT AddNotify(CDataManager& data, UINT bid, const std::wstring& from, LONGLONG sendAt,
               const std::wstring& title = L"新订单");

}  // namespace cashier::tilltest
