// The script object of the engine's windowless list ("skinListLess"): rows
// by id (an element path in the list's skin instance naming one of its
// rows), their column texts, images, properties and data. An id that names
// no row is reported (18, an empty text or 0, logged) and never used.
#pragma once

#include "skin/script/disp_pxy.h"

class CQVSListLess;
class CQVSListItem;
class CQVSDrawElementGroupInst;

class CQVSDispListLess : public CQVSDispWndLess {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispListLess(CQVSListLess* owner);
  const wchar_t* GetTypeName() const override { return L"skinListLess"; }

  void JSAddItem(const wchar_t* id, const wchar_t* text, const wchar_t* icon, const wchar_t* templ);
  LONG JSDeleteItem(const wchar_t* id);
  BSTR JSGetItemText(const wchar_t* id, const wchar_t* column, const wchar_t* part);
  LONG JSSetItemText(const wchar_t* id, const wchar_t* column, const wchar_t* text, const wchar_t* part);
  BSTR JSGetItemImage(const wchar_t* id, const wchar_t* column, const wchar_t* part);
  LONG JSSetItemImage(const wchar_t* id, const wchar_t* column, const wchar_t* image, const wchar_t* part);
  LONG JSGetItemData(const wchar_t* id);
  LONG JSSetItemData(const wchar_t* id, LONG data);
  BSTR JSGetItemProp(const wchar_t* id, const wchar_t* column, const wchar_t* name, const wchar_t* part);
  LONG JSSetItemProp(const wchar_t* id, const wchar_t* column, const wchar_t* name, const wchar_t* value,
                     const wchar_t* part);

 private:
  // The list while the object has its proxy, else null.
  CQVSListLess* List() const;
  // The row an id names, or null (logged under `method`).
  CQVSListItem* RowById(const wchar_t* method, const wchar_t* id);
  // A row's column group (the row itself without a column name), or null.
  static CQVSDrawElementGroupInst* ColumnOf(CQVSListItem* row, const wchar_t* column);
  // Runs work(list, row) on the list's thread for the row an id names;
  // `empty` when there is none (logged under `method`).
  template <class R, class F>
  R OnRow(const wchar_t* uiName, const wchar_t* method, const wchar_t* id, R empty, F&& work);
};
