// The records a view hangs on the items of a control as item data. Item data
// is a number (a DWORD_PTR) to the control, so the control cannot own what it
// points to: the view keeps the records here, and each item's data is a plain
// pointer into the store. The view frees a record when the control tells it
// the item is gone, or all of them once it has emptied the control.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/win/types.h"

template <class T>
class CItemDataStore {
 public:
  // Keeps the record; the pointer an item may carry.
  T* Add(std::unique_ptr<T> record) {
    T* kept = record.get();
    if (kept != nullptr) m_records.emplace(kept, std::move(record));
    return kept;
  }
  T* Add(const T& record) { return Add(std::make_unique<T>(record)); }

  static DWORD_PTR ToItemData(const T* record) { return reinterpret_cast<DWORD_PTR>(record); }
  static T* FromItemData(DWORD_PTR data) { return reinterpret_cast<T*>(data); }

  // Frees the record; nothing for null or a record this store does not hold.
  void Erase(const T* record) { m_records.erase(record); }
  void Clear() { m_records.clear(); }
  std::size_t Size() const { return m_records.size(); }

 private:
  std::unordered_map<const T*, std::unique_ptr<T>> m_records;
};
