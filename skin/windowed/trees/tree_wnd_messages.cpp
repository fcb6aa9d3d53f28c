// The tree-view messages the tree window answers; keys go to the base's key
// routing and everything else to the base.
#include <algorithm>
#include <cwchar>

#include "skin/ctrlskins/tree_skin.h"
#include "skin/model/skin_values.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

namespace {

// Sets a size of the tree skin as "API" would: raw and scaled.
void SetSize(CQVSSizeValue* size, int value, int (*scale)(int)) {
  // Raw and scaled values change together, so code reading either one sees the same size. The
  // scale function is a parameter because the indent is horizontal and the item height vertical.
  size->m_value = value;
  size->m_scaled = scale(value);
}

}  // namespace

BOOL CQVSTreeCtrl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT scratch = 0;
  if (result == nullptr) result = &scratch;
  auto* info = dynamic_cast<CQVSTreeInfoData*>(GetSkinCtrl());
  switch (message) {
    case TVM_INSERTITEMW: {
      const auto* insert = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
      if (insert == nullptr) {
        *result = 0;
        return TRUE;
      }
      // The text doubles as the new item's id, since the message carries none. Without TVIF_TEXT
      // the id is empty and the null text leaves the item's own text untouched.
      const wchar_t* text = (insert->item.mask & TVIF_TEXT) ? insert->item.pszText : nullptr;
      *result = reinterpret_cast<LRESULT>(m_tree.HandleOf(InsertItem(text != nullptr ? text : L"", nullptr,
                                                     m_tree.NodeOf(insert->hParent), m_tree.NodeOf(insert->hInsertAfter),
                                                     nullptr, text, nullptr, nullptr)));
      return TRUE;
    }
    case TVM_DELETEITEM: *result = DeleteItem(m_tree.NodeOf(reinterpret_cast<HTREEITEM>(lParam)), TRUE); return TRUE;
    case TVM_EXPAND:
      Expand(m_tree.NodeOf(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam));
      *result = 1;
      return TRUE;
    case TVM_GETCOUNT: *result = GetItemCount(); return TRUE;
    case TVM_GETINDENT: *result = Indent(); return TRUE;
    case TVM_SETINDENT:
      if (info != nullptr) {
        SetSize(&info->m_indent, static_cast<int>(wParam), QvsScaleX);
        // The indent applies at every level, so the request names no start node; LayoutNode then
        // rewrites the left edge of visible content that differs.
        RequestTreeRelayout(nullptr, QVS_TRL_HEIGHT);
      }
      *result = 0;
      return TRUE;
    case TVM_GETITEMHEIGHT: *result = ItemHeight(); return TRUE;
    // The height is read before the change, so the host gets the previous one back.
    case TVM_SETITEMHEIGHT: {
      *result = ItemHeight();
      if (info != nullptr) {
        // Only the low word counts, read as signed: a wParam of 0x00010014 gives 20.
        SetSize(&info->m_itemHeight, static_cast<short>(LOWORD(wParam)), QvsScaleY);
        OnPxyInstPropChanged(L"itemheight");
      }
      return TRUE;
    }
    case TVM_GETITEMW: {
      auto* tvi = reinterpret_cast<TVITEMW*>(lParam);
      CQVSTreeCtrlItem* item = tvi != nullptr ? ItemOf(m_tree.NodeOf(tvi->hItem)) : nullptr;
      *result = 0;
      if (item == nullptr) return TRUE;
      if (tvi->mask & TVIF_STATE) {
        tvi->state = item->GetState();
        tvi->stateMask = 0;
      }
      if (tvi->mask & TVIF_TEXT) {
        // Without a usable buffer the answer stays 0 and the fields below are not filled, though
        // the state may already be written.
        if (tvi->pszText == nullptr || tvi->cchTextMax <= 0) return TRUE;
        CQVString text;
        item->GetProp(L"text", &text);
        // One place is kept for the terminator: 15 characters into a buffer of 10 copy 9 and end
        // at index 9. A buffer of 1 gets just the terminator.
        const int copied = std::min(text.GetLength(), tvi->cchTextMax - 1);
        wmemcpy(tvi->pszText, text.GetString(), static_cast<size_t>(copied));
        tvi->pszText[copied] = L'\0';
      }
      if (tvi->mask & TVIF_IMAGE) tvi->iImage = 0;
      if (tvi->mask & TVIF_SELECTEDIMAGE) tvi->iSelectedImage = 0;
      // The node can be used directly because ItemOf has already found an item for it. The host
      // gets the full child count, not merely 0 or 1.
      if (tvi->mask & TVIF_CHILDREN) tvi->cChildren = m_tree.NodeOf(tvi->hItem)->childCount;
      if (tvi->mask & TVIF_PARAM) tvi->lParam = item->GetData();
      *result = 1;
      return TRUE;
    }
    case TVM_SETITEMW: {
      const auto* tvi = reinterpret_cast<const TVITEMW*>(lParam);
      CQVSTreeCtrlItem* item = tvi != nullptr ? ItemOf(m_tree.NodeOf(tvi->hItem)) : nullptr;
      *result = 0;
      if (item == nullptr) return TRUE;
      // A null text is skipped without failing the message, which still answers 1.
      if ((tvi->mask & TVIF_TEXT) && tvi->pszText != nullptr) item->SetText(tvi->pszText, nullptr, 0);
      if (tvi->mask & TVIF_PARAM) item->SetData(tvi->lParam);
      *result = 1;
      return TRUE;
    }
    default: return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
  }
}
