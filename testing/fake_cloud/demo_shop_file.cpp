// The demo shop's state file: what changes while the shop runs (stations and
// tills added, members, orders and payments, recharges, cards, stock and its
// deliveries), kept as JSON so a restart continues the same shop. The rest
// (accounts, tables, printers, the menu's layout) is made anew each start
// from the code and the options, so a cashier takes the printer of this run.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {
namespace {

constexpr int kVersion = 1;

struct Kept {
  const char* key;
  std::vector<Record> ShopData::*records;
};

constexpr Kept kKept[] = {
    {"stations", &ShopData::stations},       {"cashiers", &ShopData::cashiers},
    {"members", &ShopData::members},         {"orders", &ShopData::orders},
    {"products", &ShopData::products},       {"cards", &ShopData::cards},
    {"allocations", &ShopData::allocations},
};

Json::Value Written(const std::vector<Record>& records) {
  Json::Value list(Json::arrayValue);
  for (const Record& r : records) {
    Json::Value item(Json::objectValue);
    item["json"] = r.json;
    item["updatedAt"] = static_cast<Json::Int64>(r.updatedAt);
    item["added"] = r.added;
    list.append(item);
  }
  return list;
}

}  // namespace

void ShopState::Load() {
  if (stateFile_.empty()) return;
  std::ifstream in(stateFile_, std::ios::binary);
  if (!in) return;  // a new shop
  std::stringstream text;
  text << in.rdbuf();
  Json::Value root;
  if (!ParseObject(text.str(), root) || root["version"].asInt() != kVersion)
    throw std::runtime_error("the demo shop's state " + stateFile_ + " cannot be read");
  for (const Kept& kept : kKept) {
    const Json::Value& list = root[kept.key];
    if (!list.isArray()) continue;
    std::vector<Record> records;
    for (const Json::Value& item : list) {
      if (!item["json"].isObject())
        throw std::runtime_error("the demo shop's state " + stateFile_ + " is damaged");
      records.push_back(
          Record{item["json"], static_cast<long>(item["updatedAt"].asInt64()), item["added"].asBool()});
      lastStamp_ = std::max(lastStamp_, records.back().updatedAt);
    }
    data.*kept.records = std::move(records);
  }
  for (const Json::Value& r : root["recharges"])
    recharges.push_back(DemoRecharge{r["memberNumber"].asString(), r["orderNumber"].asString(),
                                     static_cast<long>(r["fee"].asInt64()), r["method"].asString()});
  data.paymentCount = root["paymentCount"].asUInt();
  deliveries_ = root["deliveries"].asUInt();
  // The tills' cashiers print where this run's shop prints and log into its chat server, if any: a
  // cashier that changed so is listed to the tills again.
  for (Record& cashier : data.cashiers) {
    const Json::Value before = cashier.json;
    SetCashierPrinter(cashier.json, data.printer);
    cashier.json["online"]["loginMsvr"] = 0;
    GiveChatAccount(cashier.json);
    if (cashier.json != before) cashier.updatedAt = Stamp();
  }
  changed_ = false;
}

void ShopState::SaveIfChanged() {
  if (stateFile_.empty() || !changed_) return;
  Json::Value root(Json::objectValue);
  root["version"] = kVersion;
  for (const Kept& kept : kKept) root[kept.key] = Written(data.*kept.records);
  Json::Value list(Json::arrayValue);
  for (const DemoRecharge& r : recharges) {
    Json::Value item(Json::objectValue);
    item["memberNumber"] = r.memberNumber;
    item["orderNumber"] = r.orderNumber;
    item["fee"] = static_cast<Json::Int64>(r.fee);
    item["method"] = r.method;
    list.append(item);
  }
  root["recharges"] = list;
  root["paymentCount"] = data.paymentCount;
  root["deliveries"] = deliveries_;
  // Written whole to a side file and renamed over the old one: a stop half-way loses no shop.
  const std::string side = stateFile_ + ".new";
  std::ofstream out(side, std::ios::binary | std::ios::trunc);
  out << WriteJson(root);
  out.close();
  if (!out || std::rename(side.c_str(), stateFile_.c_str()) != 0) {
    // Kept as changed: the next change tries again.
    std::fprintf(stderr, "pelk-demo-cloud: cannot write the demo shop's state to %s\n", stateFile_.c_str());
    std::remove(side.c_str());
    return;
  }
  changed_ = false;
}

}  // namespace pelk::testing::demo
