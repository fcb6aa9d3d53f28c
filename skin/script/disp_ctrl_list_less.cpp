// The windowless list object's members. Each one runs on the list's thread
// (carried there from a script's worker) and reads the list only there; once
// the proxy closed the object they give the empty value of their type.
#include "skin/script/disp_ctrl_list_less.h"

#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_types.h"
#include "skin/script/disp_ctrl_ui_method.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

// Gives scripts the rows of a windowless list by id. Apart from adding, which has no row to look
// for yet, the members go through OnRow: it moves to the list's thread, has RowById turn the id
// into a row and runs the member's own step on it. Lookup and use share one call on that thread,
// so no row pointer is kept between script calls. Texts leave that call as string values and
// become a BSTR only afterwards. The argument types in the map follow each method's parameters one
// for one, so change both together.
QV_BEGIN_DISPATCH_MAP(CQVSDispListLess, CQVSDispWndLess)
QV_DISP_FUNCTION(CQVSDispListLess, L"addItem", JSAddItem, VT_EMPTY, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"deleteItem", JSDeleteItem, VT_I4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"getItemText", JSGetItemText, VT_BSTR, VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"setItemText", JSSetItemText, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"getItemImage", JSGetItemImage, VT_BSTR, VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"setItemImage", JSSetItemImage, VT_I4,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"getItemData", JSGetItemData, VT_I4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"setItemData", JSSetItemData, VT_I4, VTS_BSTR VTS_I4)
QV_DISP_FUNCTION(CQVSDispListLess, L"getItemProp", JSGetItemProp, VT_BSTR,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListLess, L"setItemProp", JSSetItemProp, VT_I4,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_END_DISPATCH_MAP()

CQVSDispListLess::CQVSDispListLess(CQVSListLess* owner) : CQVSDispWndLess(owner) {}

// The cast gives null both for a closed object without an owner and for an owner that is no
// windowless list, so one null check covers both.
CQVSListLess* CQVSDispListLess::List() const { return dynamic_cast<CQVSListLess*>(m_pOwner); }

// The id is looked up as a path in the list's skin instance, the result must be of the row type,
// and the list must give the same row back for its handle. A null or empty id skips the search.
// Whichever step fails, the log line is the same and the caller gets null.
CQVSListItem* CQVSDispListLess::RowById(const wchar_t* method, const wchar_t* id) {
  CQVSListLess* list = List();
  CQVSCtrlInst* tree = list != nullptr ? list->GetInstance() : nullptr;
  auto* row = tree != nullptr && id != nullptr && *id != L'\0'
                  ? dynamic_cast<CQVSListItem*>(tree->FindInstance(id))
                  : nullptr;
  // Only a row still listed: any other element of that path is no row.
  if (row != nullptr && list->ItemOfHandle(CQVSListLess::HandleOf(row)) == row) return row;
  CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"item by id=%s not find\n", QvsDispText(id));
  return nullptr;
}

// Null means that the row has no such child or that the child is no group, so callers test the
// result before use.
CQVSDrawElementGroupInst* CQVSDispListLess::ColumnOf(CQVSListItem* row, const wchar_t* column) {
  if (QvsDispPart(column) == nullptr) return row;
  return dynamic_cast<CQVSDrawElementGroupInst*>(row->FindChild(column));
}

// R is deduced from `empty`, so callers pass a value of exactly the result type, such as 0L or a
// code cast to LONG. An id without a row gives back that same value.
template <class R, class F>
R CQVSDispListLess::OnRow(const wchar_t* uiName, const wchar_t* method, const wchar_t* id, R empty,
                          F&& work) {
  return OnUIThread(uiName, empty, [&]() -> R {
    CQVSListItem* row = RowById(method, id);
    // RowById found the row through List(), so the list passed on here is not null and the work
    // steps need not test it.
    return row != nullptr ? work(List(), row) : empty;
  });
}

void CQVSDispListLess::JSAddItem(const wchar_t* id, const wchar_t* text, const wchar_t* icon,
                                 const wchar_t* templ) {
  OnUIThread(L"UIInsertItem", [&] {
    CQVSListLess* list = List();
    if (list == nullptr) return;
    // New rows go to the end of the list. The script gets no result, so a failed insert shows only
    // in the log.
    if (list->InsertItem(QvsDispPart(templ), QVLIST_TAIL, id, nullptr, text, nullptr, icon, nullptr,
                         nullptr) == nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispListLess::JSAddItem", __LINE__,
                     L"insert item to listless failed\n");
  });
}

// The deletion's own result is dropped: the script gets 0 whether or not a row was deleted, and an
// id without a row shows only in the log.
LONG CQVSDispListLess::JSDeleteItem(const wchar_t* id) {
  OnRow(L"UIDeleteItem", L"CQVSDispListLess::JSDeleteItem", id, 0L,
        [](CQVSListLess* list, CQVSListItem* row) {
          return static_cast<LONG>(list->DeleteItem(CQVSListLess::HandleOf(row), TRUE));
        });
  return 0;
}

