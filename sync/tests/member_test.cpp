// Members: the local search of the cashier (number, phone, member card),
// registering a member in the cloud, fetching one by key, and the member list
// that keeps the columns it does not carry.
#include <gtest/gtest.h>

#include <string>

#include "data/data_manager.h"
#include "data/records/customer.h"
#include "data/records/customer_card.h"
#include "data/records/customer_card_columns.h"
#include "data/records/station.h"
#include "data/runtime_manager.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/member_columns.h"
#include "sync/members/member_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Members and cards are written straight into the local database, so the requests the fake cloud
// records come from the call under test alone.
class MemberTest : public ::testing::Test {
 protected:
  // Returns the local row id, which AddCard and the registration call take; the guid is what
  // Member looks up. The 50 points are a known starting value that later checks compare against.
  UINT AddMember(const wchar_t* guid, const wchar_t* number, const wchar_t* mobile, const wchar_t* display,
                 int temp = 0) {
    CCustomer c;
    c.bcBusinessId = env_.bid;
    c.bcGuid = guid;
    c.bcNumber = number;
    c.bcMobile = mobile;
    c.bcDisplay = display;
    c.bcTemp = temp;
    c.bcPoint = 50;
    // Names the columns filled above. Gender, email and the address parts are left out, and the
    // registration test sees them sent as 0 or empty.
    c.m_ullMask = CustomerCol::bcBusinessId | CustomerCol::bcGuid | CustomerCol::bcNumber |
                  CustomerCol::bcMobile | CustomerCol::bcDisplay | CustomerCol::bcTemp | CustomerCol::bcPoint;
    EXPECT_EQ(env_.Data().AddCustomer(c), 0u);
    return c.id;
  }
  // A card or coupon of that type and code held by the member.
  void AddCard(UINT memberId, const wchar_t* type, const wchar_t* code, int deleted = 0) {
    CCustomerCard card;
    card.ccBusinessId = env_.bid;
    card.ccCustomerId = memberId;
    card.ccCardId = 1;  // its definition is not read
    // The guid follows from the code, B1 giving CC-B1, so cards with different codes get different
    // guids.
    card.ccGuid = CString(L"CC-") + code;
    card.ccType = type;
    card.ccCode = code;
    card.ccIsDelete = deleted;
    card.m_ullMask = CustomerCardCol::ccBusinessId | CustomerCardCol::ccCardId |
                     CustomerCardCol::ccCustomerId | CustomerCardCol::ccGuid | CustomerCardCol::ccType |
                     CustomerCardCol::ccCode | CustomerCardCol::ccIsDelete;
    EXPECT_EQ(env_.Data().AddCustomerCard(card), 0u);
  }
  // Reads the stored row back with all its columns, matching on the guid alone. A failed lookup
  // marks the test as failed but still returns the object, so the checks after it run too.
  CCustomer Member(const wchar_t* guid) {
    CCustomer c;
    c.bcGuid = guid;
    c.m_ullMask = CustomerCol::kAll;
    c.m_ullWhere = CustomerCol::bcGuid;
    EXPECT_EQ(env_.Data().GetCustomer(c), 0u) << guid;
    return c;
  }

  MasterEnv env_;
};

