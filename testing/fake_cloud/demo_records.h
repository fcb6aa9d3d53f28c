// The records the demo shop keeps: each as the cloud sends it (a JSON
// object), with the time it last changed, which the lists compare with the
// client's "fromdate".
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

namespace pelk::testing::demo {

struct Record {
  Json::Value json;
  long updatedAt = 0;
  bool added = false;  // made by a till's call, not one of the shop's own
};

// An account that logs in by password grant.
struct Account {
  std::string username;
  std::string password;
  std::string name;  // shown beside the account
};

struct ShopData {
  Json::Value business;  // the business query's members
  Account owner;         // the business account
  std::vector<Account> staff;
  std::vector<Record> employees;
  std::vector<Record> stations;
  std::vector<Record> cashiers;
  std::vector<Record> rooms;
  std::vector<Record> products;
  std::vector<Record> categories;
  std::vector<Record> members;
  std::vector<Record> companies;
  std::vector<Record> orders;
  // Cards and coupons the members hold ("customerGuid" names the holder), and
  // the deliveries of stock to the stations.
  std::vector<Record> cards;
  std::vector<Record> allocations;
  unsigned paymentCount = 0;  // payments taken through the cloud, for their ids
  std::string printer;        // see DemoShopOptions::printer
  std::vector<Record> printers;
};

// A GUID of the cloud's form (32 upper-case hex digits), fixed by kind and number.
std::string DemoGuid(unsigned kind, unsigned number);

}  // namespace pelk::testing::demo
