// The data model's service: the one object through which the system reaches
// the local database. It opens the database named by "pelkdesk.ini", keeps
// the schema current on every new connection, and offers transactions, raw
// statements and the query family of every record kind.
//
// The implementation lives in data/manager/, one file per group of
// declarations below; each group names its file.
//
// Every StartGet... operation hands over a query object standing on the
// first row (null when there is none): the caller ends it with EndQuery.
#pragma once

#include <atomic>
#include <mutex>

#include "data/record_kinds.h"
#include "data/settings.h"
#include "database/connection_manager.h"
#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBSmartQuery;
class CDBStatement;
class CNotifyQueryCondition1;
class COrderQueryCondition1;
class CUIntArray;
class CQueryFilter;
struct tagFILED_DEFINE;

#define PELK_FORWARD_RECORD(Family, Class, Table) class Class;
PELK_RECORD_KINDS(PELK_FORWARD_RECORD)
#undef PELK_FORWARD_RECORD

// One record kind: its table and column table.
struct RECORD_KIND {
  LPCTSTR table;
  const tagFILED_DEFINE* fields;
  // Columns whose values must not reach a log line (in addition to those
  // named like passwords, tokens and salts); may be null.
  ULONGLONG (*secretColumns)(const void* record);
  // Columns every insert writes whatever the column mask (a column whose SQL
  // default must never stand in for the record's value).
  ULONGLONG insertColumns;
};

// The back end the database is on: the SQL dialect of what is written.
enum PELK_DB_DIALECT { PELK_DIALECT_SQLITE = 0, PELK_DIALECT_MYSQL = 1, PELK_DIALECT_OTHER = 2 };

// The eight operations of one record kind, named after the family (defined in
// data/manager/record_operations.cpp, all running data/manager/query_family.cpp).
// For every kind of PELK_RECORD_KINDS (data/record_kinds.h) this declares:
//   AddX, GetX, GetXCount, IsXExist, SetX, DeleteX, StartGetX, GetNextX
// with X one of: Business, Card, Cashier, ChatMessage, Customer, CustomerCard,
// Delivery, DeliveryCompany, Group, GroupMember, Notify, Order, OrderDinner,
// OrderProduct, OrderProductAttribute, Payment, PelkPrinter, PrintTemplate,
// Product, ProductAttribute, ProductCategory, ProductCategoryMap,
// ProductOption, ProductStockAllocation, Room, Setting, Station, Transfer, User
// (so AddOrder, GetProductCount, StartGetPayment, ...). The condition is extra
// SQL joined to the where mask's; it is written by code, and any value in it
// goes through QVEscapeString first. Set and Delete refuse (RESULT_INVALID_PARAM) to run with
// neither a where mask nor a condition.
// Get, GetCount and StartGet also take the extra condition as a bound
// statement: its text, written by code, holds a '?' for each value, and the
// values (typed text above all) travel beside it to the back end.
#define PELK_DECLARE_QUERY_FAMILY(Family, Class, Table)                                                      \
  DWORD Add##Family(Class& record);                                                                          \
  DWORD Get##Family(Class& record, LPCTSTR condition = nullptr);                                             \
  DWORD Get##Family##Count(Class& record, LPCTSTR condition, LONG& count);                                   \
  DWORD Is##Family##Exist(Class& record, LPCTSTR condition = nullptr, LONG* count = nullptr);                \
  DWORD Set##Family(Class& record, LPCTSTR condition = nullptr);                                             \
  DWORD Delete##Family(Class& record, LPCTSTR condition = nullptr);                                          \
  CDBSmartQuery* StartGet##Family(Class& record, int limit = 0, int offset = 0, LPCTSTR condition = nullptr, \
                                  ULONGLONG order = 0, int ascending = 1);                                   \
  DWORD Get##Family(Class& record, const CDBStatement& condition);                                           \
  DWORD Get##Family##Count(Class& record, const CDBStatement& condition, LONG& count);                       \
  CDBSmartQuery* StartGet##Family(Class& record, int limit, int offset, const CDBStatement& condition,       \
                                  ULONGLONG order = 0, int ascending = 1);                                   \
  int GetNext##Family(CDBSmartQuery* query, Class& record);

class CDataManager : public CManager, public IQVDataEvent {
  DECLARE_DYNCREATE(CDataManager)

 public:
  // --- Life cycle, connection events, transactions (manager/life_cycle.cpp) ---
  CDataManager();
  ~CDataManager() override;