// The rows collide on purpose: the first member's number is the second one's phone, and the third
// holds a card whose code is the second one's number. The order in which number, phone and card
// are tried therefore decides who is found.
TEST_F(MemberTest, FindCustomer) {
  AddMember(L"G-A", L"13812345678", L"", L"甲");
  AddMember(L"G-B", L"B1", L"13812345678", L"乙");
  const UINT c = AddMember(L"G-C", L"C1", L"13900000000", L"丙");
  AddMember(L"G-D", L"D1", L"1234567890", L"丁");
  const UINT temp = AddMember(L"G-T", L"T1", L"", L"临时", 1);
  AddCard(c, L"MEMBER_CARD", L"8800123456");
  AddCard(c, L"MEMBER_CARD", L"B1");
  AddCard(c, L"MEMBER_CARD", L"8800000000", 1);
  AddCard(c, L"GENERAL_COUPON", L"CP88000001");
  AddCard(temp, L"MEMBER_CARD", L"8800999999");
  // A result of 0 means found and 5 means no such member. The display is compared only for 0.
  const struct {
    const wchar_t* key;
    DWORD result;
    const wchar_t* display;
  } cases[] = {
      {L"13812345678", 0, L"甲"},                   // a member number wins over a phone
      {L"13900000000", 0, L"丙"},                   // 11 digits: also a phone
      {L"1234567890", 5, L""},                      // 10 characters: never a phone
      {L"丁", 0, L"丁"},          {L"T1", 5, L""},  // temporary members are not found
      {L"8800123456", 0, L"丙"},                    // the number of a member card the member holds
      {L"B1", 0, L"乙"},                            // a member number wins over a card number
      {L"8800000000", 5, L""},                      // a deleted card
      {L"CP88000001", 5, L""},                      // a coupon is no member card
      {L"8800999999", 5, L""},                      // held by a temporary member
  };
  for (const auto& c : cases) {
    CCustomer member;
    EXPECT_EQ(CCustomerSyncManager::FindCustomer(c.key, member), c.result) << c.key;
    if (c.result == 0) {
      EXPECT_EQ(member.bcDisplay, CString(c.display)) << c.key;
    }
  }
  // The caller's mask picks the columns that are read. The stored member has 50 points, so a 0
  // here shows that the column was not fetched.
  CCustomer masked;
  masked.m_ullMask = CustomerCol::bcDisplay;
  ASSERT_EQ(CCustomerSyncManager::FindCustomer(L"C1", masked), 0u);
  EXPECT_EQ(masked.bcDisplay, CString(L"丙"));
  EXPECT_EQ(masked.bcPoint, 0);  // not asked for
}

TEST_F(MemberTest, RegistrationSendsTheMemberAndWritesTheReplyBack) {
  CStation station;
  station.sBusinessId = env_.bid;
  station.sGuid = L"S-1";
  station.m_ullMask = (1ULL << 2) | (1ULL << 3);
  ASSERT_EQ(env_.Data().AddStation(station), 0u);
  // The registration takes its stationGuid from the station set here as the running one; neither
  // the member nor the call names a station.
  ASSERT_EQ(CRuntimeManager::GetInstance()->SetStationId(station.id), 0u);
  // Added as a temporary member, so that the cleared flag at the end can be seen to come from the
  // registration.
  const UINT cid = AddMember(L"G-NEW", L"M9", L"13800000000", L"新会员", 1);
  env_.Cloud().Queue("POST", "/customer/add",
                     ScriptedReply::Ok("{\"errCode\":0,\"errMsg\":\"ok\",\"customer\":{\"guid\":\"G-NEW\","
                                       "\"id\":77,\"point\":60,\"personal\":{\"gender\":2}}}"));
  CString error;
  EXPECT_EQ(CCustomerSyncManager::AddCustomer(env_.uid, cid, 1, error, nullptr), 0u);
  // The text is filled on success too, from the reply's errCode and errMsg.
  EXPECT_EQ(error, CString(L"[0]ok"));
  // Both sides are compared as parsed JSON, so key order and spacing don't matter, but a missing
  // or an extra key fails.
  EXPECT_EQ(MasterEnv::Body(env_.RequestsTo("/customer/add").at(0)),
            MasterEnv::Parse(
                "{\"customer\":{\"guid\":\"G-NEW\",\"number\":\"M9\",\"mobile\":\"13800000000\","
                "\"email\":\"\",\"display\":\"新会员\",\"stationGuid\":\"S-1\",\"point\":50,"
                "\"amount\":0,\"description\":\"\",\"personal\":{\"gender\":0,"
                "\"birth\":\"1970-01-01 00:00:00\"},\"contact\":{\"qq\":\"\",\"country\":\"\","
                "\"province\":\"\",\"city\":\"\",\"area\":\"\",\"street\":\"\",\"postalCode\":\"\"}}}"));
  // The reply's values replace the stored ones: points go from 50 to 60, gender becomes 2 and rid
  // 77. The number is not in the reply and stays M9. The member also stops being temporary, which
  // is what lets FindCustomer find it from then on.
  const CCustomer stored = Member(L"G-NEW");
  EXPECT_EQ(stored.id, cid);
  EXPECT_EQ(stored.rid, 77u);
  EXPECT_EQ(stored.bcPoint, 60);
  EXPECT_EQ(stored.bcGender, 2);
  EXPECT_EQ(stored.bcNumber, CString(L"M9"));
  EXPECT_EQ(stored.bcTemp, 0);
}

