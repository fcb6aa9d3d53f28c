// A small record and its column table, shared by the builder and back-end tests.
#pragma once

#include "database/field_define.h"
#include "database/query_filter.h"
#include "database/qv_stream.h"
#include "platform/win/cstring.h"

namespace dbtest {

// Each member after the base is the storage for one row of kItemTable, which refers to it by name.
// A member renamed or retyped here needs the same change in that row. The numbers start at zero,
// so a fresh Item has known values.
struct Item : CQueryFilter {
  UINT id = 0;
  int count = 0;
  LONGLONG balance = 0;
  int flag = 0;
  CString name;
  LONGLONG created = 0;
  UINT parent = 0;
  float price = 0;
  LONG delta = 0;
  UINT amount = 0;
  ULONGLONG code = 0;
  ULONG total = 0;
  CQVStream data;
};

// One bit per column, so a set of columns is an OR of these values. For kAllValues, 1ull << 12 is
// 4096 and minus one gives 4095, the bits 0 to 11 from kId to kTotal; kData sits at bit 12 and
// stays out.
enum : ULONGLONG {
  kId = 1ull << 0,
  kCount = 1ull << 1,
  kBalance = 1ull << 2,
  kFlag = 1ull << 3,
  kName = 1ull << 4,
  kCreated = 1ull << 5,
  kParent = 1ull << 6,
  kPrice = 1ull << 7,
  kDelta = 1ull << 8,
  kAmount = 1ull << 9,
  kCode = 1ull << 10,
  kTotal = 1ull << 11,
  kData = 1ull << 12,
  kAllValues = (1ull << 12) - 1,  // every column but the stream
};

// The row with the null name closes the table, so a new column goes before it.
inline const tagFILED_DEFINE kItemTable[] = {
    {kId, L"id", FIELD_TYPE_ID, QVDB_FIELD_PLACE(Item, id), 0},
    {kCount, L"iCount", FIELD_TYPE_INT, QVDB_FIELD_PLACE(Item, count), 0},
    {kBalance, L"iBalance", FIELD_TYPE_INT64, QVDB_FIELD_PLACE(Item, balance), 0},
    {kFlag, L"iFlag", FIELD_TYPE_BOOL, QVDB_FIELD_PLACE(Item, flag), 0},
    {kName, L"iName", FIELD_TYPE_STRING, QVDB_FIELD_PLACE(Item, name), 0},
    {kCreated, L"created_at", FIELD_TYPE_DATETIME, QVDB_FIELD_PLACE(Item, created), 0},
    {kParent, L"iParent", FIELD_TYPE_ID, QVDB_FIELD_PLACE(Item, parent), 0},
    {kPrice, L"iPrice", FIELD_TYPE_FLOAT, QVDB_FIELD_PLACE(Item, price), 0},
    {kDelta, L"iDelta", FIELD_TYPE_LONG, QVDB_FIELD_PLACE(Item, delta), 0},
    {kAmount, L"iAmount", FIELD_TYPE_UINT, QVDB_FIELD_PLACE(Item, amount), 0},
    {kCode, L"iCode", FIELD_TYPE_ID64, QVDB_FIELD_PLACE(Item, code), 0},
    {kTotal, L"iTotal", FIELD_TYPE_ULONG, QVDB_FIELD_PLACE(Item, total), 0},
    {kData, L"iData", FIELD_TYPE_STREAM, QVDB_FIELD_PLACE(Item, data), 0},
    {0, nullptr, 0, 0, 0},
};

}  // namespace dbtest