  static CDataManager* GetInstance();

  DWORD Initialize() override;
  void Cleanup() override;

  // IQVDataEvent: called by the database layer on the thread that opens a connection.
  DWORD OnCreate(void* info) override;
  DWORD OnOpen(void* info) override;
  DWORD OnAfterOpen(void* info, int created) override;
  DWORD OnClose(void* info) override;

  int IsConnected();
  // RESULT_OK when the calling thread has or can open its connection, else RESULT_SQL_FAILED.
  DWORD CheckDatabase();
  // Transactions nest: Begin inside an open transaction opens a savepoint,
  // and Commit and Rollback end the innermost level.
  DWORD Begin();
  DWORD Commit();
  DWORD Rollback();
  // True while the calling thread has a transaction open.
  bool InTransaction();
  DWORD ExecSQL(LPCTSTR sql, LONG* affected = nullptr);
  DWORD GetLastError();
  DWORD GetLastErrorInfo(CString& text);
  // Ends a cursor handed out by a StartGet operation.
  void EndQuery(CDBSmartQuery* query);
  // After a StartGet operation handed out no cursor, on the same thread:
  // TRUE when its statement failed or there was no connection, FALSE when it
  // ran and found no row. Callers that must not show a failure as an empty
  // list ask this.
  BOOL LastCursorFailed();

  PELK_DB_DIALECT GetDialect() const { return m_dialect; }

  // --- The query family of every record kind (manager/record_operations.cpp) ---
  PELK_RECORD_KINDS(PELK_DECLARE_QUERY_FAMILY)

  // --- Settings by section and key (manager/settings.cpp) ---
  // Settings by section and key; a null id leaves that column out of the match.
  LONG GetSettingLong(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, LONG def);
  DWORD SetSettingLong(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, LONG value);
  // The string keeps its text when nothing is stored.
  LPCTSTR GetSettingStr(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, CString& value);
  DWORD SetSettingStr(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, LPCTSTR value);
  // --- Settings by row (manager/setting_rows.cpp) ---
  // Settings by PELK_SETTING row, never bound to a cashier.
  LONG GetSettingLong(const UINT* bid, int index);
  DWORD SetSettingLong(const UINT* bid, int index, LONG value);
  LPCTSTR GetSettingStr(const UINT* bid, int index, CString& value);
  DWORD SetSettingStr(const UINT* bid, int index, LPCTSTR value);
  float GetSettingFloat(const UINT* bid, int index);
  DWORD SetSettingFloat(const UINT* bid, int index, float value);
  // Settings by CASHIER_SETTING row, bound to the cashier and never to a business.
  LONG GetCashierSettingLong(UINT cid, int index);
  DWORD SetCashierSettingLong(UINT cid, int index, LONG value);
  LPCTSTR GetCashierSettingStr(UINT cid, int index, CString& value);
  DWORD SetCashierSettingStr(UINT cid, int index, LPCTSTR value);

  // --- Users (manager/users.cpp) ---
  // Users: RESULT_OK match, RESULT_INVALID_PARAM wrong password (or an ambiguous
  // name), RESULT_NOT_EXIST no such user.
  DWORD CheckPassword(CUser& user, LPCTSTR password);
  // RESULT_OK when the table holds a user, RESULT_NOT_EXIST when none.
  DWORD GetUserCount(LONG& count);
  DWORD IsUserAccessTokenExpired(LPCTSTR username, int* expired);

