// The secondary indexes: the look-ups of the order, transfer and catalogue
// tables use them on both back ends, and older databases gain them once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "data/schema_indexes.h"
#include "data/tests/backend_test.h"
#include "database/smart_query.h"

using pelk::datatest::Backend;

namespace {

// Every row of the back end's plan of `sql`, as one text: SQLite names the
// index in the plan's detail column, MariaDB in the "key" column.
std::wstring Plan(Backend backend, const std::wstring& sql) {
  // Both columns are counted from 0. SQLite's plan rows are id, parent, notused, detail; in
  // MariaDB's, column 4 lists the possible keys and column 5 the key chosen, so an index that was
  // merely considered does not count.
  const bool sqlite = backend == pelk::datatest::kSqlite;
  const std::wstring explain = (sqlite ? L"EXPLAIN QUERY PLAN " : L"EXPLAIN ") + sql;
  CDBSmartQuery query(L"test", QUERY_QUIET, QUERY_NOT_NESTED);
  // A failed EXPLAIN gives a text without any index name, so the caller's search fails and prints
  // it.
  if (query.Select(explain.c_str()) != 0) return L"(no plan)";
  std::wstring plan;
  // A join has a plan row for each table, and the expected index may be on any of them.
  for (; query.HasData(); query.MoveNext()) {
    CString text;
    query.GetString(sqlite ? 3 : 5, text);
    plan += text.GetString();
    plan += L"\n";
  }
  return plan;
}

std::set<std::wstring> IndexNames(Backend backend) {
  // The name pattern leaves out the indexes SQLite makes by itself, which begin with "sqlite_".
  // MariaDB's statistics have one row per indexed column, hence DISTINCT, and call each primary
  // key PRIMARY.
  return pelk::datatest::FirstColumnTexts(
      backend == pelk::datatest::kSqlite
          ? L"SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'pelk%'"
          : L"SELECT DISTINCT index_name FROM information_schema.statistics WHERE "
            L"table_schema=DATABASE() AND index_name<>'PRIMARY'");
}

// The names in the program's own index list, against which the tests compare both the database and
// their set of cases.
std::set<std::wstring> AllIndexNames() {
  int count = 0;
  const SCHEMA_INDEX* indexes = PelkSchemaIndexes(&count);
  std::set<std::wstring> names;
  for (int i = 0; i < count; ++i) names.insert(indexes[i].name);
  return names;
}

class SchemaIndexTest : public pelk::datatest::BackendTest {
 protected:
  // Rows enough that MariaDB's optimiser weighs an index against a scan:
  // distinct keys, and a transfer queue that is mostly done.
  void Fill() {
    CDataManager& data = Data();
    // One transaction holds all the inserts, which spares a commit for each of several thousand
    // statements.
    ASSERT_EQ(0u, data.Begin());
    // Row i carries i in its keys, so the look-ups for 17 have a row to find: order G17, payment
    // PAY17 and cloud line id 5000 + 17 = 5017.
    for (int i = 1; i <= 300; ++i) {
      CString sql;
      // Only every fiftieth order has oModify 1, which makes 6 of 300, so the index on it is
      // selective. The day is at most 28 and so exists in every month.
      sql.Format(
          L"INSERT INTO pelkOrder (oBusinessId,oGuid,oNumber,oStatus,oModify,oCommitAt,created_at) "
          L"VALUES(1,'G%d','N%d','COMPLETE',%d,'2026-%02d-%02d 12:00:00','2026-01-01 00:00:00')",
          i, i, i % 50 ? 0 : 1, 1 + i % 12, 1 + i % 28);
      Exec(sql);
      sql.Format(
          L"INSERT INTO pelkOrderProduct (opBusinessId,opGuid,opRid,opOrderId,opProductId) "
          L"VALUES(1,'L%d',%d,%d,%d)",
          i, 5000 + i, i, i);
      Exec(sql);
      sql.Format(
          L"INSERT INTO pelkOrderProductAttribute (opaBusinessId,opaProductId,opaOrderProductId,"
          L"opaAttributeId,opaOptionId) VALUES(1,%d,%d,%d,%d)",
          i, i, i, i);
      Exec(sql);
      sql.Format(L"INSERT INTO pelkOrderDinner (odBusinessId,odOrderId) VALUES(1,%d)", i);
      Exec(sql);
      sql.Format(L"INSERT INTO pelkPayment (pUserId,pBusinessId,pOrderId,pNum) VALUES(1,1,%d,'PAY%d')", i, i);
      Exec(sql);
      sql.Format(L"INSERT INTO pelkNotify (oid,nTitle) VALUES(%d,'t')", i);
      Exec(sql);
      // The queue gets 6 waiting rows (50, 100 and so on up to 300) among 294 finished ones.
      sql.Format(L"INSERT INTO pelkTransfer (ftBusinessId,ftUserId,ftStatus,ftPriority) VALUES(1,1,'%s',%d)",
                 i % 50 ? L"SUCCESS" : L"WAIT", i % 3);
      Exec(sql);
      sql.Format(L"INSERT INTO pelkProduct (pBusinessId,pGuid) VALUES(1,'P%d')", i);
      Exec(sql);
      sql.Format(L"INSERT INTO pelkProductAttribute (paBusinessId,paProductId,paDisplay) VALUES(1,%d,'D')",
                 i);
      Exec(sql);
      sql.Format(
          L"INSERT INTO pelkProductOption (poBusinessId,poProductId,poAttributeId,poName) "
          L"VALUES(1,%d,%d,'O')",
          i, i);
      Exec(sql);
      // Spreads the products over categories 1 to 10; product 17 goes to 1 + 17 % 10 = 8.
      sql.Format(
          L"INSERT INTO pelkProductCategoryMap (pcmBusinessId,pcmCategoryId,pcmProductId) "
          L"VALUES(1,%d,%d)",
          1 + i % 10, i);
      Exec(sql);
      // Ten categories are enough for the map rows above, which name no higher number.
      if (i <= 10) {
        sql.Format(L"INSERT INTO pelkProductCategory (pcBusinessId,pcName) VALUES(1,'C%d')", i);
        Exec(sql);
      }
    }
    for (int i = 1; i <= 300; ++i) {
      CString sql;
      // The mobile number ends in i padded to four digits: 17 gives 13800000017, the number looked
      // up in the test.
      sql.Format(
          L"INSERT INTO pelkCustomer (bcBusinessId,bcGuid,bcNumber,bcMobile,bcTemp) "
          L"VALUES(1,'C%d','M%d','1380000%04d',0)",
          i, i, i);
      Exec(sql);
      sql.Format(
          L"INSERT INTO pelkCustomerCard (ccBusinessId,ccCardId,ccCustomerId,ccType,ccCode,ccIsDelete) "
          L"VALUES(1,1,%d,'MEMBER_CARD','K%d',0)",
          i, i);
      Exec(sql);
    }
    ASSERT_EQ(0u, data.Commit());
    // Refreshes the statistics MariaDB's optimiser plans with, after the commit so that they count
    // the new rows. ANALYZE TABLE returns a result set, which is why it goes through Select.
    if (GetParam() == pelk::datatest::kMysql) {
      for (const wchar_t* table : {L"pelkOrder", L"pelkOrderProduct", L"pelkTransfer"}) {
        CDBSmartQuery analyze(L"test", QUERY_QUIET, QUERY_NOT_NESTED);
        analyze.Select((std::wstring(L"ANALYZE TABLE ") + table).c_str());
      }
    }
  }

