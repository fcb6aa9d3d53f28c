// Bringing a database of an older schema version up to the current one,
// one version at a time.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/pay_follow_ups.h"
#include "data/schema_indexes.h"
#include "data/schema_migration.h"
#include "data/schema_statements.h"
#include "data/sql_dialect.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"

namespace {

// Raises an older database to PELK_SCHEMA_VERSION, one version per transaction. UpdateDB reads the
// stored version, takes the schema lock and repeats RunMigrationStep, which runs the rows of
// kSteps carrying that version and then stores the next one: rows marked 3 lead from version 3 to
// 4. Rows of a step run in table order, so a column must stand before the SQL that fills it, as
// pSalableStock does in step 4. OnSchemaReady does the work that belongs to no version and has to
// come after the steps.
const MIGRATION_ITEM kSteps[] = {
    {1, ADD_COLUMN, L"pelkStation", L"sCode varchar(32)"},
    {1, ADD_COLUMN, L"pelkStation", L"sAddress varchar(255)"},
    {2, ADD_COLUMN, L"pelkOrder", L"oRid int"},
    {2, ADD_COLUMN, L"pelkOrder", L"oType varchar(32)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnablePosPay tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableScanPay tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableAlipay tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableWxpay tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableCustomerPay tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableRecharge tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableAddPoint tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableReducePoint tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnablePushCard tinyint default(0)"},
    {3, ADD_COLUMN, L"pelkCashier", L"CEnableConsumeCard tinyint default(0)"},
    {4, ADD_COLUMN, L"pelkProduct", L"pSalableStock int default(0)"},
    {4, ADD_COLUMN, L"pelkProduct", L"pTotalSales int default(0)"},
    {4, RUN_SQL, nullptr, L"UPDATE pelkProduct SET pSalableStock=pStock "},
    {5, CREATE_TABLE, L"pelkProductStockAllocation", nullptr},
    {6, CREATE_TABLE, L"pelkRoom", nullptr},
    {7, ADD_COLUMN, L"pelkOrder", L"oRoomId int"},
    {7, ADD_COLUMN, L"pelkRoom", L"rStatusCode int default(0)"},
    {8, ADD_COLUMN, L"pelkRoom", L"rCancelable tinyint default(0)"},
    {8, ADD_COLUMN, L"pelkRoom", L"rEmployeeId int"},
    {8, ADD_COLUMN, L"pelkRoom", L"rEmployeeName varchar(32)"},
    {9, ADD_COLUMN, L"pelkOrder", L"oRoomName varchar(32)"},
    {10, CREATE_TABLE, L"pelkProductAttribute", nullptr},
    {10, CREATE_TABLE, L"pelkProductOption", nullptr},
    {11, ADD_COLUMN, L"pelkProduct", L"pPinyin varchar(64)"},
    {11, ADD_COLUMN, L"pelkProduct", L"pShortPinyin varchar(16)"},
    {11, ADD_COLUMN, L"pelkProduct", L"pEnableWeight tinyint default(0)"},
    {11, ADD_COLUMN, L"pelkProductAttribute", L"paIndex int default(0)"},
    {11, ADD_COLUMN, L"pelkOrderProduct", L"opEmployeeId int"},
    {11, ADD_COLUMN, L"pelkOrderProduct", L"opEmployeeGuid varchar(128)"},
    {11, ADD_COLUMN, L"pelkOrderProduct", L"opEnableWeight tinyint default(0)"},
    {11, ADD_COLUMN, L"pelkOrderProduct", L"opWeights int default(0)"},
    {11, CREATE_TABLE, L"pelkOrderProductAttribute", nullptr},
    {12, CREATE_TABLE, L"pelkPrinter", nullptr},
    {12, ADD_COLUMN, L"pelkProductCategory", L"pcHidden tinyint default(0)"},
    {12, ADD_COLUMN, L"pelkPrinter", L"pTemplateId int not null"},
    {12, ADD_COLUMN, L"pelkPrinter", L"pCustomPrint tinyint default(0)"},
    {13, ADD_COLUMN, L"pelkPrinter", L"pCategoryId int"},
    {13, ADD_COLUMN, L"pelkPrinter", L"pType varchar(32)"},
    {13, ADD_COLUMN, L"pelkPrinter", L"pEnable tinyint default(0)"},
    {14, ADD_COLUMN, L"pelkOrder", L"oSaler varchar(32)"},
    {14, ADD_COLUMN, L"pelkOrderProduct", L"opEmployee varchar(32)"},
    {15, ADD_COLUMN, L"pelkCashier", L"cEnableRoom tinyint default(0)"},
    {16, CREATE_TABLE, L"pelkOrderDinner", nullptr},
    {17, ADD_COLUMN, L"pelkOrderProduct", L"opOtherFee int default(0)"},
    {17, ADD_COLUMN, L"pelkOrderProduct", L"opRemark varchar(64)"},
    {18, ADD_COLUMN, L"pelkOrderProduct", L"opWeightUnit varchar(16)"},
    {19, ADD_COLUMN, L"pelkOrderProduct", L"opProductPrice int default 0"},
    {19, ADD_COLUMN, L"pelkOrderProduct", L"opAttributeFee int default 0"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odOrderNumber varchar(32)"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odEmployeeId integer"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odEmployeeName varchar(32)"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odCustomer varchar(32)"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odMobile varchar(16)"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odReservedAt datetime"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odServiceAt datetime"},
    {19, ADD_COLUMN, L"pelkOrderDinner", L"odRemark varchar(128)"},
    {19, ADD_COLUMN, L"pelkRoom", L"rOrderNumber varchar(32)"},
    {19, ADD_COLUMN, L"pelkRoom", L"rServiceAt datetime"},
    {20, ADD_COLUMN, L"pelkProduct", L"pMealId int"},
    {20, ADD_COLUMN, L"pelkProduct", L"pMealName varchar(32)"},
    {20, ADD_COLUMN, L"pelkOrderProduct", L"opMealId int"},
    {20, ADD_COLUMN, L"pelkProductCategory", L"pcType int default 0"},
    {21, ADD_COLUMN, L"pelkOrderProduct", L"opParentId int"},
    {22, ADD_COLUMN, L"pelkOrder", L"oPoint int"},
    {23, ADD_COLUMN, L"pelkProduct", L"pDelete tiny int default 0"},
    {23, ADD_COLUMN, L"pelkProduct", L"pCheckDelete tiny int default 0"},
    {24, ADD_COLUMN, L"pelkCustomerCard", L"ccRepeatCount int default 0"},
    {24, ADD_COLUMN, L"pelkCustomerCard", L"ccConsumeCount int default 0"},
    {25, ADD_COLUMN, L"pelkOrder", L"oServerId int default 0"},
    {26, ADD_COLUMN, L"pelkBusiness", L"bAppid VARCHAR(128)"},
    {26, ADD_COLUMN, L"pelkBusiness", L"bLogoUrl VARCHAR(255)"},
    {26, ADD_COLUMN, L"pelkBusiness", L"bLogo VARCHAR(255)"},
    {26, ADD_COLUMN, L"pelkBusiness", L"bWxqrcodeUrl VARCHAR(255)"},
    {26, ADD_COLUMN, L"pelkBusiness", L"bWxqrcode VARCHAR(255)"},
    {26, ADD_COLUMN, L"pelkCustomer", L"bcTemp tinyint default 0"},
    {26, ADD_COLUMN, L"pelkCustomer", L"bcGender int default 0"},
    {26, ADD_COLUMN, L"pelkCustomer", L"bcBirth datetime"},
    {26, ADD_COLUMN, L"pelkCustomer", L"bcModifyMask int default 0"},
    {26, ADD_COLUMN, L"pelkCashier", L"cEnableAddCustomer tinyint default 0"},
    {27, CREATE_TABLE, L"pelkNotify", nullptr},
    {27, CREATE_TABLE, L"pelkGroupInfo", nullptr},
    {27, CREATE_TABLE, L"pelkGroupMember", nullptr},
    {27, CREATE_TABLE, L"pelkChatMessage", nullptr},
    {27, ADD_COLUMN, L"pelkUser", L"uGender integer default 0"},
    {27, ADD_COLUMN, L"pelkUser", L"uNick VARCHAR(32)"},
    {27, ADD_COLUMN, L"pelkUser", L"uNumber VARCHAR(32)"},
    {27, ADD_COLUMN, L"pelkUser", L"uFriend tinyint default 0"},
    {27, ADD_COLUMN, L"pelkUser", L"uOnline tinyint default 0"},
    {27, ADD_COLUMN, L"pelkUser", L"uStatus integer default 0"},
    {27, ADD_COLUMN, L"pelkCashier", L"cMsgNumber VARCHAR(32) default 0"},
    {27, ADD_COLUMN, L"pelkCashier", L"cLoginMsvr tinyint default 0"},
    {27, ADD_COLUMN, L"pelkCashier", L"cPrintOnline tinyint default 0"},
    {27, ADD_COLUMN, L"pelkOrder", L"oHidden tinyint default 0"},
    {28, ADD_COLUMN, L"pelkProductCategory", L"rid integer"},
    {29, CREATE_TABLE, L"pelkDeliveryCompany", nullptr},
    {29, CREATE_TABLE, L"pelkDelivery", nullptr},
    {30, ADD_COLUMN, L"pelkProduct", L"rid integer"},
    {30, ADD_COLUMN, L"pelkProduct", L"pStockMode integer default 0"},
    {30, ADD_COLUMN, L"pelkCustomer", L"rid integer"},
    {30, ADD_COLUMN, L"pelkCustomer", L"bcRegion varchar(32)"},
    {31, ADD_COLUMN, L"pelkCashier", L"cMainStock tinyint default 0"},
    {32, ADD_COLUMN, L"pelkProductStockAllocation", L"psaType int default 0"},
    // The table of payments in doubt is made on every open (OnSchemaReady):
    // an older one gains the till that sent each call here.
    {33, ADD_COLUMN, L"pelkPayFollowUp", L"pfTill varchar(64)"},
};

}  // namespace

// The count is the number of rows, not of versions, since a step may have several rows. The array
// is static, so the caller must not free it; a null count is allowed.
const MIGRATION_ITEM* PelkMigrationSteps(int* count) {
  if (count) *count = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));
  return kSteps;
}

