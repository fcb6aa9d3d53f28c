// The list box object's members. Each one runs on the list box's thread
// (carried there from a script's worker) and reads the list box only there;
// once the proxy closed the object they give the empty value of their type.
#include "skin/script/disp_ctrl_listbox.h"

#include "skin/model/skin_types.h"
#include "skin/script/disp_ctrl_ui_method.h"
#include "skin/script/disp_element.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listbox_wnd_item.h"

// Exposes a list box window to scripts, which add, find, change and delete its items by id. The
// three adding members arrange their arguments for Insert, which gives the script an element
// object for the new item. Most members that work on one item fetch it through ItemById inside the
// call on the list box's thread, so it is looked up afresh each time; reading a text asks the list
// box directly. Deletion goes through helper functions that receive the actual delete step as a
// callback. The argument types in the map follow each method's parameters one for one, so change
// both together.
QV_BEGIN_DISPATCH_MAP(CQVSDispListBox, CQVSDispCtrl)
QV_DISP_FUNCTION(CQVSDispListBox, L"addItem", JSAddItem, VT_DISPATCH, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"addItemHead", JSAddItemHead, VT_DISPATCH,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"addItemHeadEx", JSAddItemHeadEx, VT_DISPATCH,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"deleteItem", JSDeleteItem, VT_I4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"getItem", JSGetItem, VT_DISPATCH, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"getItemText", JSGetItemText, VT_BSTR, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"setItemText", JSSetItemText, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"getItemImage", JSGetItemImage, VT_BSTR, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"setItemImage", JSSetItemImage, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"getItemData", JSGetItemData, VT_I4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"setItemData", JSSetItemData, VT_I4, VTS_BSTR VTS_I4)
QV_DISP_FUNCTION(CQVSDispListBox, L"getItemProp", JSGetItemProp, VT_BSTR, VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispListBox, L"setItemProp", JSSetItemProp, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispListBox, L"count", JSGetCount, JSSetCount, VT_I4)
QV_END_DISPATCH_MAP()

namespace {

// A typed null: given as the empty value, it has the type IDispatch*, which a bare nullptr would
// not.
IDispatch* const kNoObject = nullptr;

// The line every member but getItem and setItemText logs for a missing item.
void LogNotFound(const void* object, const wchar_t* method, const wchar_t* id) {
  // The logged line number is that of this statement for every caller, so only the method name
  // tells them apart.
  CQVMlog::Write(g_pQVMlog, L'E', object, method, __LINE__, L"item by id=%s not find\n", QvsDispText(id));
}

}  // namespace

CQVSDispListBox::CQVSDispListBox(CQVSListBox* owner) : CQVSDispCtrl(owner) {}

CQVSListBox* CQVSDispListBox::ListBox() const { return dynamic_cast<CQVSListBox*>(m_pOwner); }

// An item counts only if it has the list box's item type and ItemOf gives the same item back;
// anything else is treated as missing. A null method keeps the lookup quiet for callers that write
// their own log line. A null id is not looked up, but an empty one is.
CQVSListBoxItem* CQVSDispListBox::ItemById(const wchar_t* method, const wchar_t* id) {
  CQVSListBox* list = ListBox();
  auto* item =
      list != nullptr && id != nullptr ? dynamic_cast<CQVSListBoxItem*>(list->FindItemById(id)) : nullptr;
  if (item != nullptr && list->ItemOf(item) == item) return item;
  if (method != nullptr) LogNotFound(this, method, id);
  return nullptr;
}

// QvsDispRunUIMethod gets the first try, together with a delete step for this list box; when it
// returns false, the base class takes the method. The step calls ListBox() when it runs, not when
// the lambda is made, so without an owner it deletes nothing.
int CQVSDispListBox::ExecuteUIMethod(CQVSDispMethod* method) {
  const auto del = [this](const wchar_t* id) {
    if (CQVSListBox* list = ListBox()) list->DeleteItem(id);
  };
  if (QvsDispRunUIMethod(this, L"CQVSDispListBox::ExecuteUIMethod", method, del)) return QVS_OK;
  return CQVSDispCtrl::ExecuteUIMethod(method);
}

