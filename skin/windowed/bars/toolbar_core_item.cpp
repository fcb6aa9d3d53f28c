// The tool-bar item: its state and drawing state, its image, its close
// element, its popup command and its tab content.
#include "skin/windowed/bars/toolbar_core_item.h"

#include <cwchar>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/qv_window_helpers.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"
#include "skin/windowed/bars/toolbar_core.h"

namespace {

// A template property counts as set when its text is not empty.
bool Named(const CQVString& text) { return !text.IsEmpty(); }

}  // namespace

// Takes the text and image part names from the template. If the definition is not a tool-bar item
// element, those names keep their base values and the close flag is cleared.
CQVSTBCtrlItem::CQVSTBCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                               CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin,
                               CQVSToolbarOwner* bar)
    : CQVSCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin), m_pBar(bar) {
  if (CQVSDrawElementToolbarItem* tmpl = GetItemTemplate()) {
    m_strTextElement = tmpl->m_strTextElement;
    m_strImageElement = tmpl->m_strIconElement;
  }
  UpdateCloseFlag();
}

// A node still set here makes the bar remove it, so code that has already taken the item out of
// the tree must clear the node through SetNode first.
CQVSTBCtrlItem::~CQVSTBCtrlItem() {
  if (m_pNode != nullptr && m_pBar != nullptr) m_pBar->DeleteItemInst(m_pNode, FALSE);
}

// Yields null for a missing definition or one of another type, which is why callers test the
// result.
CQVSDrawElementToolbarItem* CQVSTBCtrlItem::GetItemTemplate() const {
  return dynamic_cast<CQVSDrawElementToolbarItem*>(m_pDef);
}

void CQVSTBCtrlItem::UpdateCloseFlag() {
  CQVSDrawElementToolbarItem* tmpl = GetItemTemplate();
  if (tmpl != nullptr && Named(tmpl->m_strCloseElement))
    m_dwSizeFlags |= QVS_TBSF_CLOSE;
  else
    m_dwSizeFlags &= ~QVS_TBSF_CLOSE;
}

// Refreshes what the item derives from the changed property, then passes the change on to the base
// class. A null name is treated as empty and matches none of the special cases.
void CQVSTBCtrlItem::ApplyChange(const QVSINSTCHANGE& change) {
  const wchar_t* name = change.name != nullptr ? change.name : L"";
  if (wcscasecmp(name, L"closeelement") == 0) {
    // The cached instance belongs to the former element name; dropping it makes
    // GetCloseElementInstance search again.
    m_pCloseInst = nullptr;
    UpdateCloseFlag();
  } else if ((wcscasecmp(name, L"tabelement") == 0 || wcscasecmp(name, L"tabelementwnd") == 0 ||
              wcscasecmp(name, L"tabelementwndless") == 0) &&
             (m_dwSizeFlags & QVS_TBSF_TABSHOWN) && m_pBar != nullptr) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTBCtrlItem::OnPropChanged", __LINE__,
                   L"re-show tab element:id=%s\n", GetName());
    // Reached only while the tab content is marked as shown, so changing these properties on a
    // hidden tab does not make it appear.
    ShowTabElement(TRUE, &m_pBar->GetTabArea());
  }
  CQVSCtrlItem::ApplyChange(change);
}

int CQVSTBCtrlItem::GetImage(CQVString* out, const wchar_t* element) {
  if (out == nullptr) return QVS_E_NULLARG;
  if (element != nullptr && *element != L'\0') return CQVSCtrlItem::GetImage(out, element);
  CQVSDrawElementToolbarItem* tmpl = GetItemTemplate();
  // This tests the drawing state kept by SetMouseState, not m_nState, so after SetState the icon
  // changes only once the mouse state has been passed again.
  if ((m_dwDrawState & QVS_MS_SELECTED) && tmpl != nullptr && Named(tmpl->m_strSelectIcon)) {
    *out = tmpl->m_strSelectIcon;
    return QVS_OK;
  }
  *out = m_strImage;
  return QVS_OK;
}

