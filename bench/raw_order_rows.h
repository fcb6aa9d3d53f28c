// The raw side of the order benchmarks: order and line rows written and read
// through prepared sqlite3 statements whose values are bound from the records
// through their column tables, as the data layer's statements would be.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "data/records/order.h"
#include "database/field_define.h"

// Every column but the row id, as a new order and new lines are saved.
void MarkOrderNew(COrder& order);

// Creates the named tables of the schema.
void RawCreateTables(sqlite3* db, std::initializer_list<const wchar_t*> tables);

// "INSERT INTO <table> (columns but the id) VALUES(?...)", or, with insert
// false, "SELECT <every column>" followed by tail.
std::string RawColumnsSql(const char* table, const tagFILED_DEFINE* fields, bool insert,
                          const char* tail = "");
// The statement of RawColumnsSql, prepared.
sqlite3_stmt* RawPrepareColumns(sqlite3* db, const char* table, const tagFILED_DEFINE* fields, bool insert,
                                const char* tail = "");

// Binds every column but the id from the record and runs the statement.
bool RawInsertRecord(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* fields);

// Inserts `count` rows into the table in one transaction: fill(i) sets the
// record's columns for the i-th row. The rows written (fewer after a failure).
int RawInsertRows(sqlite3* db, const char* table, const tagFILED_DEFINE* fields, void* record, int count,
                  const std::function<void(int)>& fill);

// Reads the current row of a SELECT made by RawPrepareColumns into the record.
void RawReadRecord(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* fields);
// Reads a row whose column n reads as text(n) (null for NULL) into the record.
void RawReadTexts(void* record, const tagFILED_DEFINE* fields, const std::function<const char*(int)>& text);

// Inserts the order and then its lines, giving each its new id; stops at the
// first failure. The caller owns the transaction.
bool RawInsertOrderRows(sqlite3* db, sqlite3_stmt* insertOrder, sqlite3_stmt* insertLine, COrder& order);
