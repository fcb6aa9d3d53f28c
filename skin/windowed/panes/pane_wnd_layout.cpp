// The pane window's layout: the window's height shared among the panes (the
// title height for each visible pane, fixed heights, then equal shares
// within each pane's minimum and maximum), the realtime placement, the
// content size and the relayout after a content change.
#include <algorithm>
#include <string>

#include "skin/ctrlskins/pane_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/panes/pane_wnd_pane.h"

namespace {

// The content-changed bit that asks for the content size to be measured again.
constexpr DWORD kContentSizeBit = 0x1;

bool PaneVisible(CQVSPaneInst* pane) {
  const CQVSDrawElement* def = pane->GetDefinition();
  return def != nullptr && def->m_bVisible != 0;
}

// Writes a pane's height into its definition; the pane is laid out again when it changed.
void SetPaneHeight(CQVSPaneInst* pane, int height) {
  CQVSDrawElement* def = pane->GetDefinition();
  if (def == nullptr) return;
  if (def->m_height.m_scaled == height && (def->m_ullBits & QVS_ELMBIT_HEIGHT)) return;
  def->SetLayoutField(&def->m_height.m_scaled, height);
  def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
  pane->ApplyChange(QVSINSTCHANGE{L"", nullptr, QVS_CHG_LAYOUT | QVS_CHG_SIZE, 0});
}

// G shared among n shares: nothing left, all of it, or an equal part.
int Share(int left, int shares) {
  if (left <= 0) return 0;
  return shares == 0 ? left : left / shares;
}

}  // namespace

void CQVSPaneCtrl::DoLayout() {
  if (m_pContainer == nullptr || m_pInstance == nullptr) return;
  const int mode = GetScrollMode();
  RECT client{};
  GetContentRect(&client);
  const int height = client.bottom - client.top;
  const int title = TitleHeight();
  const int space = PaneSpace();
  int y = client.top;

  // 1. Where the panes start.
  if (mode == 1) {
    if (HasVScroll()) y -= GetBar(1).si.nPos;
    CQVSDrawElement* def = m_pContainer->GetDefinition();
    if (def != nullptr && (def->m_top.m_scaled != y || !(def->m_ullBits & QVS_ELMBIT_TOP)))
      m_pContainer->SetPropInt(L"top", y, 0, 0);
  } else if (mode == 2) {
    OffsetRect(&client, -client.left, -client.top);
    client.right -= 2;
    y = 0;
  }

  // 2. Text is measured with the control's font.
  CQVSPxyDC dc(this, GetSkinCtrl());

  // 3. Titles, fixed heights and shares of the visible panes.
  int visible = 0, shares = 0, fixed = 0;
  for (CQVListNode* n = m_panes.GetHead(); n != nullptr; n = n->GetNext()) {
    CQVSPaneInst* pane = PaneOf(n);
    if (!PaneVisible(pane)) continue;
    ++visible;
    if (!pane->m_bExpanded) continue;
    if (pane->m_nSizeMode == QVS_PANE_AUTO)
      ++shares;
    else
      fixed += pane->m_nHeight;
  }
  const int spaces = visible > 1 ? (visible - 1) * space : 0;
  int left = height - spaces - fixed - visible * title;
  const int each = Share(left, shares);

  // 4. Every pane's height; limited panes take their limit from what is left.
  int flexible = 0, index = 0;
  for (CQVListNode* n = m_panes.GetHead(); n != nullptr; n = n->GetNext(), ++index) {
    CQVSPaneInst* pane = PaneOf(n);
    pane->m_nIndex = index;
    pane->m_bFlexible = 0;
    int paneHeight = 0;
    if (!PaneVisible(pane)) {
      paneHeight = 0;
    } else if (!pane->m_bExpanded) {
      paneHeight = title;
    } else if (pane->m_nSizeMode != QVS_PANE_AUTO) {
      paneHeight = title + pane->m_nHeight;
    } else if (pane->m_nMinHeight > 0 && each < pane->m_nMinHeight) {
      paneHeight = title + pane->m_nMinHeight;
      left -= pane->m_nMinHeight;
    } else if (pane->m_nMaxHeight > 0 && pane->m_nMaxHeight < each) {
      paneHeight = title + pane->m_nMaxHeight;
      left -= pane->m_nMaxHeight;
    } else {
      pane->m_bFlexible = 1;
      ++flexible;
      paneHeight = title + each;
    }
    SetPaneHeight(pane, paneHeight);
  }

  // 5. The flexible panes share what the limited ones left; the realtime
  // mode places every pane at once.
  const int each2 = Share(left, flexible);
  for (CQVListNode* n = m_panes.GetHead(); n != nullptr; n = n->GetNext()) {
    CQVSPaneInst* pane = PaneOf(n);
    if (!PaneVisible(pane)) continue;
    if (pane->m_bExpanded && pane->m_bFlexible) SetPaneHeight(pane, title + each2);
    if (mode != 2) continue;
    // The pane has no "top" of its own: the reference rectangle places it.
    const RECT reference{client.left, y, client.right, y + pane->GetDefinition()->m_height.m_scaled};
    RECT update{};
    pane->RealizeArea(this, dc.Get(), &update, &reference, nullptr, 0, 0, 0, 0);
    pane->SetMouseState(this, 0, -1, -1, &update, nullptr);
    y += pane->GetArea().bottom - pane->GetArea().top;
  }

  // 6. The realtime content's height follows the panes.
  if (mode == 2) {
    CQVSDrawElement* def = m_pContainer->GetDefinition();
    const int width = std::max(1, static_cast<int>(client.right - client.left));
    if (def != nullptr && (y != m_nContentHeight || def->m_width.m_scaled != width)) {
      m_nContentHeight = y;
      def->PutPropText(L"width", std::to_wstring(width).c_str(), L"API", nullptr);
      def->PutPropText(L"height", std::to_wstring(std::max(1, y)).c_str(), L"API", nullptr);
      m_pInstance->RequestRealize(m_pContainer, TRUE);
      PostPxyAction(kContentSizeBit);
    }
  }

  // 7. Laid out and drawn when the update runs.
  dc.Release();
  QueueUpdate(nullptr, TRUE, TRUE);
}

void CQVSPaneCtrl::CalcContentSize() {
  CQVSCtrlBase::CalcContentSize();
  // The pane window never scrolls sideways.
  m_szContentInst.cx = 0;
  if (GetScrollMode() == 2) m_szContentInst.cy = m_nContentHeight;
}

void CQVSPaneCtrl::RelayoutOnContentChanged() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSPaneCtrl::RelayoutOnContentChanged", __LINE__,
                 L"relayout panes on content changed\n");
  if (m_pContainer == nullptr || m_pInstance == nullptr) return;
  if (CQVSDrawElementGroupInst* parent = m_pContainer->GetParent())
    parent->RequestRealize(m_pContainer, TRUE);
  else
    m_pInstance->RequestRealize(m_pContainer, TRUE);
  QueueUpdate(nullptr, TRUE, TRUE);
}
