// The tool bars' tab pages set at run time, and the tab area's geometry
// that the tab window and the windowless tab strip share.
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

// Resolves the tab area's edges, cuts the bar's view where that area begins, and assigns tab pages
// to items at run time. The three SetTabWindow overloads take a windowless name, a control id or a
// window handle and all end in WriteTabFields, which shows the page at once if its item is
// selected. An edge whose bit is not set stays 0, so a partly given area can be empty, and
// QvsCutViewAtTabArea then leaves the view alone.
void QvsTabAreaEdges(const CQVSTabInfoData& info, const RECT& view, RECT* area) {
  *area = RECT{};
  if (info.m_ullTabBits & QvsTabProp::m_tabLeft) area->left = info.m_tabLeft.Resolve(view);
  if (info.m_ullTabBits & QvsTabProp::m_tabTop) area->top = info.m_tabTop.Resolve(view);
  if (info.m_ullTabBits & QvsTabProp::m_tabRight) area->right = info.m_tabRight.Resolve(view);
  if (info.m_ullTabBits & QvsTabProp::m_tabBottom) area->bottom = info.m_tabBottom.Resolve(view);
}

// Shortens the view so that it ends where the tab area begins. For a horizontal bar with a view
// from 0 to 300 and an area top of 40, the bottom becomes 40. The comparisons are strict, so an
// area starting exactly at the view's own start cuts nothing and the view never becomes empty this
// way.
void QvsCutViewAtTabArea(BOOL vert, const RECT& area, RECT* view) {
  if (view == nullptr || IsRectEmpty(&area)) return;
  // An area beside the strip (outside the view) cuts nothing.
  if (vert) {
    if (area.left > view->left && area.left < view->right) view->right = area.left;
  } else if (area.top > view->top && area.top < view->bottom) {
    view->bottom = area.top;
  }
}

template <class Base>
int CQVSToolbarCore<Base>::WriteTabFields(QVTREENODE* node, HWND window, const wchar_t* element,
                                          const wchar_t* tabWnd, const wchar_t* wndless) {
  CQVSTBCtrlItem* item = ItemOfNode(node);
  CQVSDrawElementToolbarItem* tmpl = item != nullptr ? item->GetItemTemplate() : nullptr;
  if (tmpl == nullptr) return UnknownTabItemCode();
  // The window and all three texts are written on every call, so switching from one kind of page
  // to another leaves nothing of the earlier one behind.
  item->SetTabWindow(window);
  tmpl->m_strTabElement.Assign(element != nullptr ? element : L"");
  tmpl->m_strTabElementWnd.Assign(tabWnd);
  tmpl->m_strTabElementWndless.Assign(wndless);
  tmpl->m_ullItemBits |= QvsToolbarItemElementProp::m_strTabElement |
                         QvsToolbarItemElementProp::m_strTabElementWnd |
                         QvsToolbarItemElementProp::m_strTabElementWndless;
  // Only the selected item's page is on show; other items get theirs when SelectItem reaches them.
  if (node == m_pSelected) {
    m_bTabAreaRefresh = 1;
    CalcTabArea();
    // The area is calculated first because ShowTabElement takes it, and the item is checked again
    // in case that calculation removed it.
    if (ItemOfNode(node) == item) item->ShowTabElement(TRUE, &m_rcTabArea);
  }
  return QVS_OK;
}

template <class Base>
int CQVSToolbarCore<Base>::SetTabWindow(QVTREENODE* node, const wchar_t* wndless, const wchar_t* element) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabLess::SetTabWindow", __LINE__,
                 L"IN: node=%p,wndless=%s,element=%s\n", static_cast<void*>(node), wndless ? wndless : L"",
                 element ? element : L"");
  // WriteTabFields assigns this text without a null test, so a null name is turned into an empty
  // one here.
  return WriteTabFields(node, nullptr, element, L"", wndless != nullptr ? wndless : L"");
}

template <class Base>
int CQVSToolbarCore<Base>::SetTabWindow(QVTREENODE* node, UINT ctrlId, const wchar_t* element) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabLess::SetTabWindow", __LINE__,
                 L"IN: node=%p,ctrl id=%u,element=%s\n", static_cast<void*>(node), ctrlId,
                 element ? element : L"");
  CQVString id;
  // The control id is kept as decimal text: 1001 becomes "1001".
  id.Format(L"%u", ctrlId);
  return WriteTabFields(node, nullptr, element, id.GetString(), L"");
}

template <class Base>
int CQVSToolbarCore<Base>::SetTabWindow(QVTREENODE* node, HWND hwnd, const wchar_t* element) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabLess::SetTabWindow", __LINE__,
                 L"IN: node=%p,hwnd=%p,element=%s\n", static_cast<void*>(node), static_cast<void*>(hwnd),
                 element ? element : L"");
  return WriteTabFields(node, hwnd, element, L"", L"");
}

QVS_TOOLBAR_CORE_INSTANCES
