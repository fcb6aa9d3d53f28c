// Rooms merged with the till's live state, and printers with their print
// templates: the list, the update that keeps the till's own columns, and the
// printer/set call.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/data_manager.h"
#include "data/records/print_template.h"
#include "data/records/printer.h"
#include "data/records/product_category.h"
#include "data/records/room.h"
#include "data/records/station.h"
#include "sync/master/printer_tasks.h"
#include "sync/master/room_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Stores a station under the environment's business and returns its row id. The cloud replies name
// a station by GUID, and this row is what the tasks resolve it to: with SG1 stored, a room whose
// stationGuid is SG1 ends up with this id.
UINT AddStation(MasterEnv& env, const wchar_t* guid) {
  CStation station;
  station.InitStation(env.bid);
  station.sGuid = guid;
  station.sDisplay = L"门店";
  EXPECT_EQ(env.Data().AddStation(station), 0u);
  return station.id;
}

// Builds a one-page list reply with the array under the given key. The "return" member counts the
// quoted "guid" and "name" keys in items rather than array elements: the three rooms of the first
// test carry three names and no guid, which gives 3. The opening quote in the search text keeps
// "stationGuid" from matching.
std::string ListReply(const char* key, int fromDate, const std::string& items) {
  int count = 0;
  // Raising the position by one after a match makes the next search start inside the key just
  // found. Without that step the loop would find the same key again and not end.
  for (size_t at = 0; (at = items.find("\"guid\"", at)) != std::string::npos; ++at) ++count;
  for (size_t at = 0; (at = items.find("\"name\"", at)) != std::string::npos; ++at) ++count;
  return "{\"errCode\":0,\"fromDate\":" + std::to_string(fromDate) +
         ",\"total\":1,\"pageSize\":20,\"page\":1," + "\"return\":" + std::to_string(count) + ",\"" + key +
         "\":[" + items + "]}";
}

// ---- Rooms ----

UINT AddRoom(MasterEnv& env, UINT sid, UINT rid, const wchar_t* name, int modify, const wchar_t* status,
             UINT order) {
  CRoom room;
  room.rBusinessId = env.bid;
  room.rStationId = sid;
  room.rRid = rid;
  room.rName = name;
  room.rModify = modify;
  room.rStatus = status;
  // A fixed non-zero code to look for after the sync: a stored room that was updated still has 2,
  // while a room that came new from the cloud has 0.
  room.rStatusCode = 2;
  room.rOrderId = order;
  // The id stays out of the mask because the database assigns it; the caller gets it from the
  // record after the insert.
  room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
  EXPECT_EQ(env.Data().AddRoom(room), 0u);
  return room.id;
}

// Reads one room back by its name. A failed lookup is reported with the name, but the record is
// still returned, so the checks that follow in the test run as well.
CRoom Room(MasterEnv& env, const wchar_t* name) {
  CRoom room;
  room.rName = name;
  room.m_ullMask = RoomCol::kAll;
  room.m_ullWhere = 0x100;
  EXPECT_EQ(env.Data().GetRoom(room), 0u) << name;
  return room;
}