BSTR CQVSDispListLess::JSGetItemText(const wchar_t* id, const wchar_t* column, const wchar_t* part) {
  const CQVString text = OnRow(L"UIGetItemText", L"CQVSDispListLess::JSGetItemText", id, CQVString(),
                               [&](CQVSListLess* list, CQVSListItem* row) {
                                 CQVString out;
                                 // A failed read returns a fresh empty string, so anything already
                                 // written to out does not reach the script.
                                 if (list->GetItemColumnText(CQVSListLess::HandleOf(row), QvsDispPart(column),
                                                             &out, QvsDispPart(part)) != QVS_OK)
                                   return CQVString();
                                 return out;
                               });
  return QvsDispString(text.GetString());
}

LONG CQVSDispListLess::JSSetItemText(const wchar_t* id, const wchar_t* column, const wchar_t* text,
                                     const wchar_t* part) {
  return OnRow(L"UISetItemText", L"CQVSDispListLess::JSSetItemText", id, static_cast<LONG>(QVS_E_NOTFOUND),
               [&](CQVSListLess* list, CQVSListItem* row) {
                 return static_cast<LONG>(list->SetItemColumnText(
                     CQVSListLess::HandleOf(row), QvsDispPart(column), QvsDispText(text), QvsDispPart(part)));
               });
}

BSTR CQVSDispListLess::JSGetItemImage(const wchar_t* id, const wchar_t* column, const wchar_t* part) {
  const CQVString image =
      OnRow(L"UIGetItemImage", L"CQVSDispListLess::JSGetItemImage", id, CQVString(),
            [&](CQVSListLess* list, CQVSListItem* row) {
              CQVString out;
              if (list->GetItemImage(row->GetName(), QvsDispPart(column), &out, QvsDispPart(part)) != QVS_OK)
                return CQVString();
              return out;
            });
  return QvsDispString(image.GetString());
}

LONG CQVSDispListLess::JSSetItemImage(const wchar_t* id, const wchar_t* column, const wchar_t* image,
                                      const wchar_t* part) {
  return OnRow(
      L"UISetItemImage", L"CQVSDispListLess::JSSetItemImage", id, static_cast<LONG>(QVS_E_NOTFOUND),
      [&](CQVSListLess* list, CQVSListItem* row) {
        return static_cast<LONG>(list->SetItemColumnImage(CQVSListLess::HandleOf(row), QvsDispPart(column),
                                                          QvsDispText(image), QvsDispPart(part)));
      });
}

LONG CQVSDispListLess::JSGetItemData(const wchar_t* id) {
  // 0 can also be a row's stored value, so a script cannot tell the two cases apart; only the log
  // shows a missing row.
  return OnRow(L"UIGetItemData", L"CQVSDispListLess::JSGetItemData", id, 0L,
               [](CQVSListLess*, CQVSListItem* row) { return static_cast<LONG>(row->GetData()); });
}

LONG CQVSDispListLess::JSSetItemData(const wchar_t* id, LONG data) {
  return OnRow(L"UISetItemData", L"CQVSDispListLess::JSSetItemData", id, static_cast<LONG>(QVS_E_NOTFOUND),
               [&](CQVSListLess*, CQVSListItem* row) {
                 // A script's -1 is passed on as 4294967295, and the getter's cast to LONG turns
                 // that back into -1.
                 row->SetData(static_cast<DWORD>(data));
                 return static_cast<LONG>(QVS_OK);
               });
}

BSTR CQVSDispListLess::JSGetItemProp(const wchar_t* id, const wchar_t* column, const wchar_t* name,
                                     const wchar_t* part) {
  const CQVString value = OnRow(
      L"UIGetItemProp", L"CQVSDispListLess::JSGetItemProp", id, CQVString(),
      [&](CQVSListLess*, CQVSListItem* row) {
        CQVString out;
        // Without a column name the target is the row itself, so the same code reads a property of
        // the whole row or of one column.
        CQVSDrawElementGroupInst* target = ColumnOf(row, column);
        if (target == nullptr || name == nullptr || target->GetProp(name, &out, QvsDispPart(part)) != QVS_OK)
          return CQVString();
        return out;
      });
  return QvsDispString(value.GetString());
}

LONG CQVSDispListLess::JSSetItemProp(const wchar_t* id, const wchar_t* column, const wchar_t* name,
                                     const wchar_t* value, const wchar_t* part) {
  return OnRow(L"UISetItemProp", L"CQVSDispListLess::JSSetItemProp", id, static_cast<LONG>(QVS_E_NOTFOUND),
               [&](CQVSListLess*, CQVSListItem* row) {
                 CQVSDrawElementGroupInst* target = ColumnOf(row, column);
                 // A missing column gives the same code as a missing row, but without the log line
                 // that RowById writes for the row.
                 if (target == nullptr) return static_cast<LONG>(QVS_E_NOTFOUND);
                 return static_cast<LONG>(target->SetProp(name, QvsDispText(value), QvsDispPart(part), 0));
               });
}
