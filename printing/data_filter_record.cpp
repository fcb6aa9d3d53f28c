// The entries a derived filter makes from its record and maps back onto it.
#include <algorithm>

#include "printing/data_filter.h"
#include "printing/data_filter_value.h"

namespace {

// Compares the whole bit value, so a mask of several bits finds no column. A null table or no
// match gives null.
const tagFILED_DEFINE* FindColumn(const tagFILED_DEFINE* table, ULONGLONG bit) {
  for (const tagFILED_DEFINE* column = table; column && column->name; ++column)
    if (column->bit == bit) return column;
  return nullptr;
}

}  // namespace

void CDataFilter::AddFilter(const void* record, const tagFILED_DEFINE* table, ULONGLONG columns) {
  CString value;
  for (const tagFILED_DEFINE* column = table; column && column->name; ++column)
    if ((column->bit & columns) && FilterFormatColumnValue(record, *column, value))
      AddFilter(column->name, value);
}

bool CDataFilter::ReadFilter(void* record, ULONGLONG& where, const tagPRINTLISTFIELD& entry,
                             const tagFILED_DEFINE* table) {
  for (const tagFILED_DEFINE* column = table; column && column->name; ++column) {
    if (entry.name.CompareNoCase(column->name) != 0) continue;
    // The first column with the name decides: if its type cannot be parsed, the where mask stays
    // unchanged and no later column is tried.
    if (!FilterParseValue(record, *column, entry.value)) return false;
    where |= column->bit;
    return true;
  }
  return false;
}

void CDataFilter::DropRecordEntries() {
  for (POSITION pos = m_listFilter.GetHeadPosition(); pos;) {
    // GetNext moves pos on before the node is removed, so the walk does not continue from a freed
    // node.
    POSITION at = pos;
    tagPRINTLISTFIELD* entry = m_listFilter.GetNext(pos);
    // Matched by pointer, not by name: an entry added by hand under a key's name stays in the
    // list.
    if (std::find(m_recordEntries.begin(), m_recordEntries.end(), entry) == m_recordEntries.end()) continue;
    m_listFilter.RemoveAt(at);
    delete entry;
  }
  // The deleted pointers must not stay here: a new entry could get the same address and be taken
  // for a record entry.
  m_recordEntries.clear();
}

void CDataFilter::AddKeyEntries(const void* record, ULONGLONG where, const tagFILED_DEFINE* table,
                                const tagFILTERKEY* keys, size_t count) {
  CString value;
  for (size_t i = 0; i < count; ++i) {
    const tagFILED_DEFINE* column = FindColumn(table, keys[i].column);
    if (!column || !(where & column->bit) || !FilterFormatKeyValue(record, *column, value)) continue;
    AddFilter(keys[i].key, value);
    // AddFilter appends, so the tail is the entry just made.
    MarkRecordEntry(m_listFilter.GetTail());
  }
}

void CDataFilter::ReadKeyEntries(void* record, ULONGLONG& where, const tagFILED_DEFINE* table,
                                 const tagFILTERKEY* keys, size_t count) {
  for (POSITION pos = m_listFilter.GetHeadPosition(); pos;) {
    const tagPRINTLISTFIELD* entry = m_listFilter.GetNext(pos);
    for (size_t i = 0; i < count; ++i) {
      if (entry->name.CompareNoCase(keys[i].key) != 0) continue;
      const tagFILED_DEFINE* column = FindColumn(table, keys[i].column);
      // An entry that cannot be parsed stays unmarked and so outlives the next DropRecordEntries.
      // When a name occurs twice, both entries are read and marked, and the later value wins.
      if (column && FilterParseValue(record, *column, entry->value)) {
        where |= column->bit;
        MarkRecordEntry(entry);
      }
      break;
    }
  }
}

void CDataFilter::AddTableEntries(const void* record, ULONGLONG where, const tagFILED_DEFINE* table) {
  // The old tail shows where the new entries begin. With two entries present and three added, pos
  // starts at the second and GetNext steps to the third, so just the three new ones are marked; if
  // the list was empty, the walk starts at the head.
  POSITION last = m_listFilter.GetTailPosition();
  AddFilter(record, table, where);
  POSITION pos = last;
  if (pos)
    m_listFilter.GetNext(pos);
  else
    pos = m_listFilter.GetHeadPosition();
  while (pos) MarkRecordEntry(m_listFilter.GetNext(pos));
}

void CDataFilter::ReadTableEntries(void* record, ULONGLONG& where, const tagFILED_DEFINE* table) {
  for (POSITION pos = m_listFilter.GetHeadPosition(); pos;) {
    const tagPRINTLISTFIELD* entry = m_listFilter.GetNext(pos);
    if (ReadFilter(record, where, *entry, table)) MarkRecordEntry(entry);
  }
}

DWORD CDataFilter::SaveKeyedRecord(CMarkup& markup, const void* record, ULONGLONG where,
                                   const tagFILED_DEFINE* table, const tagFILTERKEY* keys, size_t count) {
  DropRecordEntries();
  AddKeyEntries(record, where, table, keys, count);
  // The qualified name matters: a plain SaveFilter call would go to the derived override, which
  // calls back here without end.
  return CDataFilter::SaveFilter(markup);
}

DWORD CDataFilter::LoadKeyedRecord(CMarkup& markup, void* record, ULONGLONG& where,
                                   const tagFILED_DEFINE* table, const tagFILTERKEY* keys, size_t count) {
  if (DWORD ret = CDataFilter::LoadFilter(markup)) return ret;
  ReadKeyEntries(record, where, table, keys, count);
  return 0;
}
