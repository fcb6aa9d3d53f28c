#include "testing/fake_cloud/demo_data.h"

#include <openssl/evp.h>

#include <cstdio>
#include <ctime>
#include <utility>

#include "testing/fake_cloud/demo_menu.h"

namespace pelk::testing::demo {
namespace {

enum GuidKind : unsigned {
  kBusiness = 1,
  kEmployee = 2,
  kStation = 3,
  kCashier = 4,
  kMember = 8,
  kPrinter = 9,
  kTemplate = 10,
  kCardKind = 13,
  kCard = 14
};

constexpr unsigned kBusinessId = 8801;
constexpr int kTables = 8;

std::string Digest(const EVP_MD* md, const std::string& text, bool upper) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1) return {};
  const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// An employee as the list sends it: the till checks a local log-in against
// "password", the SHA-1 (upper-case hex) of "salt" followed by the password.
Record Employee(unsigned id, const Account& account, const char* firstName, const char* lastName,
                const char* mobile, long now) {
  const std::string salt = Digest(EVP_md5(), "demo-salt-" + account.username, false);
  Json::Value e(Json::objectValue);
  e["guid"] = DemoGuid(kEmployee, id);
  e["number"] = account.username;
  e["username"] = account.username;
  e["algorithm"] = "sha1";
  e["salt"] = salt;
  e["password"] = Digest(EVP_sha1(), salt + account.password, true);
  e["firstName"] = firstName;
  e["lastName"] = lastName;
  e["mobile"] = mobile;
  e["email"] = "";
  e["qq"] = "";
  return Record{e, now, false};
}

Record Station(long now) {
  Json::Value s(Json::objectValue);
  s["id"] = 1;
  s["guid"] = DemoGuid(kStation, 1);
  s["code"] = "S001";
  s["name"] = "总店";
  s["display"] = "总店";
  s["email"] = "";
  s["mobile"] = "13800000000";
  s["phone"] = "010-00000000";
  s["country"] = "中国";
  s["province"] = "";
  s["city"] = "北京";
  s["area"] = "";
  s["street"] = "演示路1号";
  s["address"] = "北京演示路1号";
  s["postalCode"] = "100000";
  s["packageNumberRule"] = "";
  return Record{s, now, false};
}

std::vector<Record> Tables(const std::string& stationGuid, long now) {
  std::vector<Record> rooms;
  for (int t = 1; t <= kTables; ++t) {
    Json::Value r(Json::objectValue);
    const std::string name = std::to_string(t) + "号桌";
    r["id"] = t;
    r["name"] = name;
    r["display"] = name;
    r["status"] = "IDLE";
    r["limit"] = t <= 6 ? 4 : 10;  // the last two seat a party
    r["minFee"] = t <= 6 ? 0 : 50000;
    r["stationGuid"] = stationGuid;
    rooms.push_back(Record{r, now, false});
  }
  return rooms;
}

Record Member(long now) {
  Json::Value m(Json::objectValue);
  m["id"] = 1;
  m["guid"] = DemoGuid(kMember, 1);
  m["number"] = "88000001";
  m["username"] = "member88000001";
  m["display"] = "演示会员";
  m["class"] = "普通会员";
  m["status"] = "NORMAL";
  m["registerFrom"] = "STORE";
  m["isDisable"] = 0;
  m["point"] = 120;
  m["amount"] = 20000;
  Json::Value personal(Json::objectValue);
  personal["gender"] = 1;
  m["personal"] = personal;
  Json::Value contact(Json::objectValue);
  contact["mobile"] = "13900000001";
  contact["country"] = "中国";
  contact["city"] = "北京";
  contact["region"] = "北京";  // the region whose stock the till asks before it sells to the member
  m["contact"] = contact;
  return Record{m, now, false};
}

Record Company(unsigned id, const char* code, const char* name, const char* phone, long now) {
  Json::Value c(Json::objectValue);
  c["id"] = id;
  c["code"] = code;
  c["name"] = name;
  c["phone"] = phone;
  c["website"] = "";
  return Record{c, now, false};
}

// A print template on an 80 mm roll with the built-in layout.
Json::Value RollTemplate(unsigned number, const char* name, const char* type, const std::string& printer) {
  Json::Value t(Json::objectValue);
  t["guid"] = DemoGuid(kTemplate, number);
  t["bid"] = kBusinessId;
  t["name"] = name;
  t["type"] = type;
  t["printer"] = printer;
  t["customPage"] = 1;
  t["pageWidth"] = 80;
  t["pageHeight"] = 200;
  t["fontSize"] = 10;
  t["pageSpace"] = 5;
  t["rowSpace"] = 2;
  t["columnSpace"] = 2;
  return t;
}

// The rows the shop's bills share: where and when the order was made and for
// whom, and at the end how it was paid (string pieces, joined at compile time).
#define DEMO_BILL_HEAD                                          \
  "<row><text>门店：</text><oStation/></row>\r\n"            \
  "<row><text>收银台：</text><oCashier/></row>\r\n"         \
  "<row><text>单号：</text><oNumber/></row>\r\n"             \
  "<row><text>日期：</text><oCommitAt/></row>\r\n"           \
  "<row><text>会员：</text><oReceiver/><oMobile/></row>\r\n" \
  "<line height=\"2\"/>\r\n"
#define DEMO_BILL_PAYS                                                                                    \
  "<table id=\"pays\"><row><pMethod width=\"18\"/><pFee width=\"22\" align=\"right\"/></row></table>\r\n" \
  "<row><text>实收：</text><oPaid/></row>\r\n"                                                         \
  "<row><text>谢谢惠顾！</text></row>\r\n"                                                           \
  "</doc>\r\n"

// The shop's own layout of a recharge bill: a recharge has no dishes.
constexpr char kRechargeLayout[] =
    "<doc>\r\n"
    "<row><text>会员充值</text></row>\r\n" DEMO_BILL_HEAD
    "<row><text>充值金额：</text><oTotalPrice/></row>\r\n" DEMO_BILL_PAYS;

// Cells are in mm, on the roll's 70 mm between its margins: at 10 pt
// "99999.99" and a pay method of four characters each take about 15 mm.

// The shop's own layout of a pay bill: each line's full name (its options and
// remark after the dish), as a guest reads the dish back, on a row of its own
// above the line's figures, so that neither squeezes the other.
constexpr char kPayBillLayout[] =
    "<doc>\r\n"
    "<row><oRoom/><text>消费清单</text></row>\r\n" DEMO_BILL_HEAD
    "<row><text>商品</text></row>\r\n"
    "<row><text width=\"22\" align=\"right\">单价</text><text width=\"18\" align=\"right\">数量</text>"
    "<text width=\"22\" align=\"right\">合计</text></row>\r\n"
    "<line height=\"2\"/>\r\n"
    "<table id=\"products\"><row><opFullName/></row><row><opPrice width=\"22\" align=\"right\"/>"
    "<opCount width=\"18\" align=\"right\"/><opTotalPrice width=\"22\" align=\"right\"/></row></table>\r\n"
    "<line height=\"2\"/>\r\n"
    "<row><text>总价：</text><oTotalPrice/></row>\r\n" DEMO_BILL_PAYS;

// The kitchen's ticket: which kitchen, which table or order, when, and each
// dish with its options, remark and count, large enough to read at the pass;
// no prices.
constexpr char kKitchenLayout[] =
    "<doc>\r\n"
    "<row fontSize=\"14\"><oKitchen/><text>出品单</text></row>\r\n"
    "<row fontSize=\"14\"><text>桌台：</text><oRoom/></row>\r\n"
    "<row><text>单号：</text><oNumber/></row>\r\n"
    "<row><text>时间：</text><oCommitAt/></row>\r\n"
    "<line height=\"2\"/>\r\n"
    "<table id=\"products\"><row fontSize=\"12\"><opFullName "
    "width=\"50\"/><text>x</text><opCount/></row></table>\r\n"
    "<line height=\"2\"/>\r\n"
    "<row><text>备注：</text><remark/></row>\r\n"
    "</doc>\r\n";

// A card or coupon the member holds, as the card list sends it; its kind
// ("card") is shared by every card of that kind. "customerGuid" names the holder.
Record HeldCard(unsigned number, const std::string& code, const std::string& holder, unsigned kind,
                const char* type, const char* title, const char* subtitle, long least, long reduce,
                long now) {
  Json::Value definition(Json::objectValue);
  definition["guid"] = DemoGuid(kCardKind, kind);
  definition["type"] = type;
  definition["status"] = "ISSUED";
  definition["title"] = title;
  definition["subtitle"] = subtitle;
  definition["color"] = "#D9534F";
  definition["desc"] = std::string(title) + "，" + subtitle;
  definition["detail"] = "演示餐厅全店通用";
  if (reduce > 0) {
    definition["cash"]["least"] = static_cast<Json::Int64>(least);
    definition["cash"]["reduce"] = static_cast<Json::Int64>(reduce);
  }
  Json::Value c(Json::objectValue);
  c["id"] = number;
  c["guid"] = DemoGuid(kCard, number);
  c["code"] = code;
  c["status"] = "GET";
  c["usable"] = 1;
  c["giving"] = 0;
  c["delete"] = 0;
  c["consume"] = 0;
  c["outdate"] = 0;
  c["beginTime"] = CloudTimeText(now - 86400);
  c["endTime"] = CloudTimeText(now + 365L * 86400);
  c["repeatCount"] = 1;
  c["consumeCount"] = 0;
  c["customerGuid"] = holder;
  c["card"] = definition;
  return Record{c, now, false};
}

// A delivery of stock to the station, waiting for the till to confirm it ("type" 0: a purchase,
// which the sync's automatic confirmation leaves to the cashier).
Record Allocation(unsigned id, const Record& product, int count, const std::string& stationGuid,
                  const std::string& deliveredBy, long now) {
  Json::Value a(Json::objectValue);
  a["id"] = id;
  a["type"] = 0;
  a["productName"] = product.json["name"];
  a["productGuid"] = product.json["guid"];
  a["provider"] = "演示供应商";
  a["batchNumber"] = "B" + std::to_string(1000 + id);
  a["allocAt"] = CloudTimeText(now - 3600);
  a["isDelivery"] = 1;
  a["deliveryAt"] = CloudTimeText(now - 1800);
  a["deliveryUser"] = deliveredBy;
  a["isReceived"] = 0;
  a["receivedAt"] = "";
  a["receiverGuid"] = "";
  a["count"] = count;
  a["stationGuid"] = stationGuid;
  return Record{a, now, false};
}

// The station's kitchen printers, one a top category of the menu, all on the one printer.
std::vector<Record> KitchenPrinters(const std::string& stationGuid, const std::string& printer, long now) {
  const struct {
    const char* name;
    const char* category;
  } kitchens[] = {{"吧台", "饮品"}, {"面点间", "主食"}, {"凉菜间", "凉菜"}, {"热菜厨房", "热菜"}};
  std::vector<Record> printers;
  unsigned id = 0;
  for (const auto& k : kitchens) {
    ++id;
    Json::Value p(Json::objectValue);
    p["id"] = id;
    p["guid"] = DemoGuid(kPrinter, id);
    p["stationGuid"] = stationGuid;
    p["name"] = k.name;
    p["type"] = "KITCHEN";
    p["category"] = k.category;
    p["deviceName"] = printer;
    p["description"] = std::string(k.category) + "出品";
    p["enable"] = 1;
    p["customPrint"] = 0;
    p["printTemplate"] = RollTemplate(10 + id, "后厨单 80mm", "KITCHEN_BILL", printer);
    p["printTemplate"]["template"] = kKitchenLayout;
    printers.push_back(Record{p, now, false});
  }
  return printers;
}

}  // namespace

