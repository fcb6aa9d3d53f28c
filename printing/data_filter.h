// CDataFilter: the records a bill or list prints, in a form that travels
// through the print file. The cashier fills a filter from a record (its where
// mask and values); the printer program reads it back and queries the same
// rows. Each filter is the second base of its print object, so its names stay
// clear of the print object's.
#pragma once

#include <vector>

#include "database/field_define.h"
#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CMarkup;

// One name/value entry of a filter.
struct tagPRINTLISTFIELD {
  CString name;
  CString value;
};
typedef tagPRINTLISTFIELD PRINTLISTFIELD;
typedef CList<tagPRINTLISTFIELD*, tagPRINTLISTFIELD*> CPrintListFieldList;

// A key of a derived filter's entries: the entry name and the record column
// it stands for (a bit of the record's column table).
struct tagFILTERKEY {
  LPCTSTR key;
  ULONGLONG column;
};

// SaveFilter result when the markup is not positioned inside an element.
enum : DWORD { DATA_FILTER_BAD_MARKUP = 6 };

class CDataFilter {
 public:
  CDataFilter();
  CDataFilter(const CDataFilter&) = delete;
  CDataFilter& operator=(const CDataFilter&) = delete;
  virtual ~CDataFilter();

  // Writes "filterList", "where" and "orderBy" inside the markup's current
  // element; 0, or DATA_FILTER_BAD_MARKUP when nothing could be added.
  virtual DWORD SaveFilter(CMarkup& markup);
  // Reads those elements where found, searching forward in that order;
  // entries already present stay. Returns 0.
  virtual DWORD LoadFilter(CMarkup& markup);

  void AddFilter(const tagPRINTLISTFIELD& entry);
  void AddFilter(LPCTSTR name, LPCTSTR value);
  void AddFilter(LPCTSTR name, int value);
  // One entry per column of the table whose bit is in `columns`, named by the
  // column and formatted by its type; columns of other types are passed over.
  void AddFilter(const void* record, const tagFILED_DEFINE* table, ULONGLONG columns = ~0ULL);
  // For the column named as the entry (case ignored), parses the value into
  // the record and ORs the column bit into the where mask. True when a column
  // of a readable type took the value.
  static bool ReadFilter(void* record, ULONGLONG& where, const tagPRINTLISTFIELD& entry,
                         const tagFILED_DEFINE* table);
  void DeleteAllFilters();
  const CPrintListFieldList& GetFilterList() const { return m_listFilter; }

  // Saved and loaded only: no query reads the where text.
  void SetWhere(LPCTSTR where) { m_strWhere = where; }
  const CString& GetWhere() const { return m_strWhere; }

  void SetOrderBy(ULONGLONG column, int ascending);
  ULONGLONG GetOrderBy() const { return m_ullOrderBy; }
  int IsAscending() const { return m_nAscending; }
  // The order-by column when it is exactly one column bit of the table, else
  // 0: a print file cannot make a query sort by anything else.
  ULONGLONG GetOrderByColumn(const tagFILED_DEFINE* table) const;

 protected:
  // Record entries: those a derived filter made from its record on saving or
  // mapped onto it on loading. Each save rebuilds them from the record, so
  // saving again (or saving what was loaded) writes every entry once.
  void DropRecordEntries();
  // Appends, as record entries, one entry per key whose column is in `where`,
  // in key order: 32-bit numbers as "%ld", texts as they are, times as
  // 64-bit decimals.
  void AddKeyEntries(const void* record, ULONGLONG where, const tagFILED_DEFINE* table,
                     const tagFILTERKEY* keys, size_t count);
  // Maps every entry whose name is a key (case ignored) onto the record.
  void ReadKeyEntries(void* record, ULONGLONG& where, const tagFILED_DEFINE* table, const tagFILTERKEY* keys,
                      size_t count);
  // A filter over one record: its keyed entries rebuilt from the record, then
  // the base elements; SaveFilter's result.
  DWORD SaveKeyedRecord(CMarkup& markup, const void* record, ULONGLONG where, const tagFILED_DEFINE* table,
                        const tagFILTERKEY* keys, size_t count);
  // The base elements, then, unless they failed, the keyed entries onto the
  // record; LoadFilter's result.
  DWORD LoadKeyedRecord(CMarkup& markup, void* record, ULONGLONG& where, const tagFILED_DEFINE* table,
                        const tagFILTERKEY* keys, size_t count);
  // Copies a record into the filter's own with its column and where masks.
  template <class Record>
  static void CopyFilterRecord(Record& to, const Record& from) {
    to = from;
    to.m_ullMask = from.m_ullMask;
    to.m_ullWhere = from.m_ullWhere;
  }
  // The same over every column of the table, through AddFilter and ReadFilter.
  void AddTableEntries(const void* record, ULONGLONG where, const tagFILED_DEFINE* table);
  void ReadTableEntries(void* record, ULONGLONG& where, const tagFILED_DEFINE* table);

 private:
  void MarkRecordEntry(const tagPRINTLISTFIELD* entry) { m_recordEntries.push_back(entry); }

  CPrintListFieldList m_listFilter;  // owned, in order of addition
  CString m_strWhere;
  ULONGLONG m_ullOrderBy = 0;
  int m_nAscending = 1;
  std::vector<const tagPRINTLISTFIELD*> m_recordEntries;  // in m_listFilter
};
