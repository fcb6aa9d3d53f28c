// The master-data lists of the sync: the business, its employees, stations,
// cashiers, tables (rooms), printers and delivery companies.
#include "testing/fake_cloud/demo_json.h"
#include "testing/fake_cloud/demo_shop_state.h"

namespace pelk::testing::demo {

// Answers the sync's list calls from the records in data, and lets a till rename a printer. A list
// handler asks Changed for the records the request is due, narrows or trims them where needed, and
// hands them to Page under the list's own key. Narrowing comes before paging, so Page sees just
// the matching items.
ScriptedReply ShopState::Business(const RecordedRequest&) { return JsonReply(data.business); }

ScriptedReply ShopState::ListEmployees(const RecordedRequest& request) {
  return Page(request, "employees", Changed(request, data.employees));
}

ScriptedReply ShopState::ListStations(const RecordedRequest& request) {
  return Page(request, "stations", Changed(request, data.stations));
}

ScriptedReply ShopState::ListCashiers(const RecordedRequest& request) {
  // The list carries what identifies a cashier; the rest comes with "cashier/get".
  std::vector<Json::Value> items;
  for (const Json::Value& cashier : Changed(request, data.cashiers)) {
    Json::Value item(Json::objectValue);
    // A const lookup gives null for a missing member, so an item has all six keys even if the
    // cashier lacks one.
    for (const char* key : {"id", "guid", "sguid", "name", "number", "description"}) item[key] = cashier[key];
    items.push_back(item);
  }
  return Page(request, "cashiers", items);
}

ScriptedReply ShopState::ListRooms(const RecordedRequest& request) {
  // Without a station in the request, the rooms of every station are listed.
  const std::string station = FormText(request, "stationGuid");
  std::vector<Json::Value> items;
  for (const Json::Value& room : Changed(request, data.rooms))
    if (station.empty() || TextOf(room, "stationGuid") == station) items.push_back(room);
  return Page(request, "rooms", items);
}

ScriptedReply ShopState::ListPrinters(const RecordedRequest& request) {
  const std::string station = FormText(request, "stationGuid");
  std::vector<Json::Value> items;
  // When a station is named, a printer with no "stationGuid" text is left out.
  for (const Json::Value& printer : Changed(request, data.printers))
    if (station.empty() || TextOf(printer, "stationGuid") == station) items.push_back(printer);
  return Page(request, "printers", items);
}

ScriptedReply ShopState::SetPrinter(const RecordedRequest& request) {
  Json::Value sent;
  if (!ParseObject(request.body, sent)) return ErrorReply(10004, "无效格式");
  // The record is edited in place, so the new names show in later printer lists.
  Record* printer = Find(data.printers, "guid", TextOf(sent, "guid"));
  if (!printer) return ErrorReply(10010, "打印机不存在");
  // Other members sent are ignored, so this call cannot change a printer's GUID or station.
  for (const char* key : {"name", "deviceName"})
    if (sent[key].isString()) printer->json[key] = sent[key];
  // Runs even when neither name was sent as text, so such a call also moves updatedAt.
  printer->updatedAt = Stamp();
  return RecordReply("printer", printer->json);
}

ScriptedReply ShopState::ListDeliveryCompanies(const RecordedRequest& request) {
  return Page(request, "companys", Changed(request, data.companies));
}

}  // namespace pelk::testing::demo