  // --- Orders with their lines (manager/orders.cpp) ---
  // Orders with their lines. AddOrderEx and SetOrderEx save in one
  // transaction: when a line fails, nothing stays and the lines inserted on
  // the way get their ids back to 0, so a retry inserts them again.
  DWORD AddOrderEx(COrder& order);
  DWORD GetOrderEx(COrder& order, LPCTSTR condition = nullptr);
  DWORD SetOrderEx(COrder& order, LPCTSTR condition, int withProducts);
  DWORD DeleteOrder(UINT orderId);
  // Writes every changed line of the order on the caller's query object.
  DWORD UpdateOrderProducts(CDBSmartQuery& query, COrder& order);
  // --- Order lists (manager/order_lists.cpp) ---
  // Orders by commit time and status groups; the condition is required. The
  // where mask's values are bound; `extra` is code's own text, or a statement
  // whose values are bound after them (typed search text goes only there).
  DWORD GetOrderCount(COrder& filter, const COrderQueryCondition1* condition, LPCTSTR extra, LONG& count);
  DWORD GetOrderCount(COrder& filter, const COrderQueryCondition1* condition, const CDBStatement& extra,
                      LONG& count);
  CDBSmartQuery* StartGetOrder(COrder& filter, int limit, int offset, const COrderQueryCondition1* condition,
                               LPCTSTR extra, int withPackage, ULONGLONG order, int ascending);
  CDBSmartQuery* StartGetOrder(COrder& filter, int limit, int offset, const COrderQueryCondition1* condition,
                               const CDBStatement& extra, int withPackage, ULONGLONG order, int ascending);
  int GetNextOrder(CDBSmartQuery* query, COrder& order, int withPackage, CString& packageNumber);
  // --- Order lines by category (manager/order_lines.cpp) ---
  // Lines of one product category.
  CDBSmartQuery* StartGetOrderProduct2(COrderProduct& line, UINT orderId, UINT categoryId);
  CDBSmartQuery* StartGetOrderProduct3(COrderProduct& line, UINT categoryId, const CUIntArray& lineIds);
  // Per category of an order's lines: name, summed count and summed totals.
  CDBSmartQuery* StartGetOrderProductCateogrySummary(UINT orderId);
  int GetNextOrderProductCategorySummary(CDBSmartQuery* query, CString& name, UINT& count, UINT& total);

  // --- Payment summaries (manager/payment_summaries.cpp) ---
  // Payment sums in fen and row counts; times bound pPaidTime inclusively (0: no
  // bound). The sums are 64-bit: a range of days may take more than 2^31 fen.
  DWORD SummaryPaymentFee(CPayment& filter, LONGLONG from, LONGLONG to, LONGLONG& sum, LONG& count,
                          LPCTSTR extra = nullptr);
  // Takings: income less expenses. The count is that of the income rows; the
  // expense rows are counted apart (expenseCount, when given).
  DWORD SummaryEarning(CPayment& filter, LONGLONG from, LONGLONG to, LONGLONG& sum, LONG& count,
                       LPCTSTR extra = nullptr, LONG* expenseCount = nullptr);
  DWORD SummaryTotalEarning(UINT businessId, LONGLONG from, LONGLONG to, LONGLONG& sum, LONG& count,
                            LPCTSTR extra = nullptr, LONG* expenseCount = nullptr);
  DWORD SummaryTotalEarningOfMethod(UINT businessId, LPCTSTR method, LONGLONG from, LONGLONG to,
                                    LONGLONG& sum, LONG& count, LPCTSTR extra = nullptr,
                                    LONG* expenseCount = nullptr);
  DWORD SummaryTotalFeeOfRecharge(UINT businessId, LONGLONG from, LONGLONG to, LONGLONG& sum, LONG& count,
                                  LPCTSTR extra = nullptr);
  DWORD SummaryTotalFeeOfMethod(UINT businessId, LPCTSTR type, LPCTSTR method, LONGLONG from, LONGLONG to,
                                LONGLONG& sum, LONG& count, LPCTSTR extra = nullptr);

  // --- Stock counters (manager/product_stock.cpp) ---
  // Stock counters changed inside one statement: RESULT_OK, RESULT_INTERNAL_ERROR no
  // connection, RESULT_NOT_EXIST no such product, RESULT_SQL_FAILED failed.
  DWORD OffsetProductStock(UINT pid, LONG count);
  DWORD OffsetProductSalableStock(UINT pid, LONG count);
  DWORD OffsetProductTotalSales(UINT pid, LONG count);
  DWORD UpdateProductStockBySales(UINT pid, LONG count);
  // Lowers the salable stock by count (above 0) only while it covers count;
  // RESULT_STOCK_SHORTAGE (nothing changed) when it does not or no such product.
  DWORD LowerProductSalableStock(UINT pid, LONG count);
  // --- Categories and their products (manager/categories.cpp) ---
  // Categories the cloud does not know are marked deleted.
  DWORD SetProductCategoryDeleteWithoutRid();
  // Products of categories through their live links.
  CDBSmartQuery* StartGetCategoryProduct(CProductCategory& category, CProduct& product, int limit, int offset,
                                         LPCTSTR condition);
  int GetNextCategoryProduct(CDBSmartQuery* query, CProduct& product);
  // --- Stock allocations (manager/stock_allocations.cpp) ---
  // Returns and dispatches (types 1 and 2) under the allocation's where mask.
  CDBSmartQuery* StartGetProductStockAllocationAutoMode(CProductStockAllocation& allocation, int limit,
                                                        int offset);

