// Members' cards listed with their definitions, and the stored transfer
// tasks: the credential reset and what their statements may log.
#include <string>
#include <vector>

#include "data/records/card.h"
#include "data/records/chat_message.h"
#include "data/records/customer_card.h"
#include "data/records/transfer.h"
#include "data/tests/backend_test.h"
#include "database/smart_query.h"

namespace {

using pelk::datatest::BackendTest;

// Column bits for the masks: m_ullMask picks the columns to read or write, m_ullWhere those to
// select by.
constexpr ULONGLONG kCardId = 0x1, kCardTitle = 0x80;
constexpr ULONGLONG kMemberCardAll = 0xFFFFFF, kMemberCustomer = 0x10, kMemberCode = 0x80;

class MemberCardTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so it has to be tested again
    // before the database is used.
    if (IsSkipped()) return;
    CCard gold;
    gold.cBusinessId = 1;
    gold.cTitle = L"gold";
    // All of the low 32 bits but the lowest, which is the id.
    gold.m_ullMask = 0xFFFFFFFE;
    ASSERT_EQ(0u, Data().AddCard(gold));
    // c2 names a card definition that does not exist.
    const struct {
      UINT card, customer;
      LPCTSTR code;
    } cards[] = {{gold.id, 5, L"c1"}, {gold.id + 100, 5, L"c2"}, {gold.id, 6, L"c3"}};
    // Each card gets its own creation time: c1 has 1700000000, c2 one second more and c3 two.
    LONGLONG created = 1700000000;
    for (const auto& c : cards) {
      CCustomerCard card;
      card.ccBusinessId = 1;
      card.ccCardId = c.card;
      card.ccCustomerId = c.customer;
      card.ccCode = c.code;
      card.created_at = created++;
      card.m_ullMask = kMemberCardAll & ~1ULL;
      ASSERT_EQ(0u, Data().AddCustomerCard(card));
    }
  }

  // Codes and definition titles of the listed cards, as "code:title".
  std::vector<std::wstring> List(CCustomerCard& card, CCard& definition, int limit, int offset,
                                 LPCTSTR condition) {
    std::vector<std::wstring> rows;
    CDBSmartQuery* cursor = Data().StartGetCustomerCardEx(card, definition, limit, offset, condition);
    if (!cursor) return rows;
    // Every row is read into the same two records, so a value the fetch does not overwrite would
    // carry over from the row before.
    while (Data().GetNextCustomerCardEx(cursor, card, definition))
      rows.push_back(std::wstring(card.ccCode.GetString()) + L":" + definition.cTitle.GetString());
    Data().EndQuery(cursor);
    return rows;
  }
};

TEST_P(MemberCardTest, CardsWithTheirDefinitions) {
  CCustomerCard card;
  card.ccCustomerId = 5;
  card.m_ullMask = kMemberCardAll;
  card.m_ullWhere = kMemberCustomer;
  CCard definition;
  definition.m_ullMask = kCardId | kCardTitle;
  // The card without a definition is listed with an empty one.
  EXPECT_EQ((std::vector<std::wstring>{L"c1:gold", L"c2:"}), List(card, definition, 0, 0, nullptr));
  // The last row was c2, which has no definition. The row before it had filled in the id and title
  // of "gold", so both must have been cleared.
  EXPECT_EQ(0u, definition.id);

  // The condition is added to the selection by customer and names the member card table by its
  // alias cc.
  EXPECT_EQ((std::vector<std::wstring>{L"c2:"}), List(card, definition, 0, 0, L"cc.ccCode='c2'"));
  // Customer 5 has c1 and c2; a limit of 1 with an offset of 1 leaves the second.
  EXPECT_EQ((std::vector<std::wstring>{L"c2:"}), List(card, definition, 1, 1, nullptr));

  CCustomerCard any;
  any.m_ullMask = kMemberCode;
  CCard untouched;
  untouched.cTitle = L"kept";  // an empty definition mask reads the member cards alone
  // No column is selected by here, so the condition alone picks customer 6.
  EXPECT_EQ((std::vector<std::wstring>{L"c3:kept"}), List(any, untouched, 0, 0, L"cc.ccCustomerId=6"));
  any.ccCode = L"none";
  any.m_ullWhere = kMemberCode;
  EXPECT_TRUE(List(any, untouched, 0, 0, nullptr).empty());
}

PELK_BACKEND_TESTS(MemberCardTest);

class TransferStoreTest : public BackendTest {};

