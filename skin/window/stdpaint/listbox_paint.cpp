// The skin data of list boxes and of combo boxes' drop-down lists: the list
// paints itself over the skin's image; a combo list is opaque (white unless
// the skin says otherwise) and tells its combo box when it shows or hides.
#include <memory>

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/window/stdpaint/std_paint.h"
#include "skin/window/wnd_mang.h"

CQVSListBoxData::CQVSListBoxData(CQVSSet* set, HWND hwnd, BOOL skinChildren, BOOL comboList)
    : CQVSWndData(set, hwnd, skinChildren), m_bComboList(comboList) {}

CQVSListBoxData::~CQVSListBoxData() = default;

std::unique_ptr<CQVSWndPxy> CQVSListBoxData::CreateList(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSListBoxData>(set, hwnd, skinChildren, FALSE);
}

std::unique_ptr<CQVSWndPxy> CQVSListBoxData::CreateComboList(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSListBoxData>(set, hwnd, skinChildren, TRUE);
}

int CQVSListBoxData::LoadSkinCtrl(CQVSObject* skinCtrl) {
  const int loaded = CQVSWndData::LoadSkinCtrl(skinCtrl);
  CQVSCtrl* ctrl = GetSkinCtrl();
  // The instance's own copy of the info: the shared skin keeps its values.
  if (!loaded || !m_bComboList || !ctrl) return loaded;
  ctrl->m_bTransparent = 0;
  if (!(ctrl->m_ullInfoBits & QVS_INFO_BKCOLOR)) {
    ctrl->m_ctlBkColor.m_strText.Clear();
    ctrl->m_ctlBkColor.m_dwResId = 0;
    ctrl->m_ctlBkColor.m_color = 0xFFFFFF;
  }
  return loaded;
}

BOOL CQVSListBoxData::OnEraseBkgnd(WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CQVSListBoxData::OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Keys move the list like its vertical bar does.
  CQVSWndData::OnVScroll(wParam, lParam, result);
  return FALSE;
}

BOOL CQVSListBoxData::OnNcPaint(WPARAM wParam, LPARAM, LRESULT* result) {
  RedrawFrame(0, static_cast<LONG_PTR>(wParam));
  *result = 0;
  return TRUE;
}

BOOL CQVSListBoxData::OnPaint(WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CQVSListBoxData::OnCtlColor(CQVSWndData* parent, UINT, HDC dc, HWND child, LRESULT* brush) {
  *brush = 0;
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (dc == m_memDC.GetSafeHdc()) {
    if (m_bComboList) {
      SIZE size{};
      GetSkinSize(&size);
      QVSFillBackgroundRect(dc, size.cx, size.cy);
    } else if (IsTransparent() && parent) {
      parent->CopyParentImageTo(child, dc);
    }
    return TRUE;
  }
  *brush = QvsSkinCtlColors(*this, dc, ctrl && ctrl->m_bTxtBkTransparent, QVS_INFO_TXTBKCOLOR,
                            &CQVSCtrlInfoData::m_txtBkColor);
  return TRUE;
}

BOOL CQVSListBoxData::OnShowWindow(WPARAM, LPARAM, LRESULT*) {
  if (!m_bComboList) return FALSE;
  // The combo box's arrow shows the dropped state.
  HWND combo = static_cast<HWND>(GetPropW(m_hWnd, QVS_PROP_OWNERCOMBOBOX));
  if (auto* data = dynamic_cast<CQVSWndData*>(combo ? g_qvsWndMang.FindPxy(combo) : nullptr))
    QvsRedrawWithStates(*data);
  return FALSE;
}
