// SQL text of the builders for a small column table, escaping, and the
// date-time helpers.
#include <gtest/gtest.h>

#include "database/date_time.h"
#include "database/escape.h"
#include "database/mysql/mysql_module.h"
#include "database/sql_builder.h"
#include "database/sqlite/sqlite_module.h"
#include "database/tests/test_record.h"

using namespace dbtest;

namespace {

// The builders escape through functions that Activate sets for the whole process. SQLite is chosen
// before each test and the functions are cleared afterwards, so a test that switches the back end
// does not affect the next one.
class SqlBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { CSqliteDBModule().Activate(); }
  void TearDown() override {
    QVSetEscapeString(nullptr);
    QVSetEscapeLargeString(nullptr);
  }
};

// Several values sit where a wrong type would show: code is the largest unsigned 64-bit number,
// total the largest 32-bit one, and amount is too big for a signed 32-bit integer. The id of 0
// stands for null, and the name holds a quote to be escaped.
void FillSample(Item& r) {
  r.id = 0;
  r.count = 7;
  r.balance = -5;
  r.flag = -1;
  r.name = L"a'b";
  r.created = 0;
  r.parent = 12;
  r.price = 1.5f;
  r.delta = -3;
  r.amount = 4000000000u;
  r.code = 18446744073709551615ull;
  r.total = 4294967295u;
}

// One column mask with the text each of the four builders must give for it.
struct BuilderCase {
  ULONGLONG mask;
  const wchar_t* select;
  const wchar_t* insert;
  const wchar_t* update;
  const wchar_t* where;
};

// An id of 0 is written as null, but the filter must say "is null", because in SQL a comparison
// with = null matches no row. An empty mask gives no select, update or filter text, while the
// insert still gets its two empty lists.
TEST_F(SqlBuilderTest, BuildsTextFromMasks) {
  const BuilderCase cases[] = {
      {0, L"", L" () VALUES() ", L"", L""},
      {kId | kName | kCreated, L"id,iName,created_at ",
       L" (id,iName,created_at ) VALUES(null,'a''b','1970-01-01 00:00:00' ) ",
       L"id=null,iName='a''b',created_at='1970-01-01 00:00:00' ",
       L" WHERE (id is null) AND (iName='a''b') AND (created_at='1970-01-01 00:00:00')"},
      // A signed 64-bit column is written signed; a flag as its int value.
      {kCount | kBalance | kFlag | kParent, L"iCount,iBalance,iFlag,iParent ",
       L" (iCount,iBalance,iFlag,iParent ) VALUES(7,-5,-1,12 ) ",
       L"iCount=7,iBalance=-5,iFlag=-1,iParent=12 ",
       L" WHERE (iCount=7) AND (iBalance=-5) AND (iFlag=-1) AND (iParent=12)"},
      {kPrice | kDelta | kAmount | kCode | kTotal, L"iPrice,iDelta,iAmount,iCode,iTotal ",
       L" (iPrice,iDelta,iAmount,iCode,iTotal ) "
       L"VALUES(1.500000,-3,4000000000,18446744073709551615,4294967295 ) ",
       L"iPrice=1.500000,iDelta=-3,iAmount=4000000000,iCode=18446744073709551615,iTotal=4294967295 ",
       L" WHERE (iPrice=1.500000) AND (iDelta=-3) AND (iAmount=4000000000) AND (iCode=18446744073709551615) "
       L"AND "
       L"(iTotal=4294967295)"},
      // The last column alone, and a stray bit no column has: no dangling comma.
      {kTotal, L"iTotal ", L" (iTotal ) VALUES(4294967295 ) ", L"iTotal=4294967295 ",
       L" WHERE (iTotal=4294967295)"},
      {kCount | (1ull << 40), L"iCount ", L" (iCount ) VALUES(7 ) ", L"iCount=7 ", L" WHERE (iCount=7)"},
      // A stream column is selected but never written.
      {kCount | kData, L"iCount,iData ", L" (iCount) VALUES(7) ", L"iCount=7", L" WHERE (iCount=7)"},
  };
  Item r;
  FillSample(r);
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask=" << c.mask);
    CString select, insert, update, where;
    // The strings start empty, so each returned length must equal the length of the finished
    // string.
    const int lengths[] = {QVMakeSelectMask(select, c.mask, kItemTable),
                           QVMakeInsertMask(nullptr, insert, &r, c.mask, kItemTable),
                           QVMakeUpdateMask(nullptr, update, &r, c.mask, kItemTable),
                           QVMakeWhereFilter(where, &r, c.mask, kItemTable)};
    EXPECT_EQ(lengths[0], select.GetLength());
    EXPECT_EQ(lengths[1], insert.GetLength());
    EXPECT_EQ(lengths[2], update.GetLength());
    EXPECT_EQ(lengths[3], where.GetLength());
    EXPECT_STREQ(select, c.select);
    EXPECT_STREQ(insert, c.insert);
    EXPECT_STREQ(update, c.update);
    EXPECT_STREQ(where, c.where);
  }
}