// Common path of the adding members. The template, part names, command and tooltip pass through
// QvsDispPart, while id, text and image go on unchanged. Without a list box the result is null and
// nothing is logged; a failed insert also gives null but is logged under the caller's name.
IDispatch* CQVSDispListBox::Insert(const wchar_t* method, const wchar_t* templ, bool head, const wchar_t* id,
                                   const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                                   const wchar_t* image, const wchar_t* command, const wchar_t* tooltip) {
  return OnUIThread(L"UIInsertItem", kNoObject, [&]() -> IDispatch* {
    CQVSListBox* list = ListBox();
    if (list == nullptr) return nullptr;
    CQVSDrawElementInst* made =
        list->InsertItem(QvsDispPart(templ), head ? QVLIST_HEAD : QVLIST_TAIL, id, QvsDispPart(textPart),
                         text, QvsDispPart(imagePart), image, QvsDispPart(command), QvsDispPart(tooltip));
    if (made == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__,
                     L"insert item to listbox failed: pszItemId=%s\n", QvsDispText(id));
      return nullptr;
    }
    return QvsElementObjectRef(made);
  });
}

IDispatch* CQVSDispListBox::JSAddItem(const wchar_t* id, const wchar_t* text, const wchar_t* icon,
                                      const wchar_t* templ) {
  return Insert(L"CQVSDispListBox::JSAddItem", templ, false, id, nullptr, text, nullptr, icon, nullptr,
                nullptr);
}

IDispatch* CQVSDispListBox::JSAddItemHead(const wchar_t* id, const wchar_t* text, const wchar_t* icon,
                                          const wchar_t* templ) {
  return Insert(L"CQVSDispListBox::JSAddItemHead", templ, true, id, nullptr, text, nullptr, icon, nullptr,
                nullptr);
}

IDispatch* CQVSDispListBox::JSAddItemHeadEx(const wchar_t* id, const wchar_t* templ, const wchar_t* textPart,
                                            const wchar_t* text, const wchar_t* imagePart,
                                            const wchar_t* image, const wchar_t* command,
                                            const wchar_t* tooltip) {
  // Scripts give the template second, Insert takes it before the position and the id: ("a", "row",
  // "t", "Hello", ...) becomes (method, "row", true, "a", "t", "Hello", ...).
  return Insert(L"CQVSDispListBox::JSAddItemHeadEx", templ, true, id, textPart, text, imagePart, image,
                command, tooltip);
}

LONG CQVSDispListBox::JSDeleteItem(const wchar_t* id) {
  // The delete step is handed over as a callback instead of being run through OnUIThread here. The
  // script gets 0 whatever becomes of the item.
  QvsDispDeleteItem(this, id, [this](const wchar_t* item) {
    if (CQVSListBox* list = ListBox()) list->DeleteItem(item);
  });
  return 0;
}

IDispatch* CQVSDispListBox::JSGetItem(const wchar_t* id) {
  return OnUIThread(L"UIGetItem", kNoObject, [&]() -> IDispatch* {
    // The null method stops ItemById from logging, since this member writes its own line with a
    // different wording.
    CQVSListBoxItem* item = ItemById(nullptr, id);
    if (item == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispListBox::JSGetItem", __LINE__,
                     L"item by id not find:name=%s\n", QvsDispText(id));
      return nullptr;
    }
    return QvsElementObjectRef(item);
  });
}

BSTR CQVSDispListBox::JSGetItemText(const wchar_t* id, const wchar_t* part) {
  const CQVString text = OnUIThread(L"UIGetItemText", CQVString(), [&]() -> CQVString {
    CQVString out;
    // The list box logs an unknown id itself.
    CQVSListBox* list = ListBox();
    // An error code discards out, so the script gets an empty text and not a partly filled one.
    if (list == nullptr || list->GetItemText(id, &out, QvsDispPart(part)) != QVS_OK) return CQVString();
    return out;
  });
  return QvsDispString(text.GetString());
}

LONG CQVSDispListBox::JSSetItemText(const wchar_t* id, const wchar_t* text, const wchar_t* part) {
  return OnUIThread(L"UISetItemText", 0L, [&]() -> LONG {
    CQVSListBoxItem* item = ItemById(nullptr, id);
    if (item == nullptr) {
      // Window handles have only 32 significant bits even in a 64-bit process, so the cast to
      // unsigned loses nothing and suits %08x. Without an owner the line shows an empty name and a
      // zero handle.
      CQVMlog::Write(
          g_pQVMlog, L'E', this, L"CQVSDispListBox::JSSetItemText", __LINE__,
          L"(%s,%08x)item by id=%s not find\n", m_pOwner ? m_pOwner->GetPxyName().GetString() : L"",
          static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_pOwner ? m_pOwner->GetHwnd() : nullptr)),
          QvsDispText(id));
      return QVS_E_NOTFOUND;
    }
    return item->SetText(QvsDispText(text), QvsDispPart(part), 0);
  });
}