// One reply takes the three possible paths. Cloud id 5 finds the stored A1 although the reply
// calls it A1x, B2 has cloud id 0 and is found by name, and C3 matches nothing and is added. The
// rModify flag decides about the live state: A1 has 1 and keeps OPEN and order 33, B2 has 0, takes
// IDLE from the reply and loses order 44.
TEST(RoomTest, RoomsMatchByCloudIdThenByNameAndKeepTheTillsState) {
  MasterEnv env;
  const UINT sid = AddStation(env, L"SG1");
  AddRoom(env, sid, 5, L"A1", 1, L"OPEN", 33);  // the till changed it: status and order stay
  AddRoom(env, sid, 0, L"B2", 0, L"OPEN", 44);
  env.Cloud().SetDefault(
      "POST", "/room/list",
      ScriptedReply::Ok(ListReply(
          "rooms", 900,
          "{\"id\":5,\"name\":\"A1x\",\"display\":\"A1桌\",\"status\":\"IDLE\",\"limit\":4,\"minFee\":1000,"
          "\"stationGuid\":\"SG1\"},"
          "{\"id\":0,\"name\":\"B2\",\"status\":\"IDLE\",\"stationGuid\":\"SG1\"},"
          "{\"name\":\"C3\",\"status\":\"OPEN\",\"stationGuid\":\"SG1\"}")));

  // Station 0 asks for the rooms of the whole business, so the request must carry no stationGuid.
  CListRoomTask task(env.bid, env.uid, 0);
  ASSERT_EQ(env.Run(task), 0u);
  EXPECT_TRUE(env.RequestsTo("/room/list")[0].Field("stationGuid") == nullptr);

  // Finding the row under the new name already shows that the rename was stored.
  const CRoom a = Room(env, L"A1x");
  EXPECT_EQ(a.rDisplay, CString(L"A1桌"));
  EXPECT_EQ(a.rPeopleLimit, 4);
  EXPECT_EQ(a.rMinConsumeFee, 1000);
  EXPECT_EQ(a.rStationId, sid);
  EXPECT_EQ(a.rStatus, CString(L"OPEN"));
  EXPECT_EQ(a.rOrderId, 33u);
  const CRoom b = Room(env, L"B2");
  EXPECT_EQ(b.rStatus, CString(L"IDLE"));
  EXPECT_EQ(b.rOrderId, 0u);
  EXPECT_EQ(b.rStatusCode, 2);  // never read from the cloud
  const CRoom c = Room(env, L"C3");
  EXPECT_EQ(c.rStatus, CString(L"OPEN"));
  EXPECT_EQ(c.rStatusCode, 0);
  EXPECT_EQ(c.rStationId, sid);
  EXPECT_EQ(env.Mark(SETTING_SYNC_ROOM_LAST_UPDATED), 900);
  EXPECT_TRUE(env.Logged(L"查询房间完成。"));
}

// With a station id the request names that station by GUID. The reply's fromDate of 0 gives the
// task no mark to store; it then logs the failure line instead of the completion line, yet its
// result is still 0, so the result alone does not tell the two endings apart.
TEST(RoomTest, StationsRoomsWithoutAMarkEndWithTheFailureLine) {
  MasterEnv env;
  const UINT sid = AddStation(env, L"SG1");
  env.Cloud().SetDefault(
      "POST", "/room/list",
      ScriptedReply::Ok(ListReply("rooms", 0, "{\"name\":\"A\",\"stationGuid\":\"SG1\"}")));
  CListRoomTask task(env.bid, env.uid, sid);
  EXPECT_EQ(env.Run(task), 0u);
  EXPECT_EQ(FieldValue(env.RequestsTo("/room/list")[0], "stationGuid"), "SG1");
  EXPECT_TRUE(env.Logged(L"查询房间失败:"));
  EXPECT_FALSE(env.Logged(L"查询房间完成。"));
}

// ---- Printers ----

CPelkPrinter Printer(MasterEnv& env, const wchar_t* guid) {
  CPelkPrinter printer;
  printer.pGuid = guid;
  printer.m_ullMask = 0x7FFFF;
  printer.m_ullWhere = 0x80;
  EXPECT_EQ(env.Data().GetPelkPrinter(printer), 0u) << guid;
  return printer;
}

// Reads a template by row id, which the tests take from a printer's pTemplateId. This checks the
// link between the two rows together with the template's own columns.
CPrintTemplate Template(MasterEnv& env, UINT id) {
  CPrintTemplate pt;
  pt.id = id;
  pt.m_ullMask = 0x1FFFFF;
  pt.m_ullWhere = 0x1;
  EXPECT_EQ(env.Data().GetPrintTemplate(pt), 0u) << id;
  return pt;
}

// Builds one printer element. The cloud id is 3 for each printer built here, so the GUID is what
// tells them apart. The category is sent even when it is empty, whereas a null templateJson leaves
// the printTemplate member out altogether.
std::string PrinterJson(const char* guid, const char* name, const char* device, const char* category,
                        const char* templateJson) {
  std::string json = std::string("{\"id\":3,\"guid\":\"") + guid + "\",\"name\":\"" + name +
                     "\",\"deviceName\":\"" + device +
                     "\",\"stationGuid\":\"SG1\",\"enable\":1,\"category\":\"" + category + "\"";
  if (templateJson) json += std::string(",\"printTemplate\":") + templateJson;
  return json + "}";
}

