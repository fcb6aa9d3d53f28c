// The skin data of track bars: "thumb", "chanelback" and "chanelfore" follow
// the control's thumb and channel, stretched across the whole bar; the
// control itself never paints.
#include <cwchar>
#include <memory>

#include "platform/ui/controls/commctrl.h"
#include "skin/ctrlskins/slider_skin.h"
#include "skin/model/skin_types.h"
#include "skin/window/stdpaint/range_paint.h"
#include "skin/window/stdpaint/skin_drawn_paint.h"
#include "skin/window/stdpaint/std_paint.h"

namespace {

constexpr wchar_t kChannelBack[] = L"chanelback";
constexpr wchar_t kChannelFore[] = L"chanelfore";
constexpr wchar_t kThumb[] = L"thumb";

bool IsSliderMutator(UINT message) {
  switch (message) {
    case TBM_SETPOS:
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
    case TBM_SETPAGESIZE: return true;
    default: return false;
  }
}

}  // namespace

CQVSSliderData::CQVSSliderData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSSliderData::~CQVSSliderData() = default;

std::unique_ptr<CQVSWndPxy> CQVSSliderData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSSliderData>(set, hwnd, skinChildren);
}

void CQVSSliderData::OnInitSkin() {
  CQVSWndData::OnInitSkin();
  auto* info = dynamic_cast<CQVSSlider*>(GetSkinCtrl());
  if (!info || !m_hWnd) return;
  const DWORD old = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
  DWORD style = old;
  if (info->m_nOrient == QVS_SLIDER_HORZ)
    style &= ~static_cast<DWORD>(TBS_VERT | TBS_LEFT);
  else if (info->m_nOrient == QVS_SLIDER_VERT)
    style = (style | TBS_VERT) & ~static_cast<DWORD>(TBS_LEFT);
  if (style != old) SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  m_dwStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

int CQVSSliderData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (!rect || !name) return CQVSWndData::GetPartRect(part, cookie, name, rect);
  const bool thumb = wcscasecmp(name, kThumb) == 0;
  const bool back = wcscasecmp(name, kChannelBack) == 0;
  if (!thumb && !back && wcscasecmp(name, kChannelFore) != 0) return QVS_E_CREATEFAILED;
  RECT area{};
  GetAreaRect(3, &area);
  const bool vertical = (m_dwStyle & TBS_VERT) != 0;
  RECT thumbRect{};
  SendMessageW(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumbRect));
  ClientToSkin(&thumbRect.left, &thumbRect.top);
  ClientToSkin(&thumbRect.right, &thumbRect.bottom);
  if (vertical) {
    thumbRect.left = area.left;
    thumbRect.right = area.right;
  } else {
    thumbRect.top = area.top;
    thumbRect.bottom = area.bottom;
  }
  if (thumb) {
    *rect = thumbRect;
    return QVS_OK;
  }
  // The control answers a vertical channel as if it lay across: its left and
  // right are the channel's top and bottom.
  RECT channel{};
  SendMessageW(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  if (vertical) {
    int top = channel.left, bottom = channel.right, x = 0;
    ClientToSkin(&x, &top);
    ClientToSkin(&x, &bottom);
    *rect = RECT{area.left, top, area.right, bottom};
    if (!back) rect->bottom = thumbRect.top;
  } else {
    int left = channel.left, right = channel.right, y = 0;
    ClientToSkin(&left, &y);
    ClientToSkin(&right, &y);
    *rect = RECT{left, area.top, right, area.bottom};
    if (!back) rect->right = thumbRect.left;
  }
  return QVS_OK;
}

void CQVSSliderData::UpdateSliderParts() {
  QVSPARTPLACE parts[] = {{kChannelBack, {}}, {kChannelFore, {}}, {kThumb, {}}};
  for (QVSPARTPLACE& place : parts) GetPartRect(nullptr, nullptr, place.pszPart, &place.rc);
  QvsRealizeParts(*this, parts, 3);
}

BOOL CQVSSliderData::OnCaptureChanged(WPARAM, LPARAM, LRESULT*) {
  UpdateSliderParts();
  return FALSE;
}

BOOL CQVSSliderData::OnHScroll(WPARAM, LPARAM, LRESULT*) {
  UpdateSliderParts();
  return FALSE;
}

BOOL CQVSSliderData::OnVScroll(WPARAM, LPARAM, LRESULT*) {
  UpdateSliderParts();
  return FALSE;
}

BOOL CQVSSliderData::OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The control moves its thumb first: the parts taken before that would
  // show the thumb one move behind for as long as the button is held.
  const HWND hwnd = m_hWnd;
  const BOOL handled = CQVSWndData::OnMouseMove(wParam, lParam, result);
  // The control tells its host of the move, and the host may destroy it.
  if (StillSkins(hwnd, this) && (m_dwMouseBits & QVS_MOUSE_LEFT)) UpdateSliderParts();
  return handled;
}

BOOL CQVSSliderData::OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The keys move the thumb without any message the parts follow otherwise:
  // the control takes the key first, then the parts are taken again.
  if (CQVSWndData::OnKeyDown(wParam, lParam, result)) return TRUE;
  const HWND hwnd = m_hWnd;
  *result = CallOldWndProc(WM_KEYDOWN, wParam, lParam);
  // The control tells its host of the move, and the host may destroy it.
  if (StillSkins(hwnd, this)) UpdateSliderParts();
  return TRUE;
}

BOOL CQVSSliderData::OnPaint(WPARAM, LPARAM, LRESULT* result) { return QvsPaintSkinImage(*this, result); }

BOOL CQVSSliderData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProc(message, wParam, lParam);
  if (IsSliderMutator(message)) QvsRequestRelayoutAtWindowSize(*this);
  return TRUE;
}