// A member with an empty display can't be turned into a request, so the call ends with 6 before
// the cloud is contacted. The code stands in round brackets here, while a cloud reply's code
// stands in square ones.
TEST_F(MemberTest, RegistrationWithoutDisplaySendsNothing) {
  const UINT cid = AddMember(L"G-X", L"M1", L"", L"");
  CString error;
  EXPECT_EQ(CCustomerSyncManager::AddCustomer(env_.uid, cid, 1, error, nullptr), 6u);
  EXPECT_EQ(error, CString(L"(6)make customer content failed"));
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

// The key is sent as ckey, and the member in the reply becomes a new local row that is not
// temporary. The mobile is read from inside contact here, although registration sends it beside
// the number.
TEST_F(MemberTest, FetchByKeyInsertsAMemberTheTillDoesNotHold) {
  env_.Cloud().Queue("POST", "/customer/get",
                     ScriptedReply::Ok("{\"errCode\":0,\"customer\":{\"guid\":\"G-CLOUD\",\"number\":\"M5\","
                                       "\"display\":\"云会员\",\"contact\":{\"mobile\":\"13700000000\"}}}"));
  CString error;
  EXPECT_EQ(CCustomerSyncManager::RemoteGetCustomerByKey(env_.uid, L"M5", 1, error, nullptr), 0u);
  EXPECT_EQ(FieldValue(env_.RequestsTo("/customer/get").at(0), "ckey"), "M5");
  const CCustomer stored = Member(L"G-CLOUD");
  EXPECT_EQ(stored.bcDisplay, CString(L"云会员"));
  EXPECT_EQ(stored.bcMobile, CString(L"13700000000"));
  EXPECT_EQ(stored.bcTemp, 0);
  // An empty key is refused with 6 and a message of its own.
  EXPECT_EQ(CCustomerSyncManager::RemoteGetCustomerByKey(env_.uid, L"", 1, error, nullptr), 6u);
  EXPECT_EQ(error, CString(L"查询关键字无效"));
}

TEST_F(MemberTest, ListUpdatesOnlyTheColumnsItCarries) {
  const UINT cid = AddMember(L"G-L", L"L1", L"", L"旧名");
  // Fills columns that the list reply does not carry, so the checks below can tell a kept value
  // from an overwritten one. No WHERE is needed, as this is the only member so far.
  ASSERT_EQ(env_.Data().ExecSQL(L"UPDATE pelkCustomer SET rid=5, bcGender=1, bcModify=1, bcRegion='华东'"),
            0u);
  // The mark is where the last list left off. It goes out as fromdate=3, and after the run it
  // holds the reply's fromDate, 800.
  env_.SetMark(SETTING_SYNC_CUSTOMER_LAST_UPDATED, 3);
  env_.Cloud().Queue(
      "POST", "/customer/list",
      ScriptedReply::Ok("{\"errCode\":0,\"fromDate\":800,\"total\":2,\"pageSize\":20,\"page\":1,\"return\":2,"
                        "\"customers\":[{\"guid\":\"G-L\",\"display\":\"新名\",\"point\":9},"
                        "{\"guid\":\"G-M\",\"display\":\"另一位\"}]}"));
  CListCustomerTask task(env_.bid, env_.uid);
  EXPECT_EQ(env_.Run(task), 0u);
  EXPECT_EQ(FieldValue(env_.RequestsTo("/customer/list").at(0), "fromdate"), "3");
  // The row is matched by guid and updated in place, so its id stays the same while the display
  // and the points, 50 before and 9 now, change. The other member in the reply has no local row
  // and is inserted.
  const CCustomer updated = Member(L"G-L");
  EXPECT_EQ(updated.id, cid);
  EXPECT_EQ(updated.bcDisplay, CString(L"新名"));
  EXPECT_EQ(updated.bcPoint, 9);
  EXPECT_EQ(updated.bcNumber, CString(L""));  // carried by the list, absent: empty
  EXPECT_EQ(updated.rid, 5u);
  EXPECT_EQ(updated.bcGender, 1);
  EXPECT_EQ(updated.bcModify, 1);
  EXPECT_EQ(updated.bcRegion, CString(L"华东"));
  EXPECT_EQ(Member(L"G-M").bcDisplay, CString(L"另一位"));
  EXPECT_EQ(env_.Mark(SETTING_SYNC_CUSTOMER_LAST_UPDATED), 800);
}

// The balance column is INT: a balance the cloud sends past 21474836.47 is
// refused with a message and the stored member kept, never wrapped; the
// bound itself is taken.
TEST_F(MemberTest, ABalancePastTheBoundIsRefusedNotWrapped) {
  const UINT cid = AddMember(L"G-R", L"R1", L"", L"余额");
  // Amounts are counted in hundredths, so 100000 is 1000.00.
  const std::wstring balance = L"UPDATE pelkCustomer SET bcAmount=100000 WHERE id=" + std::to_wstring(cid);
  ASSERT_EQ(env_.Data().ExecSQL(balance.c_str()), 0u);
  // The reply changes the display along with the amount, so an unchanged display shows that the
  // whole member was refused and not just its balance.
  auto reply = [](const char* amount) {
    return ScriptedReply::Ok(std::string("{\"errCode\":0,\"customer\":{\"guid\":\"G-R\",\"display\":\"新\","
                                         "\"amount\":") +
                             amount + "}}");
  };
  // 2158738214 is 21587382.14, above the bound of 2147483647. Wrapped to 32 bits it would be
  // stored as -2136229082.
  env_.Cloud().Queue("POST", "/customer/get", reply("2158738214"));
  CString error;
  EXPECT_EQ(CCustomerSyncManager::RemoteGetCustomerByKey(env_.uid, L"R1", 1, error, nullptr), 59u);
  EXPECT_EQ(error, CString(L"云端会员余额21587382.14元超过本机可记录的21474836.47元，余额未更新"));
  EXPECT_EQ(Member(L"G-R").bcAmount, 100000);
  EXPECT_EQ(Member(L"G-R").bcDisplay, CString(L"余额"));

  // The largest value the column holds, 21474836.47, is still accepted, so the check must refuse
  // only what is greater.
  env_.Cloud().Queue("POST", "/customer/get", reply("2147483647"));
  EXPECT_EQ(CCustomerSyncManager::RemoteGetCustomerByKey(env_.uid, L"R1", 1, error, nullptr), 0u);
  EXPECT_EQ(Member(L"G-R").bcAmount, 2147483647);

  // The member list skips such a member and stores the others.
  env_.Cloud().Queue(
      "POST", "/customer/list",
      ScriptedReply::Ok("{\"errCode\":0,\"fromDate\":800,\"total\":2,\"pageSize\":20,\"page\":1,\"return\":2,"
                        "\"customers\":[{\"guid\":\"G-R\",\"display\":\"列表\",\"amount\":4294967295},"
                        "{\"guid\":\"G-S\",\"display\":\"另一位\",\"amount\":500}]}"));
  CListCustomerTask task(env_.bid, env_.uid);
  env_.Run(task);
  // 4294967295 would wrap to -1. The member keeps the amount and the display from the fetch
  // before, and the one after it in the same page is still stored with its 500.
  EXPECT_EQ(Member(L"G-R").bcAmount, 2147483647);
  EXPECT_EQ(Member(L"G-R").bcDisplay, CString(L"新"));
  EXPECT_EQ(Member(L"G-S").bcAmount, 500);
}

}  // namespace
}  // namespace pelk::synctest