// Two runs against two queued replies. The first adds P1 and P2 with their templates and updates
// the stored P3; the second sends P1 again with a new name and device and no template, which must
// change the name and leave LPT1 and the template link alone.
TEST(PrinterTest, ListAddsWithTemplateThenUpdatesTheNameButNotTheDevice) {
  MasterEnv env;
  const UINT sid = AddStation(env, L"SG1");
  // The reply gives a category by name while the printer row holds its id, so the category has to
  // be stored before the list runs. P2 names a category that does not exist here and gets id 0.
  CProductCategory category;
  category.pcBusinessId = env.bid;
  category.pcName = L"凉菜";
  category.m_ullMask = 0x4 | 0x20;
  ASSERT_EQ(env.Data().AddProductCategory(category), 0u);
  CPelkPrinter kept;  // a stored printer whose reply has no category keeps its own
  kept.pGuid = L"P3";
  kept.pBusinessId = env.bid;
  kept.pStationId = sid;
  kept.pTemplateId = 1;
  kept.pCategoryId = 9;
  kept.m_ullMask = 0x4 | 0x8 | 0x10 | 0x20 | 0x80;
  ASSERT_EQ(env.Data().AddPelkPrinter(kept), 0u);

  const std::string first =
      PrinterJson("P1", "厨房", "LPT1", "凉菜",
                  "{\"guid\":\"T1\",\"bid\":0,\"name\":\"厨打\",\"pageSize\":58}") +
      "," + PrinterJson("P2", "吧台", "LPT2", "没有", "{\"guid\":\"T2\",\"bid\":8,\"name\":\"吧台\"}") + "," +
      PrinterJson("P3", "前台", "LPT3", "", nullptr);
  // Queued replies are used up in order: the first run sees mark 900, the second 901.
  env.Cloud().Queue("POST", "/printer/list", ScriptedReply::Ok(ListReply("printers", 900, first)));
  env.Cloud().Queue(
      "POST", "/printer/list",
      ScriptedReply::Ok(ListReply("printers", 901, PrinterJson("P1", "新厨房", "USB9", "凉菜", nullptr))));

  CListPrinterTask task(env.bid, env.uid, 0);
  ASSERT_EQ(env.Run(task), 0u);
  const CPelkPrinter p1 = Printer(env, L"P1");
  EXPECT_EQ(p1.pStationId, sid);
  EXPECT_EQ(p1.pDeviceName, CString(L"LPT1"));
  EXPECT_EQ(p1.pCategoryId, category.id);
  EXPECT_EQ(p1.pEnable, 1);
  const CPrintTemplate t1 = Template(env, p1.pTemplateId);
  EXPECT_EQ(t1.ptGuid, CString(L"T1"));
  // A template bid of 0 is stored as 0, while T2's bid of 8 is replaced by the till's own business
  // id, as checked for P2 below.
  EXPECT_EQ(t1.ptBusinessId, 0u);
  EXPECT_EQ(t1.ptPageSize, 58);
  // The reply has no type for the template, so this value is the one a new template gets by
  // default.
  EXPECT_EQ(t1.ptType, CString(L"PAY_BILL"));
  const CPelkPrinter p2 = Printer(env, L"P2");
  EXPECT_EQ(p2.pCategoryId, 0u);
  EXPECT_EQ(Template(env, p2.pTemplateId).ptBusinessId, env.bid);
  EXPECT_EQ(Printer(env, L"P3").pCategoryId, 9u);
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRINTER_LAST_UPDATED), 900);

  CListPrinterTask again(env.bid, env.uid, 0);
  ASSERT_EQ(env.Run(again), 0u);
  const CPelkPrinter changed = Printer(env, L"P1");
  EXPECT_EQ(changed.pName, CString(L"新厨房"));
  EXPECT_EQ(changed.pDeviceName, CString(L"LPT1"));
  EXPECT_EQ(changed.pTemplateId, p1.pTemplateId);
  // The second request asks for changes since the mark that the first run stored.
  EXPECT_EQ(FieldValue(env.RequestsTo("/printer/list")[1], "fromdate"), "900");
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRINTER_LAST_UPDATED), 901);
}

// A printer row needs a station and a template: the list's printers bring one.
const char kTemplate[] = "{\"guid\":\"T1\",\"name\":\"t\"}";