namespace {

// Null means the schema list has no such table, and the two uses in RunMigrationStep read that
// differently: for ADD_COLUMN it marks a table made outside the steps, for CREATE_TABLE it is an
// error.
LPCTSTR CreateStatementOf(LPCTSTR table) {
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
    if (CString(tables[i].table) == table) return tables[i].create;
  return nullptr;
}

// Used for the log only: "sCode varchar(32)" has its first blank at 5, which gives "sCode". A
// definition without a blank comes back whole.
CString ColumnName(LPCTSTR definition) {
  CString name(definition);
  int blank = name.Find(L' ');
  return blank < 0 ? name : name.Left(blank);
}

}  // namespace

// RESULT_OK means the schema is current or newer. After any other result OnAfterOpen leaves
// m_bSchemaChecked unset, so a later connection comes here again. The version is a local value
// that RunMigrationStep moves forward by reference, which is what ends the loop.
DWORD CDataManager::UpdateDB(void* info) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::UpdateDB", L"");
  LONG version = GetSettingLong(nullptr, nullptr, L"database", L"version", 1);
  PELK_DATA_LOG('i', "CDataManager::UpdateDB", L"udpate form %u to %u\n", static_cast<UINT>(version),
                static_cast<UINT>(PELK_SCHEMA_VERSION));
  if (version == PELK_SCHEMA_VERSION) return RESULT_OK;
  // A database written by a newer program is accepted as it is, because kSteps only leads upward.
  if (version > PELK_SCHEMA_VERSION) {
    PELK_DATA_LOG('i', "CDataManager::UpdateDB", L"success updated db to latest version %d", version);
    return RESULT_OK;
  }
  // The lowest step in kSteps is 1, so nothing here could raise such a database.
  if (version < 1) {
    PELK_DATA_LOG('e', "CDataManager::UpdateDB", L"not support version : %d\n", version);
    return RESULT_UNSUPPORTED;
  }
  // The version above was read before the lock was held and may be out of date by now. That does
  // no harm, as RunMigrationStep reads it again inside its transaction.
  DWORD ret = LockSchema(info);
  if (ret != 0) return ret;
  while (ret == 0 && version >= 1 && version < PELK_SCHEMA_VERSION) ret = RunMigrationStep(version);
  // The lock is given back after a failed step as well; ret is looked at only afterwards, so an
  // early return must not be put before this line.
  UnlockSchema(info);
  if (ret != 0) return ret;
  // RunMigrationStep returns RESULT_OK even when its second reading finds a version below 1. The
  // loop then stops without an error, and this test turns it into one.
  if (version < 1) return RESULT_UNSUPPORTED;
  PELK_DATA_LOG('i', "CDataManager::UpdateDB", L"success updated db to latest version %d", version);
  return RESULT_OK;
}

