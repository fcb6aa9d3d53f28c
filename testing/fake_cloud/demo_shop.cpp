/*
 * Connects one shared shop state to the fake cloud's routes and gives tests a typed view of it.
 * Requests reach the state through the handlers that Serve installs, while the test hooks read or
 * change the same state directly under its mutex. Readers hand back copies built while the lock is
 * held, so a result is a snapshot that later requests don't alter. The record lists are read
 * through one template that picks a list and splits it by the added flag.
 */
#include "testing/fake_cloud/demo_shop.h"

#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"
#include "testing/fake_cloud/fake_cloud.h"

namespace pelk::testing {

using demo::Record;
using demo::TextOf;

DemoShop::DemoShop(DemoShopOptions options) : state_(std::make_shared<demo::ShopState>(options)) {}

DemoShop::~DemoShop() = default;

void DemoShop::Serve(FakeCloud& cloud) const {
  for (const demo::Route& route : demo::ShopRoutes()) {
    // The handler copies the shared pointer, so the state outlives this DemoShop while the cloud
    // holds the handler. The route is captured by reference, so the route table has to outlive the
    // handlers too.
    cloud.SetHandler(route.method, route.path, [state = state_, &route](const RecordedRequest& request) {
      return state->Answer(route, request);
    });
  }
}

DemoAccount DemoShop::BusinessAccount() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  const demo::Account& a = state_->data.owner;
  // The returned copy is built before the lock is released.
  return DemoAccount{a.username, a.password, a.name};
}

std::vector<DemoAccount> DemoShop::Employees() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<DemoAccount> accounts;
  for (const demo::Account& a : state_->data.staff)
    accounts.push_back(DemoAccount{a.username, a.password, a.name});
  return accounts;
}

void DemoShop::FailNext(const std::string& path, int count, int code, const std::string& message) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // A second call for the same path replaces the first: 2 and then 3 leaves 3 failures, not 5.
  state_->failures[path] = demo::ShopState::Failure{count, code, message};
}

void DemoShop::RefuseOrder(const std::string& number, int code, const std::string& message) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Refusal reads just the code and message, so the count of 0 stored below doesn't limit the
  // refusal; it lasts until code 0 erases it.
  if (code == 0)
    state_->refusedOrders.erase(number);
  else
    state_->refusedOrders[number] = demo::ShopState::Failure{0, code, message};
}

int DemoShop::Requests(const std::string& path) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Looked up with find because operator[] would add an entry for a path that was never called.
  auto it = state_->requests.find(path);
  return it == state_->requests.end() ? 0 : it->second;
}

namespace {

// The records of one kind the tills made (added) or the shop's own, each as make turns its JSON.
template <class T, class Make>
std::vector<T> Kept(demo::ShopState& state, std::vector<Record> demo::ShopData::*records, bool added,
                    Make make) {
  // Held while make runs, so make must not call back into a DemoShop method that takes this mutex.
  std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<T> out;
  for (const Record& r : state.data.*records)
    if (r.added == added) out.push_back(make(r.json));
  return out;
}

template <class T, class Make>
std::vector<T> Added(demo::ShopState& state, std::vector<Record> demo::ShopData::*records, Make make) {
  // T appears only in the return type and can't be deduced, so callers name it.
  return Kept<T>(state, records, true, make);
}

DemoMember MemberOf(const Json::Value& j) {
  return DemoMember{j["id"].asUInt(),
                    TextOf(j, "guid"),
                    TextOf(j, "number"),
                    TextOf(j, "display"),
                    TextOf(j["contact"], "mobile"),
                    static_cast<long>(j.get("amount", 0).asInt64())};
}

}  // namespace

std::vector<DemoStation> DemoShop::AddedStations() const {
  return Added<DemoStation>(*state_, &demo::ShopData::stations, [](const Json::Value& j) {
    return DemoStation{j["id"].asUInt(), TextOf(j, "guid"), TextOf(j, "display"), TextOf(j, "address"),
                       TextOf(j, "mobile")};
  });
}

std::vector<DemoCashier> DemoShop::AddedCashiers() const {
  return Added<DemoCashier>(*state_, &demo::ShopData::cashiers, [](const Json::Value& j) {
    return DemoCashier{j["id"].asUInt(), TextOf(j, "guid"), TextOf(j, "sguid"), TextOf(j, "name"),
                       TextOf(j, "number")};
  });
}

std::vector<DemoMember> DemoShop::AddedMembers() const {
  return Added<DemoMember>(*state_, &demo::ShopData::members, MemberOf);
}

std::vector<DemoMember> DemoShop::ShopMembers() const {
  return Kept<DemoMember>(*state_, &demo::ShopData::members, false, MemberOf);
}

std::vector<DemoRecharge> DemoShop::Recharges() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->recharges;
}

std::vector<DemoOrder> DemoShop::Orders() const {
  return Added<DemoOrder>(*state_, &demo::ShopData::orders, [](const Json::Value& j) {
    const Json::Value& price = j["price"];
    // CancelOrder stores the number 1, but a boolean is accepted as well; a missing flag counts as
    // not cancelled.
    const Json::Value& cancel = j["isCancel"];
    return DemoOrder{j["id"].asUInt(),
                     TextOf(j, "guid"),
                     TextOf(j, "number"),
                     price.isInt64() ? static_cast<long>(price.asInt64()) : 0,
                     (cancel.isBool() && cancel.asBool()) || (cancel.isInt() && cancel.asInt() != 0),
                     TextOf(j, "status")};
  });
}

DemoOrder DemoShop::PlaceOnlineOrder(const DemoOnlineOrder& order) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // The record belongs to the state, so its fields are copied out before the lock is released.
  const Record* placed = state_->PlaceOnlineOrder(order);
  state_->SaveIfChanged();
  if (placed == nullptr) return DemoOrder{};
  const Json::Value& j = placed->json;
  return DemoOrder{j["id"].asUInt(),
                   TextOf(j, "guid"),
                   TextOf(j, "number"),
                   static_cast<long>(j["price"].asInt64()),
                   false,
                   TextOf(j, "status")};
}

void DemoShop::ExpireTokens() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->tokens.ExpireAll();
}

void DemoShop::WxPayUndecidedNext(int count) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Sets the counter rather than adding to it. WalletAnswer takes one off for each undecided
  // reply, so with 2 the third call books the payment; closed or already booked trades use none
  // up.
  state_->wxUndecided = count;
}

long DemoShop::MemberBalance(const std::string& number) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (const Record& member : state_->data.members)
    if (TextOf(member.json, "number") == number) return static_cast<long>(member.json["amount"].asInt64());
  // Zero is a real balance, so an unknown number needs a negative answer.
  return -1;
}

}  // namespace pelk::testing
