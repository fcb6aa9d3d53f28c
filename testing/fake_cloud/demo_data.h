// The demo restaurant "演示餐厅" as the shop starts: its business account, two
// employees, the head station with one cashier (till), eight tables, the menu,
// one member and two delivery companies.
#pragma once

#include <string>

#include "testing/fake_cloud/demo_records.h"

namespace pelk::testing::demo {

ShopData MakeShopData(const std::string& businessUser, const std::string& businessPassword,
                      const std::string& printer, long now);

// A cashier object with the shop's switches, for a till the cloud has not
// seen before; sent carries its "guid", "sguid", "name" and "description".
// With a printer, its bills print there.
Json::Value NewCashier(unsigned id, const Json::Value& sent, const std::string& printer);
// Points the cashier's bill and recharge bill templates at the printer; empty: the cashier has none.
void SetCashierPrinter(Json::Value& cashier, const std::string& printer);
// A time as the cloud writes it: UTC "YYYY-MM-DD HH:MM:SS".
std::string CloudTimeText(long seconds);

}  // namespace pelk::testing::demo
