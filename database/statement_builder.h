// Bound statements from a record, a column mask and the record's column
// table: the text the builders of sql_builder.h write, with a '?' where
// they write a value and the value added to the statement. Nothing is
// escaped, so these work without an active back end; blob and stream
// columns, which the text builders leave out, are written too.
#pragma once

#include "database/bound_statement.h"
#include "database/field_define.h"
#include "platform/win/types.h"

// " (columns) VALUES(?,...) " onto the statement; false when a stream's
// content cannot be read (the statement is then incomplete).
bool QVBindInsertMask(CDBStatement& statement, const void* record, ULONGLONG mask,
                      const tagFILED_DEFINE* table);
// "column=?,..." onto the statement; false as for the insert.
bool QVBindUpdateMask(CDBStatement& statement, const void* record, ULONGLONG mask,
                      const tagFILED_DEFINE* table);
// Equality conditions of the where mask (" (column=?)", " (column is null)"
// for an id of 0), the first introduced by " WHERE" when `first`, every
// other by " AND"; returns the number of conditions written. The alias, when
// given, qualifies every column ("o.column") for statements that join tables.
int QVBindWhereFilter(CDBStatement& statement, const void* record, ULONGLONG where,
                      const tagFILED_DEFINE* table, bool first, LPCTSTR alias = nullptr);