// Replaces the caller's selected and expanded bits with the item's own, so exactly one of expanded
// and collapsed is set. A caller passing the expanded bit for an item that is not expanded has it
// turned into collapsed.
BOOL CQVSTBCtrlItem::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                   const RECT* within) {
  mouseState &= ~(QVS_MS_SELECTED | QVS_MS_EXPANDED | QVS_MS_COLLAPSED);
  if (m_nState & TVIS_SELECTED) mouseState |= QVS_MS_SELECTED;
  mouseState |= (m_nState & TVIS_EXPANDED) ? QVS_MS_EXPANDED : QVS_MS_COLLAPSED;
  // Stored before the base call, so a GetImage during that call already sees the new state.
  m_dwDrawState = mouseState;
  return CQVSCtrlItem::SetMouseState(proxy, mouseState, x, y, update, within);
}

CQVSDrawElementInst* CQVSTBCtrlItem::GetCloseElementInstance() {
  if (m_pCloseInst != nullptr) return m_pCloseInst;
  CQVSDrawElementToolbarItem* tmpl = GetItemTemplate();
  if (tmpl == nullptr || !Named(tmpl->m_strCloseElement)) return nullptr;
  // A search that finds nothing leaves the cache null, so the next call tries again.
  m_pCloseInst = FindChild(tmpl->m_strCloseElement.GetString());
  return m_pCloseInst;
}

HWND CQVSTBCtrlItem::GetTabWindow() {
  // A window may be destroyed while its handle is cached; such a handle is dropped and the window
  // is looked up again.
  if (m_hTabWnd != nullptr && IsWindow(m_hTabWnd)) return m_hTabWnd;
  m_hTabWnd = nullptr;
  CQVSDrawElementToolbarItem* tmpl = GetItemTemplate();
  if (tmpl == nullptr || !Named(tmpl->m_strTabElementWnd) || m_pBar == nullptr) return nullptr;
  // Some bars accept a tab window only when the template also names a tab element.
  if (m_pBar->TabWindowNeedsElement() && !Named(tmpl->m_strTabElement)) return nullptr;
  HWND parent = m_pBar->GetTabHostWnd();
  if (parent == nullptr) return nullptr;
  const wchar_t* text = tmpl->m_strTabElementWnd.GetString();
  // The same text serves as window text and as control id: "1001" passes id 1001, while text
  // without leading digits passes 0.
  m_hTabWnd = QvFindChildWindow(parent, text, static_cast<int>(wcstol(text, nullptr, 10)));
  return m_hTabWnd;
}

// Writes the command both to the template's "popcmd" and to the arrow part's "command", keeping
// the two equal. Null is stored as empty text.
void CQVSTBCtrlItem::SetPopupCommand(const wchar_t* command) {
  const wchar_t* text = command != nullptr ? command : L"";
  if (CQVSDrawElementToolbarItem* tmpl = GetItemTemplate())
    tmpl->PutPropText(L"popcmd", text, L"API", nullptr);
  SetProp(L"command", text, m_strArrowPart.GetString(), 0);
}

