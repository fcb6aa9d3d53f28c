// SQL text from a record, a 64-bit column mask and the record's column table.
//
// Every builder appends to the CString it is given; a builder that fails
// leaves it unchanged. The WHERE builders introduce their first condition
// with " WHERE" when the string they are given is still empty, else with
// " AND", so callers build a WHERE clause in a string of its own and append
// it to the statement. Builders that write values fail (-1) when no back end
// is active to escape them: no statement is ever built with raw text.
#pragma once

#include "database/field_define.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBConnection;
class CDBSet;
class CDBSmartQuery;

// Column names of the qualifying columns, "," between them and " " after the
// last; returns the string's new length.
int QVMakeSelectMask(CString& sql, ULONGLONG mask, const tagFILED_DEFINE* table);
int QVMakeSelectMask2(CString& sql, LPCTSTR alias, ULONGLONG mask, const tagFILED_DEFINE* table);
// " (columns) VALUES(values) "; returns the characters appended, -1 on failure.
int QVMakeInsertMask(void* info, CString& sql, const void* record, ULONGLONG mask,
                     const tagFILED_DEFINE* table);
// "column=value" items; returns the string's new length, -1 on failure.
int QVMakeUpdateMask(void* info, CString& sql, const void* record, ULONGLONG mask,
                     const tagFILED_DEFINE* table);
// Equality conditions of the where mask; returns the string's new length, -1 on failure.
int QVMakeWhereFilter(CString& sql, const void* record, ULONGLONG where, const tagFILED_DEFINE* table);
int QVMakeWhereFilter2(CString& sql, const void* record, LPCTSTR alias, ULONGLONG where,
                       const tagFILED_DEFINE* table);
// LIKE '%value%' conditions of the string columns in the mask.
int QVMakeWhereLikeFilter(CString& sql, const void* record, ULONGLONG mask, const tagFILED_DEFINE* table);
int QVMakeWhereLikeFilter2(CString& sql, const void* record, LPCTSTR alias, ULONGLONG mask,
                           const tagFILED_DEFINE* table);
// " ORDER BY column ASC|DESC " on the first column of the mask in table order;
// returns the characters appended (0 when no column qualifies).
int QVOrderBy(CString& sql, const tagFILED_DEFINE* table, ULONGLONG mask, BOOL ascending);
int QVOrderBy2(CString& sql, LPCTSTR alias, const tagFILED_DEFINE* table, ULONGLONG mask, BOOL ascending);

// Reads the current row into the record: one column per entry with any bit
// of the mask, starting at `index`, which is advanced.
void QVGetDatas(CDBSet& set, int& index, void* record, ULONGLONG mask, const tagFILED_DEFINE* table);
void QVGetDatas2(CDBSmartQuery& query, int& index, void* record, ULONGLONG mask,
                 const tagFILED_DEFINE* table);

CDBConnection* QVGetDBConnection(void* info);