TEST_F(SqlBuilderTest, AliasesLikeAndOrderBy) {
  Item r;
  FillSample(r);
  // The builders append: the x already in the string must stay in front of the column list.
  CString sql(L"x");
  QVMakeSelectMask2(sql, L"t", kId | kName, kItemTable);
  EXPECT_STREQ(sql, L"xt.id,t.iName ");

  // The string already holds a condition, so the new ones are joined with AND instead of a second
  // WHERE.
  CString where(L" WHERE (a=1)");
  QVMakeWhereFilter2(where, &r, L"t", kId | kCount, kItemTable);
  EXPECT_STREQ(where, L" WHERE (a=1) AND (t.id is null) AND (t.iCount=7)");

  CString like;
  // Only the text column becomes a LIKE condition; the numeric iCount is left out although its bit
  // is set.
  QVMakeWhereLikeFilter(like, &r, kName | kCount, kItemTable);
  EXPECT_STREQ(like, L" WHERE (iName LIKE '%a''b%')");

  CString order;
  // Two bits are set, but only one column is ordered by. The length of 21 includes the blank at
  // each end.
  EXPECT_EQ(QVOrderBy(order, kItemTable, kPrice | kCount, TRUE), 21);
  EXPECT_STREQ(order, L" ORDER BY iCount ASC ");
  order.Empty();
  QVOrderBy2(order, L"t", kItemTable, kPrice, FALSE);
  EXPECT_STREQ(order, L" ORDER BY t.iPrice DESC ");
  order.Empty();
  // With no column there must be no ORDER BY at all, as the bare words would break the statement.
  EXPECT_EQ(QVOrderBy(order, kItemTable, 0, TRUE), 0);
  EXPECT_TRUE(order.IsEmpty());
}

TEST_F(SqlBuilderTest, LongValuesAreNotCut) {
  Item r;
  r.name = CString(L'x', 50000);
  CString sql(L"INSERT INTO item");
  ASSERT_GT(QVMakeInsertMask(nullptr, sql, &r, kName, kItemTable), 50000);
  // The start is 16 characters, the name 50000, and the column list, VALUES, quotes and blanks
  // around it make up the other 22.
  EXPECT_EQ(sql.GetLength(), 16 + 50000 + 22);
}

TEST_F(SqlBuilderTest, NoBackEndNoStatement) {
  // Puts the process in the state before any back end is activated. Each writing or filtering
  // builder must then return -1 and leave the string as it was, even for kCount, whose value is a
  // plain number.
  QVSetEscapeString(nullptr);
  Item r;
  FillSample(r);
  CString sql(L"UPDATE item SET ");
  EXPECT_EQ(QVMakeInsertMask(nullptr, sql, &r, kCount, kItemTable), -1);
  EXPECT_EQ(QVMakeUpdateMask(nullptr, sql, &r, kName, kItemTable), -1);
  EXPECT_EQ(QVMakeWhereFilter(sql, &r, kName, kItemTable), -1);
  EXPECT_EQ(QVMakeWhereLikeFilter(sql, &r, kName, kItemTable), -1);
  EXPECT_STREQ(sql, L"UPDATE item SET ");
  // A failed escape must empty its output, so that a caller who ignores the result does not use
  // old text.
  CString escaped(L"left over");
  EXPECT_FALSE(QVEscapeString(L"a'b", escaped));
  EXPECT_TRUE(escaped.IsEmpty());
  // Reading columns needs no escaping.
  EXPECT_GT(QVMakeSelectMask(sql, kName, kItemTable), 0);
}