// Tries the targets in order: the tab window, then the tab element inside a named windowless
// control, then the tab element in the host window's own skin. The first one configured is final;
// if its lookup fails, the call logs and returns without trying the next.
void CQVSTBCtrlItem::ShowTabElement(BOOL show, const RECT* area) {
  CQVSDrawElementToolbarItem* tmpl = GetItemTemplate();
  if (tmpl == nullptr || m_pBar == nullptr) return;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                 L"id=%s,show=%d,tabelement=%s,tabelementwnd=%s,tabelementwndless=%s\n", GetName(), show,
                 tmpl->m_strTabElement.GetString(), tmpl->m_strTabElementWnd.GetString(),
                 tmpl->m_strTabElementWndless.GetString());
  // Recorded before any target is looked up, so a show that fails below still counts as shown, and
  // a later change of a tab property runs it again through ApplyChange.
  if (show)
    m_dwSizeFlags |= QVS_TBSF_TABSHOWN;
  else
    m_dwSizeFlags &= ~QVS_TBSF_TABSHOWN;

  HWND parent = m_pBar->GetTabHostWnd();
  if (HWND tab = GetTabWindow()) {
    // A skinned window shows the element itself.
    if (g_qvsWndMang.FindWndPanel(tab) != nullptr && Named(tmpl->m_strTabElement)) return;
    if (!show) {
      ShowWindow(tab, SW_HIDE);
    } else if (area != nullptr && !IsRectEmpty(area)) {
      // The area is the bar's; the tab window is placed in its own parent.
      POINT corners[2] = {{area->left, area->top}, {area->right, area->bottom}};
      // Both corners go through screen coordinates. If (10,30) in the bar's window is (110,230) on
      // screen and the tab parent's client origin is (105,225), the corner becomes (5,5); width
      // and height are then the differences of the converted corners.
      for (POINT& corner : corners) {
        m_pBar->GetOwnerPxy()->WindowToScreen(&corner);
        if (HWND tabParent = ::GetParent(tab)) ScreenToClient(tabParent, &corner);
      }
      SetWindowPos(tab, nullptr, corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                   corners[1].y - corners[0].y, SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER);
    } else {
      // Without a usable area the window is shown where it is, with its position and size kept.
      SetWindowPos(tab, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }
    return;
  }
  if (!Named(tmpl->m_strTabElement)) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                   L"tabelement is not set:id=%s\n", GetName());
    return;
  }
  // A missing host window ends in the same error path as a missing panel, so the parent is not
  // null further down.
  CQVSWndPanel* panel = parent != nullptr ? g_qvsWndMang.FindWndPanel(parent) : nullptr;
  if (panel == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                   L"cannot find tooless parent window panel:id=%s\n", GetName());
    return;
  }
  // The visible property is set as text, so the flag is turned into a word once for both calls
  // below.
  const wchar_t* visible = show ? L"true" : L"false";
  if (Named(tmpl->m_strTabElementWndless)) {
    CQVSWndless* wndless = panel->FindWndlessByName(tmpl->m_strTabElementWndless.GetString(), TRUE);
    CQVSCtrlInst* skin = wndless != nullptr ? wndless->GetInstance() : nullptr;
    // Covers both a control that was not found and one that has no skin instance yet.
    if (skin == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                     L"cannot find wndless' tabelement :id=%s,element=%s,wndless=%s\n", GetName(),
                     tmpl->m_strTabElement.GetString(), tmpl->m_strTabElementWndless.GetString());
      return;
    }
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                   L"set tabelement visible:id=%s,wndless=%s,element=%s,visible=%d\n", GetName(),
                   tmpl->m_strTabElementWndless.GetString(), tmpl->m_strTabElement.GetString(), show);
    skin->SetInstProp(tmpl->m_strTabElement.GetString(), nullptr, L"visible", visible);
    return;
  }
  // With no windowless control named, the element is looked for in the skin of the host window
  // itself.
  CQVSCtrlInst* skin = g_qvsWndMang.FindSkinInst(parent);
  if (skin == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                   L"pwd not initialized:id=%s,tabelement=%s,pwd=%p\n", GetName(),
                   tmpl->m_strTabElement.GetString(), static_cast<void*>(skin));
    return;
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTBCtrlItem::ShowTabElement", __LINE__,
                 L"set tabelement visible:id=%s,element=%s,visible=%d\n", GetName(),
                 tmpl->m_strTabElement.GetString(), show);
  skin->SetInstProp(tmpl->m_strTabElement.GetString(), nullptr, L"visible", visible);
}
