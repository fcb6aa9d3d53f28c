// The list-box messages (LB_*) the item-list windows answer, each with its
// own insertion, deletion and item height; the others go to the base, keys
// through its key routing.
#include <cwchar>

#include "skin/toolkit/qv_string.h"
#include "skin/windowed/lists/item_list_wnd.h"

namespace {

// The answer of LB_ITEMFROMPOINT over no item.
constexpr LRESULT kNoItemAtPoint = 0xFFFF0001;

// An item is "selected" for LB_GETSEL and its kin when its element is.
bool ElementSelected(CQVSListItemLink* item) {
  // The flag is read from the live element, so LB_GETSEL, LB_GETSELCOUNT and LB_GETSELITEMS report
  // what the element shows, whichever call selected it. The item must not be null: callers check
  // the lookup first.
  return (item->Instance()->GetStateFlags() & QVS_INST_SELECTED) != 0;
}

}  // namespace

// The list messages are tried first, and one that is handled stops here, even when its answer is
// LB_ERR. The base sees a message only when OnListMessage returns FALSE, in which case *result has
// not been written.
BOOL CQVSItemListCtrl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (OnListMessage(message, wParam, lParam, result)) return TRUE;
  return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
}

// Turns a position into the "insert after" handle that InsertItem takes: 0 becomes QVLIST_HEAD, 3
// becomes the item now at 2, and a negative index keeps QVLIST_TAIL.
LRESULT CQVSItemListCtrl::InsertString(int index, const wchar_t* text) {
  QVSLISTITEM after = QVLIST_TAIL;
  if (index == 0) {
    after = QVLIST_HEAD;
  } else if (index > 0) {
    // An index equal to the item count still works, since its predecessor is the last item. One
    // further on finds no predecessor and fails before anything is inserted.
    after = m_list.ItemAt(index - 1);
    if (after == nullptr) return LB_ERR;
  }
  // The text is passed twice, as the new item's id and as its text, so the item can also be looked
  // up by id under its own text.
  if (InsertItem(nullptr, after, text, nullptr, text, nullptr, nullptr, nullptr, nullptr) == nullptr)
    return LB_ERR;
  return index;
}

LRESULT CQVSItemListCtrl::GetTextAt(WPARAM index, wchar_t* buffer, bool lengthOnly) {
  CQVSListItemLink* item = m_list.ItemAt(static_cast<int>(index));
  if (item == nullptr) return LB_ERR;
  CQVString text;
  CQVSItemListCore::TextOf(item, &text);
  // The length is in characters and leaves out the closing zero, so a buffer for LB_GETTEXT needs
  // room for one more than LB_GETTEXTLEN answers.
  const int length = text.GetLength();
  // LB_GETTEXT takes no size: the buffer must hold the text and its zero.
  if (!lengthOnly && buffer != nullptr) wmemcpy(buffer, text.GetString(), static_cast<size_t>(length) + 1);
  return length;
}

