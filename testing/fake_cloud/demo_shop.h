// A demo shop served on the fake cloud: the restaurant "演示餐厅" with its
// business account, two employees, a station with one cashier (till), eight
// tables, a menu of four categories, thirty dishes with options and a set meal, and one
// member. It answers what a new workstation and a sale ask of the cloud (the
// log-ins and token refreshes, every list of the sync, station and cashier
// writes, order and stock uploads) and keeps what the tills send. Its data
// are made in code; it is a stand-in for tests and demonstrations only.
//
//   FakeCloud cloud;
//   DemoShop shop;
//   shop.Serve(cloud);  // the till's cloud address: cloud.HttpBase()
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pelk::testing {

class FakeCloud;

namespace demo {
class ShopState;
}

struct DemoShopOptions {
  std::string businessUser = "demo";
  std::string businessPassword = "demo123";
  int pageSize = 20;  // items on one page of every list (at least 1)
  // The printer (a print queue of the tills' computers) the shop's bills and kitchen tickets go to:
  // the cashiers' bill template names it and the station has a kitchen printer on it for each top
  // category. Empty: the shop prints on the tills' own printers.
  std::string printer;
  // The shop's tills log into a chat server (their cashier's "online" part
  // carries its number as the chat number); off, they have none.
  bool messageServer = false;
  // The tills print an online order's bill as soon as it arrives.
  bool printOnline = false;
  // A file that keeps the shop's state (what the tills added and uploaded, members, recharges, cards,
  // stock): read when the shop starts, written after every change. Empty: the shop forgets on exit.
  std::string stateFile;
};

// An account that logs in with a password, and the name shown for it.
struct DemoAccount {
  std::string username;
  std::string password;
  std::string name;
};

struct DemoStation {
  unsigned id = 0;  // the cloud's
  std::string guid;
  std::string display;
  std::string address;
  std::string mobile;
};

struct DemoCashier {
  unsigned id = 0;  // the cloud's
  std::string guid;
  std::string stationGuid;
  std::string name;
  std::string number;
};

struct DemoOrder {
  unsigned id = 0;  // the cloud's
  std::string guid;
  std::string number;
  long price = 0;          // fen
  bool cancelled = false;  // "isCancel" as the till last sent it, or set by a cancel
  std::string status;      // "status" as the till last sent it
};

// One line of an online order: a dish of the menu by its name, and how many.
struct DemoOnlineLine {
  std::string dish;
  int count = 1;
};

// An order a customer places online and pays there (WeChat unless told otherwise).
struct DemoOnlineOrder {
  std::string number;
  std::string customerNumber;
  std::string customerName;
  std::string mobile;
  std::vector<DemoOnlineLine> lines;
  std::string payMethod = "WEIXIN";
};

// A member of the shop (its own, or one a till registered), as the cloud holds it now.
struct DemoMember {
  unsigned id = 0;  // the cloud's
  std::string guid;
  std::string number;
  std::string display;
  std::string mobile;
  long amount = 0;  // the card's balance (fen)
};

// A member card recharge a till took in cash (or by POS or transfer).
struct DemoRecharge {
  std::string memberNumber;
  std::string orderNumber;
  long fee = 0;  // fen
  std::string method;
};

class DemoShop {
 public:
  // Access tokens last this long ("expires_in").
  static constexpr int kTokenSeconds = 7200;

  explicit DemoShop(DemoShopOptions options = {});
  ~DemoShop();
  DemoShop(const DemoShop&) = delete;
  DemoShop& operator=(const DemoShop&) = delete;

  // Puts the shop's handlers on every route it answers. The handlers share
  // the shop's state, so it lives as long as the cloud keeps them.
  void Serve(FakeCloud& cloud) const;

  DemoAccount BusinessAccount() const;
  std::vector<DemoAccount> Employees() const;
  // The shop's own members, to try the member views with; the shop asks no pay password of their cards.
  std::vector<DemoMember> ShopMembers() const;

  // Test hooks.
  // The next count calls of path (e.g. "/station/list") get the cloud's
  // error envelope with code and message.
  void FailNext(const std::string& path, int count, int code = 10015,
                const std::string& message = "操作失败");
  // Every add or update of the order of that number is refused for good with
  // the cloud's error envelope (code and message); code 0 takes it back.
  void RefuseOrder(const std::string& number, int code = 30004,
                   const std::string& message = "订单号重复使用");
  // Calls of path so far, failed and refused ones included.
  int Requests(const std::string& path) const;
  // Stations and cashiers the tills added, in the order they were added.
  std::vector<DemoStation> AddedStations() const;
  std::vector<DemoCashier> AddedCashiers() const;
  // The orders of the day: those the tills uploaded and those placed online,
  // in the order they first arrived.
  std::vector<DemoOrder> Orders() const;
  // A customer's paid online order, held by the cloud for the tills to
  // download ("/order/get"); empty (id 0) when a dish is not on the menu,
  // a count is not positive or the number is taken.
  DemoOrder PlaceOnlineOrder(const DemoOnlineOrder& order);
  // Members the tills registered, and the recharges they took, in their order.
  std::vector<DemoMember> AddedMembers() const;
  std::vector<DemoRecharge> Recharges() const;
  // Every access token handed out so far expires now.
  void ExpireTokens();
  // The next count WeChat pay calls (pay or query) answer that the customer
  // has not confirmed yet; the till then asks again.
  void WxPayUndecidedNext(int count = 1);
  // The member's stored-value balance now (fen; -1 for no such member).
  long MemberBalance(const std::string& number) const;

 private:
  std::shared_ptr<demo::ShopState> state_;
};

}  // namespace pelk::testing
