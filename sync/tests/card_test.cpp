// Member cards: the list of a member's cards (applied whole or not at all,
// new definitions stored first) and the redemption of one card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/records/card.h"
#include "data/records/card_columns.h"
#include "data/records/customer_card.h"
#include "data/records/customer_card_columns.h"
#include "sync/members/card_sync_manager.h"
#include "sync/tests/master_env.h"
#include "sync/tests/order_fixture.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Works on one shop with one member. The helpers read the rows back through the data layer, so the
// tests check what was stored and not what the sync code holds in memory.
class CardTest : public ::testing::Test {
 protected:
  CardTest() : shop_(env_) {}

  // A usable card of the fixture's member.
  UINT AddCard(const wchar_t* guid, UINT member = 0) {
    CCustomerCard card;
    card.ccBusinessId = shop_.bid;
    // Member 0 stands for the fixture's own member.
    card.ccCustomerId = member ? member : shop_.memberId;
    card.ccGuid = guid;
    card.ccCode = L"CODE";
    card.ccUsable = 1;
    // Any time but 0 will do: the redemption test later sees it replaced by 0.
    card.ccConsumeAt = 123;
    card.ccCardId = 1;
    // The mask names the columns that are set here, so a field filled above must be listed as
    // well.
    card.m_ullMask = CustomerCardCol::ccBusinessId | CustomerCardCol::ccCardId | CustomerCardCol::ccGuid |
                     CustomerCardCol::ccCustomerId | CustomerCardCol::ccCode | CustomerCardCol::ccUsable |
                     CustomerCardCol::ccConsumeAt;
    // An ASSERT cannot be used in a function that returns a value, so this is an EXPECT.
    EXPECT_EQ(env_.Data().AddCustomerCard(card), 0u);
    return card.id;
  }
  // Reads every card of every member in the order of the ids. A query that could not be started
  // gives an empty list.
  std::vector<CCustomerCard> Cards() {
    std::vector<CCustomerCard> cards;
    CCustomerCard filter;
    filter.m_ullMask = CustomerCardCol::kAll;
    CDBSmartQuery* query = env_.Data().StartGetCustomerCard(filter, 0, 0, nullptr, CustomerCardCol::id, 1);
    CCustomerCard row;
    row.m_ullMask = CustomerCardCol::kAll;
    while (query && env_.Data().GetNextCustomerCard(query, row)) cards.push_back(row);
    // A started query has to be ended, also after its last row was read.
    if (query) env_.Data().EndQuery(query);
    return cards;
  }
  // When no card has the GUID the result is a new record, whose id 0 the tests take as "not
  // stored".
  CCustomerCard Card(const wchar_t* guid) {
    for (const CCustomerCard& card : Cards())
      if (card.ccGuid == guid) return card;
    return CCustomerCard();
  }
  // Looks a definition up by its GUID. The result code is not looked at, so callers check the id
  // first.
  CCard Definition(const wchar_t* guid) {
    CCard def;
    def.cGuid = guid;
    def.m_ullMask = CardCol::kAll;
    def.m_ullWhere = CardCol::cGuid;
    env_.Data().GetCard(def);
    return def;
  }
  // Runs the list call in wait mode, so the rows can be checked as soon as it returns.
  DWORD List(CString* error = nullptr) {
    CString text;
    const DWORD ret = CCustomerCardSyncManager::ListCustomerCard(shop_.uid, shop_.memberId, 1, text, nullptr);
    if (error) *error = text;
    return ret;
  }

  // The order matters: shop_ is built on env_, so env_ is declared first and destroyed last.
  SyncEnv env_;
  OrderFixture shop_;
};

// Each page holds one card, so a total of 2 makes the task ask for a second page.
std::string Page(int page, int total, const std::string& cards) {
  return "{\"errCode\":0,\"total\":" + std::to_string(total) +
         ",\"pageSize\":1,\"page\":" + std::to_string(page) + ",\"return\":1,\"cards\":[" + cards + "]}";
}

// The reply has no "cards" member at all, which counts as an empty list. Both cards of the member
// become unusable, while the card of another member is left alone.
TEST_F(CardTest, EmptyCloudListMakesEveryCardOfTheMemberUnusable) {
  AddCard(L"CC-A");
  AddCard(L"CC-B");
  // Only an id that differs from the fixture's member is needed.
  const UINT otherMember = shop_.memberId + 100;
  AddCard(L"CC-OTHER", otherMember);
  env_.Cloud().Queue(
      "POST", "/ccard/list",
      ScriptedReply::Ok("{\"errCode\":0,\"total\":0,\"pageSize\":20,\"page\":1,\"return\":0}"));
  EXPECT_EQ(List(), 0u);
  const auto request = env_.Cloud().Requests().at(0);
  EXPECT_EQ(FieldValue(request, "cguid"), "CU-1");
  EXPECT_EQ(FieldValue(request, "fromdate"), "0");  // the whole list, whatever the member mark
  EXPECT_EQ(Card(L"CC-A").ccUsable, 0);
  EXPECT_EQ(Card(L"CC-B").ccUsable, 0);
  EXPECT_EQ(Card(L"CC-OTHER").ccUsable, 1);
}