std::string CloudTimeText(long seconds) {
  const std::time_t t = seconds;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

std::string DemoGuid(unsigned kind, unsigned number) {
  char text[40];
  std::snprintf(text, sizeof text, "DE30%04X%024X", kind & 0xFFFF, number);
  return text;
}

void SetCashierPrinter(Json::Value& cashier, const std::string& printer) {
  // A shop with a printer prints a bill for each member card recharge too.
  cashier["printRechargeBill"] = printer.empty() ? 0 : 1;
  if (printer.empty()) {
    cashier.removeMember("printBillTemplate");
    cashier.removeMember("rechargeBillTemplate");
    return;
  }
  cashier["printBillTemplate"] = RollTemplate(1, "结账单 80mm", "PAY_BILL", printer);
  cashier["printBillTemplate"]["template"] = kPayBillLayout;
  cashier["rechargeBillTemplate"] = RollTemplate(2, "充值单 80mm", "RECHARGE_BILL", printer);
  cashier["rechargeBillTemplate"]["template"] = kRechargeLayout;
}

Json::Value NewCashier(unsigned id, const Json::Value& sent, const std::string& printer) {
  Json::Value c(Json::objectValue);
  char number[16];
  std::snprintf(number, sizeof number, "%03u", id);
  c["id"] = id;
  c["guid"] = sent.get("guid", "");
  c["sguid"] = sent.get("sguid", "");
  c["name"] = sent.get("name", "");
  c["number"] = number;
  c["description"] = sent.get("description", "");
  c["pwd"] = "";  // no settings password
  // Every part of the till this shop uses is switched on: orders, products,
  // members, tables, recharges, the pay services (cash, bank card, the member's
  // stored value and points, vouchers and coupons, WeChat and Alipay pay
  // codes) and the member's points and cards.
  for (const char* on :
       {"enableOrderMan", "enableProductMang", "enableCustomerMan", "enableAddCustomer", "enableRoom",
        "mainStock", "enableRecharge", "enableWxpay", "enableCustomerPay", "enablePosPay", "enableScanPay",
        "enableAlipay", "enableAddPoint", "enableReducePoint", "enablePushCard", "enableConsumeCard"})
    c[on] = 1;
  c["customSync"] = 0;
  c["autoSync"] = 1;
  c["syncOnLogout"] = 0;
  c["customBillPrint"] = 0;
  c["customRechargeBill"] = 0;
  Json::Value online(Json::objectValue);
  online["msgNumber"] = "";
  online["loginMsvr"] = 0;  // no message server here
  online["printOnline"] = 0;
  c["online"] = online;
  SetCashierPrinter(c, printer);
  return c;
}

ShopData MakeShopData(const std::string& businessUser, const std::string& businessPassword,
                      const std::string& printer, long now) {
  ShopData d;
  d.printer = printer;
  d.owner = Account{businessUser, businessPassword, "演示餐厅"};
  d.business["uid"] = kBusinessId;
  d.business["username"] = businessUser;
  d.business["firstName"] = "演示餐厅";
  d.business["guid"] = DemoGuid(kBusiness, kBusinessId);
  d.business["logo"] = "";

  d.staff = {Account{"1001", "1234", "王经理"}, Account{"1002", "1234", "李收银"}};
  d.employees.push_back(Employee(1, d.staff[0], "王", "经理", "13800000001", now));
  d.employees.push_back(Employee(2, d.staff[1], "李", "收银", "13800000002", now));

  d.stations.push_back(Station(now));
  const std::string stationGuid = d.stations[0].json["guid"].asString();
  Json::Value till(Json::objectValue);
  till["guid"] = DemoGuid(kCashier, 1);
  till["sguid"] = stationGuid;
  till["name"] = "1号收银台";
  till["description"] = "前台";
  d.cashiers.push_back(Record{NewCashier(1, till, printer), now, false});
  if (!printer.empty()) d.printers = KitchenPrinters(stationGuid, printer, now);
  d.rooms = Tables(stationGuid, now);
  d.products = MenuProducts(now);
  d.categories = MenuCategories(now);
  d.members.push_back(Member(now));
  // The member's voucher (ten yuan off a bill of fifty) and coupon; a voucher nobody holds yet.
  const std::string holder = d.members[0].json["guid"].asString();
  d.cards.push_back(
      HeldCard(1, "VC88000001", holder, 1, "CASH", "10元代金券", "满50元可用", 5000, 1000, now));
  d.cards.push_back(
      HeldCard(2, "CP88000001", holder, 2, "GENERAL_COUPON", "8元优惠券", "全场通用", 0, 0, now));
  d.cards.push_back(HeldCard(3, "VC00000002", "", 1, "CASH", "10元代金券", "满50元可用", 5000, 1000, now));
  // Two deliveries from the supplier the station still has to confirm.
  const std::string deliveredBy = d.employees[0].json["guid"].asString();
  unsigned allocation = 0;
  const std::pair<const char*, int> deliveries[] = {{"啤酒", 24}, {"酸梅汤", 12}};
  for (const auto& [dish, count] : deliveries)
    for (const Record& product : d.products)
      if (product.json["name"].asString() == dish)
        d.allocations.push_back(Allocation(++allocation, product, count, stationGuid, deliveredBy, now));
  d.companies.push_back(Company(1, "DEMOEXP", "演示快递", "400-000-0000", now));
  d.companies.push_back(Company(2, "CITYRUN", "同城配送", "010-00000001", now));
  return d;
}

}  // namespace pelk::testing::demo
