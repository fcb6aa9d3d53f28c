// The panel's tooltip window: one tool at a time, keyed by the element under
// the mouse, added when the element changes and rewritten only when its area
// or text differ from what the tooltip already has.
#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/ui/controls/commctrl.h"
#include "platform/ui/window.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"

namespace {

// What a tip shows at most.
constexpr int kMaxTipText = 510;
// What is read back of a registered tip.
constexpr int kReadBackText = 1024;

TTTOOLINFOW ToolOf(HWND hwnd, CQVSDrawElementInst* element) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(element);
  return tool;
}

// The given text, else the element's "tooltip", else its identifier.
CQVString TipText(CQVSDrawElementInst* element, const wchar_t* text) {
  CQVString tip;
  if (text != nullptr && *text != L'\0') {
    tip.Assign(text);
  } else if (element->GetProp(L"tooltip", &tip) != 0 || tip.IsEmpty()) {
    tip.Assign(element->GetName());
  }
  if (tip.GetLength() > kMaxTipText) tip.Assign(std::wstring(tip.GetString(), kMaxTipText).c_str());
  return tip;
}

// The element's area in the panel window's client coordinates.
RECT TipRect(CQVSDrawElementInst* element) {
  RECT rect = element->GetArea();
  CQVSCtrlInst* root = element->GetCtrlInst();
  if (CQVSWndPxy* proxy = root ? QvsPxyOf(root->GetProxy()) : nullptr) proxy->SkinToClient(&rect);
  return rect;
}

}  // namespace

void CQVSWndPanel::CreateTooltipWnd() {
  if (m_hTooltip != nullptr || m_hWnd == nullptr) return;
  m_hTooltip =
      CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
  if (m_hTooltip != nullptr) SendMessageW(m_hTooltip, TTM_SETMAXTIPWIDTH, 0, 160);
}

void CQVSWndPanel::DestroyTooltipWnd() {
  if (m_hTooltip != nullptr && IsWindow(m_hTooltip)) DestroyWindow(m_hTooltip);
  m_hTooltip = nullptr;
  m_pTooltipTool = nullptr;
}

void CQVSWndPanel::ShowTooltip(CQVSDrawElementInst* element, const wchar_t* text) {
  if (m_hTooltip == nullptr) return;
  if (element == m_pTooltipTool) {
    UpdateTooltip(element, text);
    return;
  }
  if (m_pTooltipTool != nullptr) {
    TTTOOLINFOW old = ToolOf(m_hWnd, m_pTooltipTool);
    SendMessageW(m_hTooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&old));
  }
  m_pTooltipTool = element;
  if (element == nullptr) return;
  CQVString tip = TipText(element, text);
  TTTOOLINFOW tool = ToolOf(m_hWnd, element);
  tool.rect = TipRect(element);
  tool.lpszText = const_cast<wchar_t*>(tip.GetString());
  SendMessageW(m_hTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  m_rcTooltip = tool.rect;
}

void CQVSWndPanel::UpdateTooltip(CQVSDrawElementInst* element, const wchar_t* text) {
  if (m_hTooltip == nullptr || element == nullptr || element != m_pTooltipTool) return;
  const RECT rect = TipRect(element);
  const CQVString tip = TipText(element, text);
  // The tooltip window keeps the text; the area is the one we gave it.
  std::wstring current(kReadBackText, L'\0');
  TTTOOLINFOW read = ToolOf(m_hWnd, element);
  read.lpszText = current.data();
  SendMessageW(m_hTooltip, TTM_GETTEXTW, kReadBackText, reinterpret_cast<LPARAM>(&read));
  TTTOOLINFOW tool = ToolOf(m_hWnd, element);
  tool.rect = rect;
  tool.lpszText = const_cast<wchar_t*>(tip.GetString());
  if (!EqualRect(&rect, &m_rcTooltip)) {
    SendMessageW(m_hTooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    m_rcTooltip = rect;
  }
  if (wcscmp(current.c_str(), tip.GetString()) != 0)
    SendMessageW(m_hTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CQVSWndPanel::RemoveTooltip(CQVSDrawElementInst* element) {
  if (m_hTooltip == nullptr || element == nullptr) return;
  TTTOOLINFOW tool = ToolOf(m_hWnd, element);
  SendMessageW(m_hTooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (m_pTooltipTool == element) m_pTooltipTool = nullptr;
}
