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
    cloud.SetHandler(route.method, route.path, [state = state_, &route](const RecordedRequest& request) {
      return state->Answer(route, request);
    });
  }
}

DemoAccount DemoShop::BusinessAccount() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  const demo::Account& a = state_->data.owner;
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
  state_->failures[path] = demo::ShopState::Failure{count, code, message};
}

int DemoShop::Requests(const std::string& path) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto it = state_->requests.find(path);
  return it == state_->requests.end() ? 0 : it->second;
}

std::vector<DemoStation> DemoShop::AddedStations() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<DemoStation> stations;
  for (const Record& r : state_->data.stations)
    if (r.added)
      stations.push_back(DemoStation{r.json["id"].asUInt(), TextOf(r.json, "guid"), TextOf(r.json, "display"),
                                     TextOf(r.json, "address"), TextOf(r.json, "mobile")});
  return stations;
}

std::vector<DemoCashier> DemoShop::AddedCashiers() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<DemoCashier> cashiers;
  for (const Record& r : state_->data.cashiers)
    if (r.added)
      cashiers.push_back(DemoCashier{r.json["id"].asUInt(), TextOf(r.json, "guid"), TextOf(r.json, "sguid"),
                                     TextOf(r.json, "name"), TextOf(r.json, "number")});
  return cashiers;
}

std::vector<DemoOrder> DemoShop::Orders() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<DemoOrder> orders;
  for (const Record& r : state_->data.orders) {
    const Json::Value& price = r.json["price"];
    orders.push_back(DemoOrder{r.json["id"].asUInt(), TextOf(r.json, "guid"), TextOf(r.json, "number"),
                               price.isInt64() ? static_cast<long>(price.asInt64()) : 0});
  }
  return orders;
}

void DemoShop::ExpireTokens() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->tokens.ExpireAll();
}

}  // namespace pelk::testing