// The first page is good and brings a new card, and the second answers with status 500. Two
// requests were made, yet CC-NEW is not stored and CC-A stays usable: the cards are applied only
// after the last page has arrived.
TEST_F(CardTest, ListFailingOnItsSecondPageChangesNoCard) {
  AddCard(L"CC-A");
  env_.Cloud().Queue("POST", "/ccard/list",
                     ScriptedReply::Ok(Page(1, 2, "{\"guid\":\"CC-NEW\",\"usable\":1}")));
  env_.Cloud().Queue("POST", "/ccard/list", ScriptedReply::Status(500));
  EXPECT_NE(List(), 0u);
  EXPECT_EQ(env_.Cloud().RequestCount(), 2u);
  EXPECT_EQ(Card(L"CC-A").ccUsable, 1);
  EXPECT_EQ(Card(L"CC-NEW").id, 0u);
}

// Two pages bring one new card and one already known. Each card gets the local id of its
// definition, so the definition has to be stored before it. CC-GONE is in neither page and becomes
// unusable.
TEST_F(CardTest, ListedCardsAreStoredWithTheirDefinitions) {
  AddCard(L"CC-A");
  AddCard(L"CC-GONE");
  // The title speaks of 5 off 50, but the stored amounts must be the 6000 and 700 of the "cash"
  // member.
  const char kCash[] =
      "{\"guid\":\"CC-NEW\",\"code\":\"X1\",\"usable\":1,\"beginTime\":\"2024-01-01 00:00:00\","
      "\"card\":{\"guid\":\"CD-CASH\",\"type\":\"CASH\",\"title\":\"满50减5\",\"cash\":{\"least\":6000,"
      "\"reduce\":700}}}";
  // Carries cash amounts of 1 although its type is GIFT, to show that they are passed over.
  const char kCoupon[] =
      "{\"guid\":\"CC-A\",\"usable\":1,\"repeatCount\":3,\"card\":{\"guid\":\"CD-GIFT\",\"type\":\"GIFT\","
      "\"title\":\"赠品\",\"cash\":{\"least\":1,\"reduce\":1}}}";
  env_.Cloud().Queue("POST", "/ccard/list", ScriptedReply::Ok(Page(1, 2, kCash)));
  env_.Cloud().Queue("POST", "/ccard/list", ScriptedReply::Ok(Page(2, 2, kCoupon)));
  EXPECT_EQ(List(), 0u);

  const CCard cash = Definition(L"CD-CASH");
  ASSERT_NE(cash.id, 0u);
  EXPECT_EQ(cash.cBusinessId, shop_.bid);
  EXPECT_EQ(cash.cLeastCost, 6000);
  EXPECT_EQ(cash.cReduceCost, 700);
  const CCustomerCard added = Card(L"CC-NEW");
  EXPECT_EQ(added.ccCardId, cash.id);
  EXPECT_EQ(added.ccCustomerId, shop_.memberId);
  EXPECT_EQ(added.ccType, CString(L"CASH"));
  // The reply gives no status, so the new card gets "GET".
  EXPECT_EQ(added.ccStatus, CString(L"GET"));
  EXPECT_EQ(added.ccUsable, 1);
  // 2024-01-01 00:00:00 read as UTC, in seconds since 1970.
  EXPECT_EQ(added.ccBeginTime, 1704067200);

  // Only a cash card takes the amounts; an existing card is updated in place.
  const CCard gift = Definition(L"CD-GIFT");
  EXPECT_NE(gift.cLeastCost, 1);
  EXPECT_NE(gift.cReduceCost, 1);
  // AddCard stored this card with definition id 1; the list replaces it with the id of the gift
  // definition.
  const CCustomerCard kept = Card(L"CC-A");
  EXPECT_EQ(kept.ccCardId, gift.id);
  EXPECT_EQ(kept.ccRepeatCount, 3);
  EXPECT_EQ(kept.ccUsable, 1);
  EXPECT_EQ(Card(L"CC-GONE").ccUsable, 0);
  EXPECT_EQ(Cards().size(), 4u);  // the fixture's card, CC-A, CC-GONE, CC-NEW
}

