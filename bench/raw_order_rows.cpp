/*
 * Moves records to and from SQL by walking a column table up to the entry without a name, with
 * each entry's type choosing how the field at its place is handled. The first entry must be the
 * row id: inserts skip it both in the SQL text and in the binding, which keeps the placeholders in
 * step, while selects include it. Statements from RawPrepareColumns are therefore to be used with
 * the same table of fields they were made from.
 */
#include "bench/raw_order_rows.h"

#include <cstdlib>
#include <string>

#include "data/records/order_product.h"
#include "data/schema_statements.h"
#include "database/date_time.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"

using win::FromUtf8;
using win::ToUtf8;

namespace {

// T must be the type the record really has at that place, as nothing checks it: LONGLONG for
// times, CString for strings, a 32-bit integer for the rest.
template <typename T>
T& Field(void* record, const tagFILED_DEFINE* e) {
  return QVFieldAt<T>(record, e->place);
}

// A time or text column read from its text (null for NULL).
void ReadTextField(void* record, const tagFILED_DEFINE* e, const char* text) {
  if (e->type == FIELD_TYPE_DATETIME)
    Field<LONGLONG>(record, e) = PELKStrToTimeA(text, TRUE);
  else
    Field<CString>(record, e) = FromUtf8(text ? text : "").c_str();
}

}  // namespace

void MarkOrderNew(COrder& order) {
  order.id = 0;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  COrderProductList& lines = order.GetOrderProductList();
  // GetNext returns the current line and moves pos on; pos becomes null after the last line.
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    line->id = 0;
    line->m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  }
}

void RawCreateTables(sqlite3* db, std::initializer_list<const wchar_t*> names) {
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  // Tables are created in schema order, whatever the order of the names; a name the schema lacks
  // creates nothing.
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
    for (const wchar_t* name : names)
      if (CString(tables[i].table) == name)
        sqlite3_exec(db, ToUtf8(tables[i].create).c_str(), nullptr, nullptr, nullptr);
}

// For columns id, a and b, an insert into t gives "INSERT INTO t (a,b) VALUES(?,?)" and a select
// gives "SELECT id,a,b" plus tail. The select ignores table, so tail must bring its own FROM with
// a leading space.
std::string RawColumnsSql(const char* table, const tagFILED_DEFINE* fields, bool insert, const char* tail) {
  std::string columns, marks;
  for (const tagFILED_DEFINE* e = fields; e->name; ++e) {
    if (insert && e == fields) continue;  // the row id comes from the database
    columns += (columns.empty() ? "" : ",") + ToUtf8(e->name);
    marks += marks.empty() ? "?" : ",?";
  }
  return insert ? std::string("INSERT INTO ") + table + " (" + columns + ") VALUES(" + marks + ")"
                : "SELECT " + columns + tail;
}

sqlite3_stmt* RawPrepareColumns(sqlite3* db, const char* table, const tagFILED_DEFINE* fields, bool insert,
                                const char* tail) {
  // Stays null when the SQL does not compile, for example when the table does not exist. The
  // caller finalizes the statement.
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, RawColumnsSql(table, fields, insert, tail).c_str(), -1, &stmt, nullptr);
  return stmt;
}

bool RawInsertRecord(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* fields) {
  int n = 1;
  char when[32];
  // Parameters count from 1 and the id has none, so the second entry of the table binds to
  // parameter 1.
  for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e, ++n) {
    switch (e->type) {
      // An id of 0 is stored as NULL, and RawReadRecord turns NULL back into 0.
      case FIELD_TYPE_ID:
        if (UINT id = Field<UINT>(record, e))
          sqlite3_bind_int64(stmt, n, id);
        else
          sqlite3_bind_null(stmt, n);
        break;
      case FIELD_TYPE_UINT: sqlite3_bind_int64(stmt, n, Field<UINT>(record, e)); break;
      case FIELD_TYPE_DATETIME:
        // A time of 0 becomes NULL. SQLITE_TRANSIENT makes sqlite copy the text, because the next
        // time column writes over the same buffer.
        if (const LONGLONG t = Field<LONGLONG>(record, e))
          sqlite3_bind_text(stmt, n, QVGmDateTimeA(t, when), -1, SQLITE_TRANSIENT);
        else
          sqlite3_bind_null(stmt, n);
        break;
      case FIELD_TYPE_STRING: {
        // This string ends with the case, before the statement runs, so sqlite must take a copy
        // here too.
        const std::string text = ToUtf8(Field<CString>(record, e).GetString());
        sqlite3_bind_text(stmt, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_int(stmt, n, Field<int>(record, e)); break;
    }
  }
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  // Makes the statement ready for the next record; the step's outcome is saved first.
  sqlite3_reset(stmt);
  return ok;
}

void RawReadRecord(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* fields) {
  // Result columns count from 0, unlike parameters, and include the id. The statement must already
  // stand on a row.
  int n = 0;
  for (const tagFILED_DEFINE* e = fields; e->name; ++e, ++n) {
    if (e->type == FIELD_TYPE_DATETIME || e->type == FIELD_TYPE_STRING)
      ReadTextField(record, e, reinterpret_cast<const char*>(sqlite3_column_text(stmt, n)));
    else
      Field<int>(record, e) = sqlite3_column_int(stmt, n);
  }
}

void RawReadTexts(void* record, const tagFILED_DEFINE* fields, const std::function<const char*(int)>& text) {
  int n = 0;
  for (const tagFILED_DEFINE* e = fields; e->name; ++e, ++n) {
    // Each text is used up before the next is asked for, so the callback may reuse one buffer.
    const char* value = text(n);
    if (e->type == FIELD_TYPE_DATETIME || e->type == FIELD_TYPE_STRING)
      ReadTextField(record, e, value);
    else
      Field<int>(record, e) = value ? atoi(value) : 0;
  }
}

bool RawInsertOrderRows(sqlite3* db, sqlite3_stmt* insertOrder, sqlite3_stmt* insertLine, COrder& order) {
  bool ok = RawInsertRecord(insertOrder, &order, COrder::GetFieldDefine());
  // Read before any line is inserted, since each insert replaces the last row id. The lines need
  // it for opOrderId.
  order.id = static_cast<UINT>(sqlite3_last_insert_rowid(db));
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); ok && pos;) {
    COrderProduct* line = lines.GetNext(pos);
    line->opOrderId = order.id;
    ok = RawInsertRecord(insertLine, line, COrderProduct::GetFieldDefine());
    line->id = static_cast<UINT>(sqlite3_last_insert_rowid(db));
  }
  return ok;
}

int RawInsertRows(sqlite3* db, const char* table, const tagFILED_DEFINE* fields, void* record, int count,
                  const std::function<void(int)>& fill) {
  sqlite3_stmt* insert = RawPrepareColumns(db, table, fields, true);
  // One transaction spares a commit per row.
  sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
  int rows = 0;
  for (; rows < count; ++rows) {
    fill(rows);
    // A failure ends the loop but the earlier rows are still committed: if the third insert fails,
    // 2 is returned and two rows stay.
    if (!RawInsertRecord(insert, record, fields)) break;
  }
  sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
  return rows;
}