BOOL CQVSItemListCtrl::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // wParam is not an item index for every message: LB_SETSEL has its index in lParam, the find
  // messages pass this value on to the search, and LB_GETSELITEMS uses it as the capacity of the
  // host's array.
  const int index = static_cast<int>(wParam);
  LRESULT answer = 0;
  switch (message) {
    case LB_ADDSTRING: {
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      CQVSDrawElementInst* made =
          InsertItem(nullptr, QVLIST_TAIL, text, nullptr, text, nullptr, nullptr, nullptr, nullptr);
      // InsertItem returns the element, while the list is searched by link. An item is both, so
      // the dynamic_cast crosses from one base to the other.
      answer = made != nullptr ? m_list.IndexOf(dynamic_cast<CQVSListItemLink*>(made)) : LB_ERR;
      break;
    }
    case LB_INSERTSTRING: answer = InsertString(index, reinterpret_cast<const wchar_t*>(lParam)); break;
    case LB_DELETESTRING: {
      CQVSListItemLink* item = m_list.ItemAt(index);
      if (item == nullptr) {
        answer = LB_ERR;
        break;
      }
      DeleteListedItem(item, TRUE);
      // Counted after the deletion, so the answer is the number of items left: deleting one of
      // three answers 2.
      answer = m_list.Count();
      break;
    }
    case LB_SELITEMRANGEEX:
    case LB_SELITEMRANGE:
    case LB_ADDFILE:
    case LB_GETITEMRECT: answer = 0; break;
    case LB_RESETCONTENT:
      DeleteAllItems();
      answer = 1;
      break;
    case LB_SETSEL: {
      CQVSListItemLink* item = m_list.ItemAt(static_cast<int>(lParam));
      if (item == nullptr) {
        answer = LB_ERR;
        break;
      }
      // Here wParam is the new state, with any nonzero value selecting. The property is written on
      // the item's element directly, where LB_SETCURSEL goes through SelectItem.
      item->Instance()->SetProp(L"select", wParam != 0 ? L"true" : L"false", nullptr, 0);
      QueueUpdate(&item->Instance()->GetArea(), TRUE, FALSE);
      answer = 0;
      break;
    }
    case LB_SETCURSEL:
      // With three items, 3 is refused, 2 selects the last, and -1 passes this test and clears the
      // selection by handing SelectItem a null item with QVS_LVA_DELETE.
      if (index >= m_list.Count()) {
        answer = LB_ERR;
      } else {
        SelectItem(index < 0 ? nullptr : m_list.ItemAt(index), index < 0 ? QVS_LVA_DELETE : QVS_LVA_PROGRAM,
                   FALSE);
        answer = 0;
      }
      break;
    case LB_GETSEL: {
      CQVSListItemLink* item = m_list.ItemAt(index);
      // A selected item answers 256 rather than 1, so a host can't compare with TRUE. LB_ERR is
      // nonzero too and has to be told apart.
      answer = item == nullptr ? LB_ERR : ElementSelected(item) ? 256 : 0;
      break;
    }
    // Answered from the list's own m_pSelected pointer, not from the element flags that LB_GETSEL
    // reads.
    case LB_GETCURSEL: answer = m_list.IndexOf(m_list.m_pSelected); break;
    case LB_GETTEXT: answer = GetTextAt(wParam, reinterpret_cast<wchar_t*>(lParam), false); break;
    case LB_GETTEXTLEN: answer = GetTextAt(wParam, nullptr, true); break;
    case LB_GETCOUNT: answer = m_list.Count(); break;
    case LB_SELECTSTRING: {
      const int found = FindString(reinterpret_cast<const wchar_t*>(lParam), index);
      // Without a match the selection stays as it was and the negative result goes back to the
      // host.
      if (found >= 0) SelectItem(m_list.ItemAt(found), QVS_LVA_PROGRAM, FALSE);
      answer = found;
      break;
    }
    case LB_GETTOPINDEX: answer = m_list.IndexOf(m_list.m_pFirstVisible); break;
    case LB_FINDSTRING: answer = FindString(reinterpret_cast<const wchar_t*>(lParam), index); break;
    case LB_FINDSTRINGEXACT: answer = FindStringExact(reinterpret_cast<const wchar_t*>(lParam), index); break;
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS: {
      // One loop serves both messages: without an array it only counts, and the capacity limit
      // does not apply.
      auto* out = message == LB_GETSELITEMS ? reinterpret_cast<int*>(lParam) : nullptr;
      int count = 0;
      for (CQVSListItemLink* item = m_list.Head(); item != nullptr; item = CQVSItemListCore::Next(item)) {
        if (!ElementSelected(item)) continue;
        if (out != nullptr) {
          // Tested before the write so the array is never overrun. With items 1, 4 and 6 selected
          // and a capacity of 2, the loop stores 1 and 4, stops at 6 and answers 2, while
          // LB_GETSELCOUNT answers 3.
          if (count >= index) break;
          out[count] = m_list.IndexOf(item);
        }
        ++count;
      }
      answer = count;
      break;
    }
    case LB_GETITEMDATA: {
      CQVSListItemLink* item = m_list.ItemAt(index);
      answer = item == nullptr ? LB_ERR : static_cast<LRESULT>(item->GetData());
      break;
    }
    case LB_SETITEMDATA: {
      CQVSListItemLink* item = m_list.ItemAt(index);
      if (item != nullptr) item->SetData(static_cast<DWORD_PTR>(lParam));
      answer = item == nullptr ? LB_ERR : 0;
      break;
    }
    case LB_SETITEMHEIGHT:
      // Read before the new height is put, so the host gets the previous one. wParam is not used:
      // the height is set for the control, not for one item.
      answer = ItemHeight();
      PutItemHeight(static_cast<int>(lParam));
      break;
    case LB_GETITEMHEIGHT: {
      CQVSListItemLink* item = m_list.ItemAt(index);
      answer = item == nullptr ? LB_ERR : GetItemHeightAt(index);
      break;
    }
    case LB_ITEMFROMPOINT: {
      // The casts to short keep the sign: an x of -5 arrives as 0xFFFB and would otherwise read as
      // 65531.
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToSkin(&point.x, &point.y);
      CQVSListItemLink* item = ItemFromPoint(point);
      answer = item != nullptr ? static_cast<LRESULT>(m_list.IndexOf(item)) << 16 : kNoItemAtPoint;
      break;
    }
    default: return FALSE;
  }
  // A caller may pass no result pointer; the message has been carried out by then all the same.
  if (result != nullptr) *result = answer;
  return TRUE;
}