// The result of the list follows the last card of the page. With CC-BAD in the middle the call
// succeeds, with CC-BAD at the end it fails, and CC-1 and CC-3 are stored both times.
TEST_F(CardTest, APageEndsWithItsLastCard) {
  // The till refuses to store the card "CC-BAD", as a full disk would.
  shop_.Exec(
      L"CREATE TRIGGER refuse_bad BEFORE INSERT ON pelkCustomerCard WHEN NEW.ccGuid='CC-BAD' "
      L"BEGIN SELECT RAISE(ABORT,'refused'); END");
  // The total of 3 is below the page size of 20, so each run makes a single request.
  const auto page = [](const std::string& cards) {
    return "{\"errCode\":0,\"total\":3,\"pageSize\":20,\"page\":1,\"return\":3,\"cards\":[" + cards + "]}";
  };
  const struct {
    const char* cards;
    bool ok;
  } cases[] = {
      {"{\"guid\":\"CC-1\"},{\"guid\":\"CC-BAD\"},{\"guid\":\"CC-3\"}", true},
      {"{\"guid\":\"CC-1\"},{\"guid\":\"CC-3\"},{\"guid\":\"CC-BAD\"}", false},
  };
  for (const auto& c : cases) {
    env_.Cloud().Queue("POST", "/ccard/list", ScriptedReply::Ok(page(c.cards)));
    EXPECT_EQ(List() == 0, c.ok) << c.cards;
    EXPECT_NE(Card(L"CC-1").id, 0u) << c.cards;
    EXPECT_NE(Card(L"CC-3").id, 0u) << c.cards;
  }
}

// Id 0 is refused as invalid with 6, and an id without a member row with 5. Both are found out
// locally, so nothing is sent.
TEST_F(CardTest, ListRefusesAMemberItCannotName) {
  CString error;
  EXPECT_EQ(CCustomerCardSyncManager::ListCustomerCard(shop_.uid, 0, 1, error, nullptr), 6u);
  EXPECT_EQ(error, CString(L"无效的会员ID"));
  EXPECT_EQ(CCustomerCardSyncManager::ListCustomerCard(shop_.uid, 9999, 1, error, nullptr), 5u);
  EXPECT_EQ(error, CString(L"无效的会员"));
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

// An order or a server number that is not given is left out of the form, not sent empty. The
// comparison covers the order of the fields too.
TEST_F(CardTest, RedemptionSendsOnlyWhatItHas) {
  const UINT ccid = AddCard(L"CC-R");
  const struct {
    UINT oid;
    const wchar_t* server;
    std::vector<std::string> fields;
  } cases[] = {
      {0, L"", {"ccguid", "submit"}},
      {0, L"E07", {"ccguid", "serverNumber", "submit"}},
      {shop_.orderId, L"", {"ccguid", "oguid", "submit"}},
  };
  env_.Cloud().SetDefault("POST", "/ccard/consume", ScriptedReply::Ok("{\"errCode\":0}"));
  for (const auto& c : cases) {
    // Forgets the request of the round before, so that index 0 is the one made in this round.
    env_.Cloud().ClearRequests();
    CString error;
    ASSERT_EQ(CCustomerCardSyncManager::ConsumeCard(shop_.uid, ccid, c.oid, c.server, 1, error, nullptr), 0u);
    const auto request = env_.Cloud().Requests().at(0);
    std::vector<std::string> names;
    for (const auto& field : request.fields) names.push_back(field.name);
    EXPECT_EQ(names, c.fields);
    EXPECT_EQ(FieldValue(request, "ccguid"), "CC-R");
    if (c.oid) {
      EXPECT_EQ(FieldValue(request, "oguid"), "O-GUID-1");
    }
  }
}

// The reply changes status, usable and consume flag. It also carries another code, which must not
// reach the row, and no consume time, which turns the stored 123 into 0.
TEST_F(CardTest, RedemptionWritesOnlyTheCardState) {
  const UINT ccid = AddCard(L"CC-R");
  env_.Cloud().Queue(
      "POST", "/ccard/consume",
      ScriptedReply::Ok("{\"errCode\":0,\"cardInfo\":{\"guid\":\"CC-R\",\"status\":\"CONSUMED\","
                        "\"usable\":0,\"consume\":1,\"code\":\"NEW-CODE\"}}"));
  CString error;
  // A null server number is accepted just like an empty one.
  EXPECT_EQ(CCustomerCardSyncManager::ConsumeCard(shop_.uid, ccid, 0, nullptr, 1, error, nullptr), 0u);
  const CCustomerCard card = Card(L"CC-R");
  EXPECT_EQ(card.ccStatus, CString(L"CONSUMED"));
  EXPECT_EQ(card.ccUsable, 0);
  EXPECT_EQ(card.ccIsConsume, 1);
  EXPECT_EQ(card.ccConsumeAt, 0);  // absent: time 0
  EXPECT_EQ(card.ccCode, CString(L"CODE"));

  // Card id 0 and an unknown order are refused before sending, so the request count below is still
  // the 1 of the redemption above.
  EXPECT_EQ(CCustomerCardSyncManager::ConsumeCard(shop_.uid, 0, 0, nullptr, 1, error, nullptr), 6u);
  EXPECT_EQ(error, CString(L"无效的卡券ID"));
  EXPECT_EQ(CCustomerCardSyncManager::ConsumeCard(shop_.uid, ccid, 9999, nullptr, 1, error, nullptr), 5u);
  EXPECT_EQ(error, CString(L"无效的订单"));
  EXPECT_EQ(env_.Cloud().RequestCount(), 1u);
}

}  // namespace
}  // namespace pelk::synctest