  // --- Member cards (manager/customer_cards.cpp) ---
  // Members' cards joined with their card definitions (an empty definition
  // mask lists the member cards alone).
  CDBSmartQuery* StartGetCustomerCardEx(CCustomerCard& card, CCard& definition, int limit, int offset,
                                        LPCTSTR condition);
  int GetNextCustomerCardEx(CDBSmartQuery* query, CCustomerCard& card, CCard& definition);
  // --- Transfer tasks (manager/transfers.cpp) ---
  // Transfer tasks held for a refused access token become waiting again.
  DWORD SetCredentialTransferToWait();
  // --- Notifications (manager/notifies.cpp) ---
  // Notifications by sender text and send-time range; the condition must be given.
  DWORD GetNotifyCount(CNotify& filter, const CNotifyQueryCondition1* condition, LPCTSTR extra, LONG& count);
  CDBSmartQuery* StartGetNotify(CNotify& filter, int limit, int offset,
                                const CNotifyQueryCondition1* condition, LPCTSTR extra, ULONGLONG order,
                                int ascending);
  // --- Chat messages (manager/chat_messages.cpp) ---
  // RESULT_OK when a message with that GUID is stored, RESULT_NOT_EXIST when none.
  DWORD IsChatMessageExist(LPCTSTR guid);
  // --- Chat groups and members (manager/chat_groups.cpp) ---
  // Chat groups and their members. Exists: RESULT_OK found, RESULT_NOT_EXIST
  // not; deletes: RESULT_OK also when nothing was removed; updates:
  // RESULT_NOT_EXIST when no row changed.
  DWORD IsGroupExistByNumber(LPCTSTR number);
  DWORD IsGroupExistByTitle(int type, LPCTSTR title);
  DWORD IsGroupExistByGuid(LPCTSTR guid);
  DWORD DeleteGroupById(UINT id);
  DWORD DeleteGroupByGuid(LPCTSTR guid);
  DWORD DeleteGroupByTitle(int type, LPCTSTR title);
  DWORD SetGroupTitle(LPCTSTR guid, LPCTSTR title);
  DWORD GetGroupByGuid(LPCTSTR guid, CGroup& group);
  DWORD GetGroupByNumber(LPCTSTR number, CGroup& group);
  DWORD GetGroupByTitle(int type, LPCTSTR title, CGroup& group);
  DWORD IsGroupMemberExist(UINT gid, UINT cid);
  DWORD IsGroupMemberExist(UINT gid, LPCTSTR number);
  DWORD IsGroupMemberExistByNumber(LPCTSTR number, LPCTSTR groupNumber);
  DWORD IsGroupMemberExistByNick(LPCTSTR nick, LPCTSTR groupNumber);
  DWORD DeleteAllGroupMember(UINT gid);
  DWORD DeleteAllGroupMember(LPCTSTR groupGuid);
  DWORD SetAllGroupMemberDelete(UINT gid);
  DWORD SetGroupMemberInvited(LPCTSTR number, LPCTSTR groupGuid, int invited);
  DWORD SetGroupMemberNick(LPCTSTR number, LPCTSTR nick, LPCTSTR groupGuid);
  DWORD AddGroupMember(const CGroup& group, const CUser& user, int invited, int owner, int admin);
  // The groups that have the contact as a member.
  CDBSmartQuery* StartGetContactGroup(LPCTSTR number, CGroup& filter, int limit, int offset, ULONGLONG order,
                                      int ascending);