// Of three stored tasks, the two held as CREDENTIAL must become WAIT, while the one marked FAIL
// keeps its status.
TEST_P(TransferStoreTest, CredentialHeldTasksWaitAgain) {
  EXPECT_EQ(0u, Data().SetCredentialTransferToWait());  // nothing to change is no failure
  for (LPCTSTR status : {L"CREDENTIAL", L"FAIL", L"CREDENTIAL"}) {
    CTransfer task;
    task.ftBusinessId = task.ftUserId = 1;
    task.CreateFileGuid();
    task.ftStatus = status;
    // Bits 1 to 26, which leaves out only the id in bit 0 of that range.
    task.m_ullMask = 0x7FFFFFE;
    ASSERT_EQ(0u, Data().AddTransfer(task));
  }
  EXPECT_EQ(0u, Data().SetCredentialTransferToWait());
  CTransfer waiting;
  waiting.ftStatus = L"WAIT";
  // Selects by the status column, so changing ftStatus is enough for the second count.
  waiting.m_ullWhere = 0x80;
  LONG count = 0;
  ASSERT_EQ(0u, Data().GetTransferCount(waiting, nullptr, count));
  EXPECT_EQ(2, count);
  waiting.ftStatus = L"FAIL";
  ASSERT_EQ(0u, Data().GetTransferCount(waiting, nullptr, count));
  EXPECT_EQ(1, count);
}

// A cursor's rows are read after the statement that selected them is gone:
// its text values must still select (checked byte for byte under AddressSanitizer).
TEST_P(TransferStoreTest, CursorRowsMatchTheirSelectionAfterTheStatementIsGone) {
  // Three of the five tasks are WAIT, so the cursor must give exactly three rows; the limit of 10
  // does not cut them short.
  for (LPCTSTR status : {L"WAIT", L"FAIL", L"WAIT", L"WAIT", L"DONE"}) {
    CTransfer task;
    task.ftBusinessId = task.ftUserId = 1;
    task.CreateFileGuid();
    task.ftStatus = status;
    task.m_ullMask = TransferCol::kAll & ~TransferCol::id;
    ASSERT_EQ(0u, Data().AddTransfer(task));
  }
  CTransfer filter;
  filter.ftStatus = L"WAIT";
  filter.m_ullMask = TransferCol::kAll;
  filter.m_ullWhere = TransferCol::ftStatus;
  CDBSmartQuery* query = Data().StartGetTransfer(filter, 10, 0, nullptr, 0, 1);
  ASSERT_NE(query, nullptr);
  // Filled between starting the cursor and its first fetch. Forty characters are too long for the
  // usual small-string buffer, so each string takes heap memory and may overwrite what the
  // statement released.
  std::vector<std::wstring> junk(64, std::wstring(40, L'x'));  // reuse of freed memory shows here
  // A separate record receives the rows, so the status that was selected by is not overwritten in
  // the filter.
  CTransfer row;
  row.m_ullMask = TransferCol::kAll;
  int count = 0;
  while (Data().GetNextTransfer(query, row)) {
    EXPECT_STREQ(row.ftStatus, L"WAIT");
    ++count;
  }
  Data().EndQuery(query);
  EXPECT_EQ(count, 3);
}

// Sends the secrets through an insert, an update that both sets and selects by one, and a chat
// message's address, then searches every captured line for them.
TEST_P(TransferStoreTest, PasswordsAndTokenAddressesStayOutOfTheLog) {
  CTransfer task;
  task.ftBusinessId = task.ftUserId = 1;
  task.CreateFileGuid();
  task.ftProtocol = L"ftp";
  task.ftUser = L"shop";
  task.ftPwd = L"ftp-secret-77";
  task.ftUrl = L"https://cloud.example/api/upload?access_token=tok-5a5a5a";
  task.m_ullMask = 0x7FFFFFE;
  env_.TakeLog();
  ASSERT_EQ(0u, Data().AddTransfer(task));
  task.m_ullMask = 0x800;  // the address again, selected by the password
  task.m_ullWhere = 0x2000;
  ASSERT_EQ(0u, Data().SetTransfer(task));

  CChatMessage message;
  message.MakeGuid();
  message.murl = L"https://files.example/f?token=tok-6b6b6b";
  message.m_ullMask = ChatMessageCol::kAll & ~ChatMessageCol::id;
  ASSERT_EQ(0u, Data().AddChatMessage(message));

  // Without this the test would also pass if no statement had been logged at all.
  bool sawSql = false;
  for (const auto& line : env_.TakeLog()) {
    sawSql |= line.find(L"sql=") != std::wstring::npos;
    for (LPCTSTR secret : {L"ftp-secret-77", L"tok-5a5a5a", L"tok-6b6b6b"})
      EXPECT_EQ(std::wstring::npos, line.find(secret)) << line;
  }
  EXPECT_TRUE(sawSql);
}

PELK_BACKEND_TESTS(TransferStoreTest);

}  // namespace