// OnAfterOpen calls this once UpdateDB has succeeded, also when there was no step to run. It
// returns nothing, so a failure here does not keep the schema from being marked as checked. The
// order against the steps matters for the payments table: where it is missing, step 33 passes over
// it and it is created here.
void CDataManager::OnSchemaReady(void* info) {
  // Failures are logged where they happen; the database stays usable for
  // what it can hold, and the next start tries again.
  ConvertNarrowTables(info);
  // Indexes are not versioned: a database of any age gains the missing ones
  // here, and the next start finds them all.
  PelkCreateSchemaIndexes(m_pDB, info);
  // The payments waiting on the cloud: made on every open, as the indexes are.
  PelkCreatePayFollowUpTable(m_pDB, info, m_dialect);
}

// One step, in a transaction that first re-reads the version: another
// thread or program may have run it meanwhile, and then it is not run again.
DWORD CDataManager::RunMigrationStep(LONG& version) {
  // On SQLite the transaction takes the write lock at once (BEGIN IMMEDIATE),
  // so two programs cannot both read the old version.
  DWORD ret = m_pDB->Begin();
  // No transaction was opened, so there is nothing to roll back.
  if (ret != 0) return ret;
  const LONG step = GetSettingLong(nullptr, nullptr, L"database", L"version", 1);
  // Another program finished the work, or the stored value is out of range. Handing the value back
  // ends the loop in UpdateDB; the commit only closes a transaction that wrote nothing. If the
  // caller came with 30 and finds 31 still below the target, step 31 runs now and step 30 is not
  // repeated.
  if (step < 1 || step >= PELK_SCHEMA_VERSION) {
    version = step;
    m_pDB->Commit();
    return RESULT_OK;
  }
  // The whole table is scanned for each version, so the rows of a step need not stand together,
  // but their order within the step counts. A version without rows would simply be raised by one.
  for (const MIGRATION_ITEM& item : kSteps) {
    if (item.step != step) continue;
    if (item.kind == ADD_COLUMN) {
      // A table made on every open rather than by a step (the payments in
      // doubt) may not be there yet: it is made whole after the steps.
      if (CreateStatementOf(item.table) == nullptr && CountSchemaTables(ThreadInfo(), item.table) == 0)
        continue;
      CString sql;
      sql.Format(L"ALTER TABLE %s ADD %s;", item.table, item.text);
      ret = m_pDB->Execute(PelkDialectSql(sql, m_dialect));
      if (ret == 0) continue;
      PELK_DATA_LOG('e', "CDataManager::UpdateDB", L"Failed to add column %s: %d\n",
                    ColumnName(item.text).GetString(), ret);
      // In steps 1 and 2 a failed ADD COLUMN ends the step and rolls it back. From step 3 on it is
      // logged and passed over. Step 12 can depend on this: it creates pelkPrinter from the schema
      // list and then adds columns to it, which fails if that statement already has them.
      if (step <= 2) break;
      ret = 0;  // the column is there already: a step that partly ran before
    } else if (item.kind == CREATE_TABLE) {
      // The rows of this kind carry no text of their own. The table is created from the schema
      // list, so a change there also changes what an old step creates.
      LPCTSTR create = CreateStatementOf(item.table);
      ret = create ? m_pDB->Execute(PelkCreateTableSql(create, m_dialect)) : RESULT_INTERNAL_ERROR;
      if (ret != 0) {
        PELK_DATA_LOG('e', "CDataManager::UpdateDB", L"Failed to add table %s: %d\n",
                      create ? create : item.table, ret);
        break;
      }
    } else {
      // This text skips PelkDialectSql, so a RUN_SQL row must be written in SQL that each
      // supported back end understands.
      ret = m_pDB->Execute(item.text);
      if (ret != 0) {
        PELK_DATA_LOG('e', "CDataManager::UpdateDB", L"Failed to execute sql : %d\n", ret);
        break;
      }
    }
  }
  if (ret == 0) {
    // The new version is stored in the same transaction as the step, so on SQLite both are kept or
    // both are undone. On MySQL the columns added before a failure stay while the old version
    // remains, and the next try meets them again.
    ret = SetSettingLong(nullptr, nullptr, L"database", L"version", step + 1);
    if (ret != 0) PELK_DATA_LOG('e', "CDataManager::UpdateDB", L"Failed to set new version : %d\n", ret);
  }
  if (ret != 0) {
    m_pDB->Rollback();
    return ret;
  }
  PELK_DATA_LOG('i', "CDataManager::UpdateDB", L"set new version : %d\n", step + 1);
  // The sync engine must fetch categories and products again after these.
  if (step == 28 || step == 29)
    SetSettingLong(nullptr, nullptr, L"sync", g_pelkSettings[SETTING_SYNC_CATEGORY_LAST_UPDATED].key, 0);
  // Step 30 adds rid and pStockMode to pelkProduct, and rows already there have no rid yet. The
  // mark is reset before the commit, so it takes effect together with the new version.
  if (step == 30)
    SetSettingLong(nullptr, nullptr, L"sync", g_pelkSettings[SETTING_SYNC_PRODUCT_LAST_UPDATED].key, 0);
  ret = m_pDB->Commit();
  if (ret != 0) {
    m_pDB->Rollback();
    return ret;
  }
  // Moved on only after the commit has succeeded. On a failure the caller keeps its old number and
  // its loop stops on the returned error.
  version = step + 1;
  return RESULT_OK;
}

