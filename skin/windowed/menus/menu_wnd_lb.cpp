// The popup menu's messages: the list-box messages a host addresses the
// items with by index, and the end of the menu (WM_USER+100).
#include <cwchar>

#include "platform/ui/controls/listbox.h"
#include "platform/ui/window.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

// Every handled case ends through this: it stores the message's answer and returns TRUE, which
// tells the caller the message was dealt with.
BOOL Answer(LRESULT* result, LRESULT value) {
  *result = value;
  return TRUE;
}

// An item without a "select" property counts as unselected.
bool Selected(CQVSMenuCtrlItem* item) { return item->GetPropBool(L"select", FALSE) != FALSE; }

}  // namespace

// Items are addressed by their position in the list, which most cases take from wParam; lParam is
// a string, a buffer, item data or a point, depending on the message. Messages without a case go
// to the base class.
BOOL CQVSMenuCtrl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT scratch = 0;
  // A caller may pass no result. Pointing it at a local lets every case, and the base class below,
  // write through it unconditionally.
  if (result == nullptr) result = &scratch;
  // The cast turns a WPARAM of -1 back into a negative index, which several cases test for.
  const int index = static_cast<int>(wParam);
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  switch (message) {
    case LB_ADDSTRING: {
      CQVSMenuCtrlItem* item = InsertItem(0, nullptr, QVLIST_TAIL, text, nullptr, text, nullptr, nullptr, nullptr,
                                          nullptr);
      return Answer(result, item != nullptr ? GetItemIndex(item) : LB_ERR);
    }
    case LB_INSERTSTRING: {
      // Index 0 inserts at the head and an index inside the list inserts after its predecessor:
      // with 5 items, index 2 goes after item 1 and becomes item 2. A negative index, or one at or
      // past the count, appends.
      CQVListNode* after = QVLIST_TAIL;
      if (index == 0)
        after = QVLIST_HEAD;
      else if (index > 0 && index < GetItemCount())
        after = GetItemAt(index - 1);
      CQVSMenuCtrlItem* item = InsertItem(0, nullptr, after, text, nullptr, text, nullptr, nullptr, nullptr, nullptr);
      return Answer(result, item != nullptr ? GetItemIndex(item) : LB_ERR);
    }
    case LB_DELETESTRING: {
      CQVSMenuCtrlItem* item = GetItemAt(index);
      if (item == nullptr) return Answer(result, LB_ERR);
      RemoveItem(item, TRUE);
      return Answer(result, GetItemCount());
    }
    case LB_SELITEMRANGEEX:
    case LB_SELITEMRANGE:
    case LB_GETITEMRECT: return Answer(result, 0);
    case LB_RESETCONTENT: DeleteAllItems(); return Answer(result, 1);
    case LB_SETCURSEL:
      // Only the upper bound is an error; a negative index clears the hot item and answers 0.
      if (index >= GetItemCount()) return Answer(result, LB_ERR);
      SetHotItem(index >= 0 ? GetItemAt(index) : nullptr, FALSE, TRUE);
      return Answer(result, 0);
    case LB_GETSEL:
      // An index equal to the count passes this check and answers 0 on the next line, before
      // GetItemAt is asked for an item that does not exist. With 3 items, index 3 gives 0 and
      // index 4 gives LB_ERR.
      if (index < 0 || index > GetItemCount()) return Answer(result, LB_ERR);
      if (index == GetItemCount()) return Answer(result, 0);
      return Answer(result, Selected(GetItemAt(index)) ? 0x100 : 0);
    case LB_GETCURSEL: return Answer(result, GetItemIndex(m_pHotItem));
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
      CQVSMenuCtrlItem* item = GetItemAt(index);
      if (item == nullptr) return Answer(result, LB_ERR);
      const CQVString itemText = item->GetItemText();
      const int length = static_cast<int>(wcslen(itemText.GetString()));
      if (message == LB_GETTEXT) {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        if (buffer == nullptr) return Answer(result, LB_ERR);
        // The copy includes the terminator, so the caller's buffer must hold length + 1
        // characters; the message carries no buffer size. The returned length leaves the
        // terminator out.
        wmemcpy(buffer, itemText.GetString(), length + 1);
      }
      return Answer(result, length);
    }
    case LB_GETCOUNT: return Answer(result, GetItemCount());
    case LB_SELECTSTRING: {
      const int found = FindString(index, text);
      // The hot item changes only on a match; a failed search leaves it alone and its negative
      // result is passed on.
      if (found >= 0) SetHotItem(GetItemAt(found), FALSE, TRUE);
      return Answer(result, found);
    }
    case LB_GETTOPINDEX: return Answer(result, GetItemIndex(m_pFirstVisible));
    case LB_FINDSTRING: return Answer(result, FindString(index, text));
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS: {
      // For LB_GETSELITEMS wParam is the capacity of the caller's array; for LB_GETSELCOUNT out
      // stays null and wParam is ignored. With items 1, 3 and 4 selected and a capacity of 2, the
      // array gets 1 and 3 and the answer is 2, while the count message answers 3.
      auto* out = message == LB_GETSELITEMS ? reinterpret_cast<int*>(lParam) : nullptr;
      if (message == LB_GETSELITEMS && out == nullptr) return Answer(result, LB_ERR);
      int found = 0, position = 0;
      for (CQVListNode* node = m_items.GetHead(); node != nullptr; node = node->GetNext(), ++position) {
        if (!Selected(CQVSMenuCtrlItem::FromNode(node))) continue;
        if (out != nullptr) {
          // Tested before the write, so a capacity of zero or less stores nothing.
          if (found >= index) break;
          out[found] = position;
        }
        ++found;
      }
      return Answer(result, found);
    }
    case LB_GETITEMDATA:
    case LB_SETITEMDATA: {
      CQVSMenuCtrlItem* item = GetItemAt(index);
      if (item == nullptr) return Answer(result, LB_ERR);
      if (message == LB_GETITEMDATA) return Answer(result, item->GetItemData());
      item->SetItemData(lParam);
      return Answer(result, 0);
    }
    case LB_FINDSTRINGEXACT: {
      const int count = GetItemCount();
      if (text == nullptr || count == 0) return Answer(result, LB_ERR);
      // The search begins at the given item itself and wraps round, so each item is compared once:
      // with 5 items and index 3 the order is 3, 4, 0, 1, 2. An index out of range starts at 0.
      const int start = index >= 0 && index < count ? index : 0;
      for (int step = 0; step < count; ++step) {
        const int at = (start + step) % count;
        if (wcscasecmp(GetItemAt(at)->GetItemText().GetString(), text) == 0) return Answer(result, at);
      }
      return Answer(result, LB_ERR);
    }
    case LB_ITEMFROMPOINT: {
      // The words are sign-extended, so a point left of or above the client area stays negative:
      // 0xFFFF becomes -1, not 65535.
      int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
      ClientToSkin(&x, &y);
      CQVSMenuCtrlItem* item = HitTest(POINT{x, y}, nullptr);
      return Answer(result, item != nullptr ? MAKELONG(0, GetItemIndex(item)) : static_cast<LRESULT>(0xFFFF0001u));
    }
    case QVS_MENU_DESTROYSELF:
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::ProcessMessage", __LINE__, L"destroy self\n");
      *result = 1;
      DestroySelf();  // nothing of the menu is touched after it
      return TRUE;
    default: return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
  }
}