  // A failed ASSERT leaves only this helper, so Fill goes on with its next statement; the failure
  // is still recorded, and the test stops at its ASSERT_NO_FATAL_FAILURE.
  void Exec(const CString& sql) { ASSERT_EQ(0u, Data().ExecSQL(sql)) << sql.GetString(); }
};

TEST_P(SchemaIndexTest, LookUpsUseTheirIndex) {
  // Without this wrapper a fatal failure inside Fill would end only Fill, and the plans would be
  // judged on half-filled tables.
  ASSERT_NO_FATAL_FAILURE(Fill());
  // An index and a statement whose plan must name it. Adding an index to the program's list calls
  // for a row here as well.
  struct Case {
    const wchar_t* index;
    const wchar_t* sql;
  };
  const Case cases[] = {
      {L"pelkOrder_oGuid", L"SELECT * FROM pelkOrder WHERE oGuid='G17'"},
      {L"pelkOrder_oNumber", L"SELECT * FROM pelkOrder WHERE oNumber='N17'"},
      // The day's list: a commit-time range, status groups, newest first.
      {L"pelkOrder_oCommitAt",
       L"SELECT o.id,o.oNumber FROM pelkOrder AS o WHERE (o.oCommitAt >='2026-03-05 00:00:00' ) AND "
       L"(o.oCommitAt <='2026-03-05 23:59:59' ) AND ( (o.oStatus='COMPLETE') ) ORDER BY o.created_at DESC"},
      // The upload step's next order still to send.
      {L"pelkOrder_oModify",
       L"SELECT * FROM pelkOrder WHERE oBusinessId=1 AND oIsOnline=0 AND oIsTemp=0 AND oModify=1 AND id>0 "
       L"order by id asc limit 1"},
      {L"pelkOrderProduct_opOrderId", L"SELECT * FROM pelkOrderProduct WHERE opOrderId=17"},
      {L"pelkOrderProduct_opGuid", L"SELECT * FROM pelkOrderProduct WHERE opGuid='L17'"},
      {L"pelkOrderProductAttribute_opaOrderProductId",
       L"SELECT * FROM pelkOrderProductAttribute WHERE opaOrderProductId=17"},
      {L"pelkOrderDinner_odOrderId", L"SELECT * FROM pelkOrderDinner WHERE odBusinessId=1 AND odOrderId=17"},
      {L"pelkPayment_pOrderId", L"SELECT * FROM pelkPayment WHERE pOrderId=17"},
      // The cloud's reply to an uploaded order names its lines by cloud id
      // and its payments by number.
      {L"pelkOrderProduct_opRid", L"SELECT id FROM pelkOrderProduct WHERE opRid=5017 AND opBusinessId=1"},
      {L"pelkPayment_pNum", L"SELECT id FROM pelkPayment WHERE pBusinessId=1 AND pNum='PAY17'"},
      // The payment summary's figure of one pay method over a day.
      {L"pelkPayment_pPaidTime",
       L"SELECT sum(pTotalFee),count(*) as count FROM pelkPayment p WHERE (p.pBusinessId=1) AND "
       L"(p.pIsExpenses=0) AND (p.pMethod='CASH') AND (p.pNoReportEarning=0) AND p.pPaidTime>='2026-03-05 "
       L"00:00:00' AND p.pPaidTime<='2026-03-05 23:59:59'"},
      {L"pelkNotify_oid", L"SELECT * FROM pelkNotify WHERE oid=17"},
      {L"pelkTransfer_ftStatus",
       L"SELECT * FROM pelkTransfer WHERE ftStatus='WAIT' ORDER BY ftPriority DESC"},
      {L"pelkProduct_pGuid", L"SELECT * FROM pelkProduct WHERE pBusinessId=1 AND pGuid='P17' AND pDelete=0"},
      {L"pelkProductAttribute_paProductId",
       L"SELECT * FROM pelkProductAttribute WHERE paBusinessId=1 AND paProductId=17 AND paDisplay='D'"},
      {L"pelkProductOption_poAttributeId",
       L"UPDATE pelkProductOption SET poDelete=1 WHERE poBusinessId=1 AND poProductId=17 AND "
       L"poAttributeId=17"},
      // The kitchen bill's category summary: the lines of one order, each
      // joined to its product's categories.
      {L"pelkProductCategoryMap_pcmProductId",
       L"select pc.pcName,sum(op.opCount),sum(op.opTotalPrice) from pelkOrderProduct as op left join "
       L"pelkProductCategoryMap cm on cm.pcmProductId = op.opProductId left join pelkProductCategory pc on "
       L"pc.id = cm.pcmCategoryId where pc.pcDelete=0 AND pc.pcDisable=0 AND op.opOrderId = 17 group by "
       L"pc.id,pc.pcName"},
      // A member as the cashier types a key: by number, mobile or card code.
      {L"pelkCustomer_bcNumber", L"SELECT * FROM pelkCustomer WHERE bcNumber='M17' AND bcTemp=0"},
      {L"pelkCustomer_bcMobile", L"SELECT * FROM pelkCustomer WHERE bcMobile='13800000017' AND bcTemp=0"},
      {L"pelkCustomer_bcGuid", L"SELECT id FROM pelkCustomer WHERE bcBusinessId=1 AND bcGuid='C17'"},
      {L"pelkCustomerCard_ccCode",
       L"SELECT ccCustomerId FROM pelkCustomerCard WHERE ccType='MEMBER_CARD' AND ccCode='K17' AND "
       L"ccIsDelete=0"},
      // A member's usable cards with their definitions, a page at a time.
      {L"pelkCustomerCard_ccCustomerId",
       L"SELECT cc.id,cd.cTitle FROM pelkCustomerCard cc LEFT JOIN pelkCard cd ON cd.id=cc.ccCardId WHERE "
       L"cc.ccCustomerId=17 AND cc.ccUsable=1 order by cc.created_at asc limit 10"},
  };
  std::set<std::wstring> tested;
  for (const Case& c : cases) {
    // The statement is only explained, not run, so the UPDATE among the cases changes no row and
    // the order of the cases does not matter.
    const std::wstring plan = Plan(GetParam(), c.sql);
    // EXPECT rather than ASSERT: one missed index does not hide the others, and the plan is
    // printed with the failure.
    EXPECT_NE(std::wstring::npos, plan.find(c.index)) << c.sql << "\n" << plan;
    tested.insert(c.index);
  }
  EXPECT_EQ(AllIndexNames(), tested);  // an index added to the list gets its case here
}

TEST_P(SchemaIndexTest, OlderDatabaseGainsTheIndexesOnce) {
  EXPECT_EQ(AllIndexNames(), IndexNames(GetParam()));  // a new database has them
  // A database of before the indexes.
  int count = 0;
  const SCHEMA_INDEX* indexes = PelkSchemaIndexes(&count);
  for (int i = 0; i < count; ++i) {
    CString sql;
    // SQLite index names are unique in the whole database, while MariaDB's belong to a table,
    // which DROP INDEX must name.
    if (GetParam() == pelk::datatest::kSqlite)
      sql.Format(L"DROP INDEX %s", indexes[i].name);
    else
      sql.Format(L"DROP INDEX %s ON %s", indexes[i].name, indexes[i].table);
    ASSERT_EQ(0u, Data().ExecSQL(sql)) << sql.GetString();
  }
  // Guards the rest of the test: an index that survived the drop would look as if the next open
  // had added it.
  ASSERT_TRUE(IndexNames(GetParam()).empty());

  // The first open has to add the indexes; the second finds them there and must not fail by adding
  // them again.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    ASSERT_EQ(0u, env_.Reopen());
    // Empties the log, so that the check below sees only the lines of this open.
    env_.TakeLog();
    ASSERT_EQ(0u, Data().CheckDatabase());
    EXPECT_EQ(AllIndexNames(), IndexNames(GetParam()));
    // The stored version is not lowered when the indexes are dropped, so they have to come back
    // without any version step. The -1 would show a missing version row.
    EXPECT_EQ(34, Data().GetSettingLong(nullptr, nullptr, L"database", L"version", -1));
    EXPECT_FALSE(env_.LogContains(L"Failed to add index"));
  }
}

TEST_P(SchemaIndexTest, LaterConnectionsOfTheProcessSkipTheSchemaCheck) {
  env_.TakeLog();
  // A thread has its own database connection, so this is a later connection of a process whose
  // first one has already checked the schema.
  std::thread other([&] { EXPECT_EQ(0u, Data().CheckDatabase()); });
  other.join();
  // The text must match the program's log line letter for letter, its spelling included; a
  // corrected spelling here would pass without testing anything.
  EXPECT_FALSE(env_.LogContains(L"udpate form"));
  // A new start checks again.
  ASSERT_EQ(0u, env_.Reopen());
  ASSERT_EQ(0u, Data().CheckDatabase());
  // Shows that a check which does run logs this line, which gives its absence above a meaning.
  EXPECT_TRUE(env_.LogContains(L"udpate form"));
}

PELK_BACKEND_TESTS(SchemaIndexTest);

}  // namespace