// MySQL commits each ALTER TABLE at once, so its transaction cannot keep a
// second program out of a step: a named server lock does.
DWORD CDataManager::LockSchema(void* info) {
  // Other back ends need no named lock here; on SQLite the transaction of each step keeps a second
  // program out.
  if (m_dialect != PELK_DIALECT_MYSQL) return RESULT_OK;
  // A MySQL named lock belongs to the session that took it. LockSchema and UnlockSchema therefore
  // both run on the connection passed as info; releasing it through another connection would have
  // no effect.
  CDBSmartQuery query(L"CDataManager::LockSchema", info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG locked = 0;
  DWORD ret = query.SelectCount(L"SELECT GET_LOCK('pelkdesk_schema', 60)", locked);
  // GET_LOCK gives 1 when the lock is held and 0 when the 60 seconds ran out. The query itself
  // succeeds in the second case, so the value has to be tested apart from ret.
  if (ret == 0 && locked != 1) ret = RESULT_SQL_FAILED;
  if (ret != 0) PELK_DATA_LOG('e', "CDataManager::LockSchema", L"cannot lock the schema:ret=%d", ret);
  return ret;
}

// Must follow each successful LockSchema. The answer is not examined, since the steps are over by
// then and MySQL drops the lock anyway when the session ends.
void CDataManager::UnlockSchema(void* info) {
  if (m_dialect != PELK_DIALECT_MYSQL) return;
  CDBSmartQuery query(L"CDataManager::UnlockSchema", info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG released = 0;
  query.SelectCount(L"SELECT RELEASE_LOCK('pelkdesk_schema')", released);
}
