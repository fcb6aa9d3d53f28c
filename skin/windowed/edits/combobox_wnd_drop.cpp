// The combo box's drop-down: opening and closing it, placing it below the
// box, and the codes the edit part and the list send the combo box.
#include <algorithm>

#include "platform/ui/metrics.h"
#include "skin/ctrlskins/combobox_skin.h"
#include "skin/toolkit/qv_string.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/edits/combobox_wnd_edit.h"
#include "skin/windowed/edits/combobox_wnd_list.h"

namespace {

// The gap between the box and its drop-down.
constexpr int kDropGap = 3;
// The longest window text the drop-down looks for when it opens.
constexpr int kMaxText = 260;

struct CodeName {
  UINT code;
  const wchar_t* format;
};

constexpr CodeName kListCodes[] = {
    {LBN_SELCHANGE, L"nCode=LBN_SELCHANGE,idCtrl=%u,hwndFrom=%p\n"},
    {LBN_DBLCLK, L"nCode=LBN_DBLCLK,idCtrl=%u,hwndFrom=%p\n"},
    {LBN_SELCANCEL, L"nCode=LBN_SELCANCEL,idCtrl=%u,hwndFrom=%p\n"},
    {LBN_KILLFOCUS, L"nCode=LBN_KILLFOCUS,idCtrl=%u,hwndFrom=%p\n"},
    {QVS_CBLN_SELENDOK, L"nCode=LBN_SELENDOK,idCtrl=%u,hwndFrom=%p\n"},
    {QVS_CBLN_ITEMCLICK, L"nCode=LBN_ITEMCLICK,idCtrl=%u,hwndFrom=%p\n"},
    {QVS_CBLN_SCROLLBARCHANGED, L"nCode=LBN_DROPLISTSCROLLBARCHANGED,idCtrl=%u,hwndFrom=%p\n"},
};

}  // namespace

BOOL CQVSComboBox::IsDropped() {
  return m_pList != nullptr && m_pList->GetHwnd() != nullptr && IsWindowVisible(m_pList->GetHwnd());
}

void CQVSComboBox::ShowDropList(BOOL show) {
  HWND list = m_pList != nullptr ? m_pList->GetHwnd() : nullptr;
  if (list == nullptr || !IsWindow(list) || !IsWindowVisible(list) == !show) return;
  if (show) {
    wchar_t text[kMaxText + 1] = L"";
    GetWindowTextW(m_hWnd, text, kMaxText + 1);
    // An empty box chooses nothing (every text contains the empty one).
    if (text[0] != L'\0') m_pList->SelectString(text, 0);
    ShowWindow(list, SW_SHOWNOACTIVATE);
    m_pList->SetPanelFocus();
    PositionDropList();
  } else {
    ShowWindow(list, SW_HIDE);
    if (m_pEdit != nullptr)
      m_pEdit->SetPanelFocus();
    else
      SetPanelFocus();
  }
  Redraw();
}

void CQVSComboBox::PositionDropList() {
  if (!IsDropped()) return;
  RECT box{};
  GetWindowRect(m_hWnd, &box);
  CQVSComboboxInfoData* info = ComboInfo();
  CQVSCtrl* skin = m_pList->GetSkinCtrl();
  QVSMARGINS frame{};
  if (skin != nullptr) {
    frame.left = std::max(skin->m_ncLeft.m_scaled, skin->m_borderLeft.m_scaled);
    frame.right = std::max(skin->m_ncRight.m_scaled, m_pList->GetVScrollWidth() + skin->m_borderRight.m_scaled);
    frame.top = std::max(skin->m_ncTop.m_scaled, skin->m_borderTop.m_scaled);
    frame.bottom = std::max(skin->m_ncBottom.m_scaled, m_pList->GetHScrollHeight() + skin->m_borderBottom.m_scaled);
  }
  const SIZE content = m_pList->LayoutSize();
  const int top = box.bottom + kDropGap;
  int height = info != nullptr && info->m_listHeight.m_scaled >= 1 ? info->m_listHeight.m_scaled
                                                                    : content.cy + frame.top + frame.bottom;
  // The list's bottom stays on the screen.
  height = std::max(0, std::min(height, GetSystemMetrics(SM_CYFULLSCREEN) - top));
  int width = box.right - box.left;
  if (info != nullptr && info->m_listWidth.m_scaled >= 1)
    width = info->m_listWidth.m_scaled;
  else if (info != nullptr && info->m_bAutoListWidth)
    // The content of a list not yet laid out at a width is next to nothing:
    // the drop-down widens for wide content but is never narrower than the box.
    width = std::max(width, static_cast<int>(content.cx) + frame.left + frame.right);
  SetWindowPos(m_pList->GetHwnd(), HWND_TOPMOST, box.left, top, width, height, SWP_NOACTIVATE);
}

// --- the codes of the parts ---

int CQVSComboBox::OnPxyCommand(UINT id, UINT code, HWND control) {
  if (m_pEdit != nullptr && id == QVS_COMBO_EDIT_ID && control == m_pEdit->GetHwnd()) return OnEditCode(code);
  if (m_pList != nullptr && control != nullptr && control == m_pList->GetHwnd()) return OnListCode(code, id, control);
  return CQVSCtrlBase::OnPxyCommand(id, code, control);
}

int CQVSComboBox::OnEditCode(UINT code) {
  switch (code) {
    case QVS_CBEN_UP:
    case QVS_CBEN_DOWN: ShowDropList(TRUE); return 1;
    case QVS_CBEN_SETFOCUS:
    case QVS_CBEN_KILLFOCUS:
      Redraw();
      SendCommandNotify(code == QVS_CBEN_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
      return 1;
    case EN_CHANGE: {
      // The list follows typing.
      CQVString text;
      m_pEdit->GetWholeText(&text);
      if (m_pList != nullptr) m_pList->SelectString(text.GetString(), -1);
      return 1;
    }
    default: return 0;
  }
}

int CQVSComboBox::OnListCode(UINT code, UINT id, HWND from) {
  const CodeName* named = nullptr;
  for (const CodeName& c : kListCodes)
    if (c.code == code) named = &c;
  if (named == nullptr) return 0;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSComboBox::OnPxyCommand", __LINE__, named->format, id, from);
  switch (code) {
    case LBN_SELCHANGE:
      TakeSelectedText();
      if (m_pEdit != nullptr) m_pEdit->SelectAll();
      SendCommandNotify(CBN_SELCHANGE);
      break;
    case LBN_DBLCLK: SendCommandNotify(CBN_DBLCLK); break;
    case LBN_SELCANCEL:
      ShowDropList(FALSE);
      SendCommandNotify(CBN_SELENDCANCEL);
      break;
    case LBN_KILLFOCUS: ShowDropList(FALSE); break;
    case QVS_CBLN_SELENDOK:
    case QVS_CBLN_ITEMCLICK:
      ShowDropList(FALSE);
      SendCommandNotify(CBN_SELENDOK);
      break;
    default: PositionDropList(); break;
  }
  return 1;
}
