/*
 * Each item carries its record id as item data, so ticked rows are read back as ids without
 * parsing their names.
 */
#include "cashier/ui/tick_list.h"

#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "skin/api/qvs_api.h"

void* PelkTickListAdd(void* list, LPCWSTR prefix, UINT id, LPCWSTR text) {
  if (list == nullptr) return nullptr;
  CString name;
  name.Format(L"%s%d", prefix, static_cast<int>(id));
  void* item = qvsListBoxInsertItem(list, name, text, nullptr);
  if (item != nullptr) qvsListBoxSetItemData(list, item, id);
  return item;
}

void PelkTickListChecked(void* list, LPCWSTR checkPath, CUIntArray& out) {
  // Emptied before the null check, so a missing list yields no ids instead of the caller's old
  // ones.
  out.RemoveAll();
  if (list == nullptr) return;
  for (void* item = qvsListBoxGetItem(list, 0); item != nullptr; item = qvsListBoxGetNextItem(list, item)) {
    void* element = qvsListBoxGetItemElement(list, item);
    if (element != nullptr && qvsIsElementChecked(element, checkPath) != 0)
      out.Add(static_cast<UINT>(qvsListBoxGetItemData(list, item)));
  }
}
