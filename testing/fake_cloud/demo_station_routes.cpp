// Stations and cashiers a till adds or changes: the till makes the GUID and
// the cloud gives the id. An add of a GUID the cloud already holds (a retry
// whose reply was lost) changes that record instead of making a second one.
#include "testing/fake_cloud/demo_data.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

ScriptedReply ShopState::AddStation(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const std::string guid = TextOf(sent, "guid");
  // Checked before AddRecord, so a refused call leaves no half-made station behind.
  if (guid.empty() || TextOf(sent, "display").empty()) return ErrorReply(10006, "无效参数");
  Record* station = Find(data.stations, "guid", guid);
  if (!station) station = &AddRecord(data.stations);
  MergeMembers(station->json, sent);
  // The stamp puts the station in the next list asked from an older mark and has Answer save the
  // shop.
  station->updatedAt = Stamp();
  return RecordReply("station", station->json);
}

ScriptedReply ShopState::SetStation(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  // The GUID is looked up before the display text is checked, so a call wrong in both gets 10010.
  // Unlike an add, an unknown GUID makes no record.
  Record* station = Find(data.stations, "guid", TextOf(sent, "guid"));
  if (!station) return ErrorReply(10010, "门店不存在");
  if (TextOf(sent, "display").empty()) return ErrorReply(10006, "无效参数");
  MergeMembers(station->json, sent);
  station->updatedAt = Stamp();
  return RecordReply("station", station->json);
}

ScriptedReply ShopState::GetCashier(const RecordedRequest& request) {
  // The GUID comes from a form field here, while the adds and changes parse a JSON body.
  Record* cashier = Find(data.cashiers, "guid", FormText(request, "guid"));
  if (!cashier) return ErrorReply(10010, "收银台不存在");
  return RecordReply("cashier", cashier->json);
}

ScriptedReply ShopState::AddCashier(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  const std::string guid = TextOf(sent, "guid");
  if (guid.empty() || TextOf(sent, "name").empty()) return ErrorReply(10006, "无效参数");
  // A cashier must belong to a station the shop holds; this applies to a repeated add as well.
  if (!Find(data.stations, "guid", TextOf(sent, "sguid"))) return ErrorReply(10010, "门店不存在");
  Record* cashier = Find(data.cashiers, "guid", guid);
  if (cashier) {
    MergeMembers(cashier->json, sent);
  } else {
    cashier = &AddRecord(data.cashiers);
    // This replaces the whole JSON that AddRecord made, so the new id is read out of it first and
    // handed to NewCashier.
    cashier->json = NewCashier(cashier->json["id"].asUInt(), sent, data.printer);
  }
  cashier->updatedAt = Stamp();
  return RecordReply("cashier", cashier->json);
}

ScriptedReply ShopState::SetCashier(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  Record* cashier = Find(data.cashiers, "guid", TextOf(sent, "guid"));
  if (!cashier) return ErrorReply(10010, "收银台不存在");
  // The station is optional in a change: one that leaves out "sguid" passes, but one that names a
  // station must name a known one.
  if (sent.isMember("sguid") && !Find(data.stations, "guid", TextOf(sent, "sguid")))
    return ErrorReply(10010, "门店不存在");
  MergeMembers(cashier->json, sent);
  cashier->updatedAt = Stamp();
  return RecordReply("cashier", cashier->json);
}

}  // namespace pelk::testing::demo