// P2 sits in the middle on purpose of the check: P1 before it is stored, P2 is refused, and P3
// after it is not stored either, which leaves a count of 1. The mark stays at 5 instead of moving
// to 900, so the next list asks for the same changes again.
TEST(PrinterTest, PrinterThatCannotBeStoredEndsItsPageAndKeepsTheMark) {
  MasterEnv env;
  AddStation(env, L"SG1");
  env.RefuseWrites("pelkPrinter", "pGuid", "P2");
  env.SetMark(SETTING_SYNC_PRINTER_LAST_UPDATED, 5);
  env.Cloud().SetDefault("POST", "/printer/list",
                         ScriptedReply::Ok(ListReply("printers", 900,
                                                     PrinterJson("P1", "a", "d", "", kTemplate) + "," +
                                                         PrinterJson("P2", "b", "d", "", kTemplate) + "," +
                                                         PrinterJson("P3", "c", "d", "", kTemplate))));
  CListPrinterTask task(env.bid, env.uid, 0);
  EXPECT_EQ(env.Run(task), 0u);
  LONG count = 0;
  CPelkPrinter all;
  ASSERT_EQ(env.Data().GetPelkPrinterCount(all, nullptr, count), 0u);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(env.Mark(SETTING_SYNC_PRINTER_LAST_UPDATED), 5);
}

// One stored printer and one field mask, with the outcome of sending it to the cloud.
struct SetPrinterCase {
  // Uses the same bits as the record's column mask: 0x100 is the name and 0x800 the device name,
  // so 0x900 sends both. The guid goes into the body in either case.
  ULONGLONG fset;
  const wchar_t* guid;
  DWORD result;
  const wchar_t* error;
  std::set<std::string> keys;  // of the body; none sent when empty
};

class SetPrinterTest : public ::testing::TestWithParam<SetPrinterCase> {};

TEST_P(SetPrinterTest, BodyByFieldMask) {
  const SetPrinterCase& c = GetParam();
  MasterEnv env;
  CPelkPrinter printer;
  printer.pBusinessId = env.bid;
  printer.pGuid = c.guid;
  printer.pName = L"厨房";
  printer.pDeviceName = L"LPT1";
  printer.pStationId = 1;
  printer.pTemplateId = 1;
  printer.m_ullMask = 0x4 | 0x8 | 0x10 | 0x80 | 0x100 | 0x800;
  ASSERT_EQ(env.Data().AddPelkPrinter(printer), 0u);
  env.Cloud().SetDefault("POST", "/printer/set", ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"ok\"}"));

  CSetPrinterTask task(env.bid, env.uid, printer.id, c.fset);
  CString error;
  EXPECT_EQ(env.Run(task, &error), c.result);
  EXPECT_EQ(error, CString(c.error));
  const auto sent = env.RequestsTo("/printer/set");
  // An empty key set marks a case that must fail before sending, so the check is that no request
  // went out, and there is no body to look at.
  if (c.keys.empty()) {
    EXPECT_TRUE(sent.empty());
    return;
  }
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<std::string> names = MasterEnv::Body(sent[0]).getMemberNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.keys);
}

// The last case has a valid mask but a printer without GUID. It ends with 6, and its error text
// has no code in front, unlike the "[0]ok" that is built from a reply.
INSTANTIATE_TEST_SUITE_P(Masks, SetPrinterTest,
                         ::testing::Values(SetPrinterCase{0x100, L"P1", 0, L"[0]ok", {"guid", "name"}},
                                           SetPrinterCase{
                                               0x900, L"P1", 0, L"[0]ok", {"guid", "name", "deviceName"}},
                                           SetPrinterCase{0x900, L"", 6, L"无效的收银台GUID", {}}));

// The stored data has sid and fset but no pid element. Loading must stop with 30 and log the name
// of the element behind the id of the transfer row, here 7, instead of going on with a printer id
// of 0.
TEST(PrinterTest, StoredTaskDataWithAMissingElementGives30) {
  MasterEnv env;
  CTransfer row;
  row.id = 7;
  row.ftKind = L"SetPrinter";
  row.ftTaskData = L"<xml><sid>1</sid><fset>256</fset></xml>";
  CSetPrinterTask task(row);
  EXPECT_EQ(task.LoadTaskData(), 30u);
  EXPECT_TRUE(env.Logged(L"[7]pid not find"));
}

}  // namespace
}  // namespace pelk::synctest