 private:
  // --- Statement runners (manager/statements.cpp) ---
  // Statements of the operations above, run on the calling thread's connection.
  // CountExists: RESULT_OK a row matched, RESULT_NOT_EXIST none. RunStatement:
  // RESULT_INTERNAL_ERROR no connection, RESULT_SQL_FAILED failed,
  // RESULT_NOT_EXIST when mustChange and no row changed. Both log the statement
  // (debug) unless told not to.
  DWORD CountExists(LPCTSTR sql, LPCSTR method);
  static constexpr BOOL kMustChange = TRUE, kMayChangeNone = FALSE;
  static constexpr BOOL kLogSql = TRUE, kNoSqlLog = FALSE;
  DWORD RunStatement(LPCTSTR sql, BOOL mustChange, LPCSTR method, BOOL logSql = kLogSql);
  // A bound statement, which the caller logs (its values' secrets masked by column).
  DWORD RunStatement(const CDBStatement& statement, BOOL mustChange, LPCSTR method);
  // A cursor on the first row (handed over: EndQuery ends it), or null (no
  // connection, no row, failed statement). `method` is a literal: the cursor keeps it.
  CDBSmartQuery* OpenCursor(LPCTSTR sql, LPCSTR method);
  CDBSmartQuery* OpenCursor(const CDBStatement& statement, LPCSTR method);
  // The calling thread's connection (opened on first use), or null.
  void* ThreadInfo() const { return m_pDB ? m_pDB->GetThreadInfo() : nullptr; }

 protected:
  // --- Schema (manager/schema.cpp, manager/migration.cpp) ---
  // Writes the whole schema of the current version; RESULT_OK or the failing code.
  DWORD CreateTable(void* info);
  // Brings an older schema up to the current version.
  DWORD UpdateDB(void* info);

 private:
  // --- The query family, once for every kind (manager/query_family.cpp) ---
  DWORD FamilyAdd(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCSTR method);
  // `bound`, when given, is the extra condition as a bound statement (instead of `condition`).
  DWORD FamilyGet(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                  LPCSTR method, const CDBStatement* bound = nullptr);
  DWORD FamilyCount(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                    LONG& count, LPCSTR method, const CDBStatement* bound = nullptr);
  DWORD FamilyExist(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                    LONG* count, LPCSTR method);
  DWORD FamilySet(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                  LPCSTR method);
  DWORD FamilyDelete(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                     LPCSTR method);
  // Set (update) or Delete: refused (RESULT_INVALID_PARAM) without a row selection,
  // RESULT_NOT_EXIST when no row changed.
  DWORD FamilyChange(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                     BOOL update, LPCSTR method);
  CDBSmartQuery* FamilyStartGet(const RECORD_KIND& kind, CQueryFilter& filter, void* record, int limit,
                                int offset, LPCTSTR condition, ULONGLONG order, int ascending, LPCSTR method,
                                const CDBStatement* bound = nullptr);
  int FamilyGetNext(const RECORD_KIND& kind, CDBSmartQuery* query, CQueryFilter& filter, void* record,
                    LPCSTR method);
  // --- Settings helpers (manager/settings.cpp) ---
  // A password setting: the value to the credential store, empty text to the row.
  DWORD WriteSecretSetting(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, LPCTSTR value);
  DWORD WriteSetting(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, LPCTSTR value,
                     LPCTSTR type);
  DWORD InsertSettingOnce(CSetting& setting, LONG& inserted);
  DWORD ReadSetting(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, CString& value);

  // --- Schema helpers (manager/schema.cpp, manager/migration.cpp,
  // manager/table_charsets.cpp; the file's mode in manager/life_cycle.cpp) ---
  // Tables of the system in the database (only `table` when given); -1 when
  // that cannot be read.
  LONG CountSchemaTables(void* info, LPCTSTR table);
  // No schema, or one whose creation stopped before its version row.
  BOOL IsSchemaUnfinished(void* info);
  // Work that needs the complete schema of the current version, on each
  // connection's first open after UpdateDB (manager/migration.cpp).
  void OnSchemaReady(void* info);
  // MySQL tables not in utf8mb4 (an older version's) converted to it.
  DWORD ConvertNarrowTables(void* info);
  DWORD RunMigrationStep(LONG& version);
  // Keeps other programs on the same MySQL database out of schema work.
  DWORD LockSchema(void* info);
  void UnlockSchema(void* info);
  void ProtectDatabaseFile();

  IQVDataManager* m_pDB = nullptr;
  PELK_DB_DIALECT m_dialect = PELK_DIALECT_SQLITE;
  std::atomic<bool> m_bTablesWide{false};  // every table found in utf8mb4
  CString m_strDBPath;                     // the SQLite file, when that is the back end
  // A connection of this process found the schema current and its indexes
  // made: the connections of other threads skip the check.
  std::atomic<bool> m_bSchemaChecked{false};
  // Passwords left in the clear by an older version move to the credential
  // store once per Initialize, after the schema of the first connection is up
  // to date; other threads' first connections wait for the move.
  std::mutex m_secretsMutex;
  bool m_bSecretsMoved = false;
};