TEST_F(SqlBuilderTest, EscapesByTheActiveBackEnd) {
  struct Case {
    const wchar_t* text;
    const wchar_t* sqlite;
    const wchar_t* mysql;
  } cases[] = {
      {L"O'Brien", L"O''Brien", L"O\\'Brien"},
      {L"", L"", L""},
      {L"C:\\dir\\", L"C:\\dir\\", L"C:\\\\dir\\\\"},
      {L"\"q\"\n", L"\"q\"\n", L"\\\"q\\\"\\n"},
      {L"汉字'", L"汉字''", L"汉字\\'"},
  };
  for (const Case& c : cases) {
    CString escaped;
    // The back end is switched twice for each text, so every activation must fully replace the one
    // before. SQLite reads backslashes as plain characters and only needs quotes doubled; MySQL
    // gets a backslash before quotes and backslashes, and a newline becomes a backslash and the
    // letter n.
    CSqliteDBModule().Activate();
    ASSERT_TRUE(QVEscapeString(c.text, escaped));
    EXPECT_STREQ(escaped, c.sqlite);
    CMysqlDBModule().Activate();
    ASSERT_TRUE(QVEscapeString(c.text, escaped));
    EXPECT_STREQ(escaped, c.mysql);
    ASSERT_TRUE(QVEscapeLargeString(c.text, escaped));
    EXPECT_STREQ(escaped, c.mysql);
  }
}

TEST(DateTimeTest, TextAndSeconds) {
  // A date and time takes 19 characters and the terminator, so 24 is enough.
  wchar_t buf[24];
  EXPECT_STREQ(QVGmDateTimeW(0, buf), L"1970-01-01 00:00:00");
  EXPECT_STREQ(QVGmDateTimeW(-1, buf), L"0000-00-00 00:00:00");
  EXPECT_STREQ(QVGmDateTimeS(1700000000), L"2023-11-14 22:13:20");
  // Local time must be eight hours ahead of UTC here: 22:13:20 becomes 06:13:20 on the next day.
  EXPECT_STREQ(QVLocalDateTimeS(1700000000), L"2023-11-15 06:13:20");  // Asia/Shanghai
  char narrow[24];
  // 86399 is 24 * 3600 - 1, the last second of the first day.
  EXPECT_STREQ(QVGmDateTimeA(86399, narrow), "1970-01-01 23:59:59");
  // The result goes into a statement as it is, so a time comes with its quotes and null comes
  // without.
  EXPECT_STREQ(QVGmDateTimeOrNullS(0), L"null");
  EXPECT_STREQ(QVGmDateTimeOrNullS(60), L"'1970-01-01 00:01:00'");

  // The result 0 has two meanings: the first second of 1970, and text that cannot be read, such as
  // the one below without seconds.
  EXPECT_EQ(QVGetGmDateTime(L"1970-01-01 00:00:00"), 0);
  EXPECT_EQ(QVGetGmDateTime(L""), 0);
  EXPECT_EQ(QVGetGmDateTime(nullptr), 0);
  EXPECT_EQ(QVGetGmDateTime(L"0000-00-00 00:00:00"), 0);
  EXPECT_EQ(QVGetGmDateTime(L"2023-11-14 22:13"), 0);
  EXPECT_EQ(QVGetGmDateTime(L"2023-11-14 22:13:20"), 1700000000);
  EXPECT_EQ(QVGetLocalDateTime(L"2023-11-15 06:13:20"), 1700000000);
  // Midnight at eight hours ahead of UTC would be -28800 seconds, which is returned as 0.
  EXPECT_EQ(QVGetLocalDateTime(L"1970-01-01 00:00:00"), 0);  // before 1970 in UTC

  EXPECT_STREQ(QVIntToObjectId(0), L"null");
  EXPECT_STREQ(QVIntToObjectId(4294967295u), L"4294967295");
  // The first number of the address is in the lowest byte: 1 gives 0x01 at the end and 4 gives
  // 0x04 at the front.
  EXPECT_EQ(QVInetAddr(L"1.2.3.4"), 0x04030201u);
  EXPECT_EQ(QVInetAddr(L"not an address"), 0xFFFFFFFFu);
  char dotted[16];
  EXPECT_STREQ(QVInetNtoa(0x04030201u, dotted), "1.2.3.4");
}

}  // namespace