BSTR CQVSDispListBox::JSGetItemImage(const wchar_t* id, const wchar_t* part) {
  const CQVString image = OnUIThread(L"UIGetItemImage", CQVString(), [&]() -> CQVString {
    CQVString out;
    // The result of GetImage is not looked at: out starts empty and is returned as GetImage leaves
    // it.
    if (CQVSListBoxItem* item = ItemById(L"CQVSDispListBox::JSGetItemImage", id))
      item->GetImage(&out, QvsDispPart(part));
    return out;
  });
  return QvsDispString(image.GetString());
}

LONG CQVSDispListBox::JSSetItemImage(const wchar_t* id, const wchar_t* image, const wchar_t* part) {
  return OnUIThread(L"UISetItemImage", 0L, [&]() -> LONG {
    CQVSListBoxItem* item = ItemById(L"CQVSDispListBox::JSSetItemImage", id);
    return item != nullptr ? item->SetItemImage(image, QvsDispPart(part)) : QVS_E_NOTFOUND;
  });
}

LONG CQVSDispListBox::JSGetItemData(const wchar_t* id) {
  return OnUIThread(L"UIGetItemData", 0L, [&]() -> LONG {
    CQVSListBoxItem* item = ItemById(L"CQVSDispListBox::JSGetItemData", id);
    // A LONG holds only the low 32 bits of the item's data. A missing item gives 0, just like an
    // item whose data is 0.
    return item != nullptr ? static_cast<LONG>(item->GetData()) : 0;
  });
}

LONG CQVSDispListBox::JSSetItemData(const wchar_t* id, LONG data) {
  return OnUIThread(L"UISetItemData", 0L, [&]() -> LONG {
    CQVSListBoxItem* item = ItemById(L"CQVSDispListBox::JSSetItemData", id);
    if (item == nullptr) return QVS_E_NOTFOUND;
    // Going through ULONG prevents sign extension where DWORD_PTR has 64 bits: -1 is passed as
    // 0x00000000FFFFFFFF, and the getter's cast to LONG brings back -1.
    item->SetData(static_cast<DWORD_PTR>(static_cast<ULONG>(data)));
    return QVS_OK;
  });
}

BSTR CQVSDispListBox::JSGetItemProp(const wchar_t* id, const wchar_t* name, const wchar_t* part) {
  const CQVString value = OnUIThread(L"UIGetItemProp", CQVString(), [&]() -> CQVString {
    CQVString out;
    CQVSListBoxItem* item = ItemById(L"CQVSDispListBox::JSGetItemProp", id);
    // A missing item, a null name and a failed read all give the empty text; of these, only the
    // missing item is logged by this object.
    if (item == nullptr || name == nullptr || item->GetProp(name, &out, QvsDispPart(part)) != QVS_OK)
      return CQVString();
    return out;
  });
  return QvsDispString(value.GetString());
}

LONG CQVSDispListBox::JSSetItemProp(const wchar_t* id, const wchar_t* name, const wchar_t* value,
                                    const wchar_t* part) {
  return OnUIThread(L"UISetItemProp", 0L, [&]() -> LONG {
    CQVSListBoxItem* item = ItemById(L"CQVSDispListBox::JSSetItemProp", id);
    if (item == nullptr) return QVS_E_NOTFOUND;
    return item->SetProp(name, QvsDispText(value), QvsDispPart(part), 0);
  });
}

LONG CQVSDispListBox::JSGetCount() {
  return OnUIThread(L"UIGetCount", 0L, [&]() -> LONG {
    CQVSListBox* list = ListBox();
    // 0 stands both for an empty list box and for an object without one.
    return list != nullptr ? list->GetItemCount() : 0;
  });
}

// The map's entry for count names a setter, so a script's assignment lands here; it is logged and
// the items stay as they are.
void CQVSDispListBox::JSSetCount(LONG count) {
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSDispListBox::JSSetCount", __LINE__,
                 L"count cannot be set: count=%d\n", static_cast<int>(count));
}
