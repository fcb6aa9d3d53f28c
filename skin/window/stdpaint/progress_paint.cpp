// The skin data of progress bars: "chanelback" covers the bar, "chanelfore"
// the part the position fills; the control itself never paints.
#include <algorithm>
#include <cwchar>
#include <memory>

#include "platform/ui/controls/commctrl.h"
#include "skin/model/skin_types.h"
#include "skin/window/stdpaint/range_paint.h"
#include "skin/window/stdpaint/skin_drawn_paint.h"

namespace {

constexpr wchar_t kChannelBack[] = L"chanelback";
constexpr wchar_t kChannelFore[] = L"chanelfore";

// How much of the bar the position fills, 0..1. Measured from the lower end
// of the range, so a range that does not start at 0 fills as much as one that
// does; a range of width 0 (or turned round) fills nothing.
double FilledFraction(HWND hwnd) {
  PBRANGE range{};
  SendMessageW(hwnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  const double pos = static_cast<double>(SendMessageW(hwnd, PBM_GETPOS, 0, 0));
  const double width = std::max(1.0, static_cast<double>(range.iHigh) - range.iLow);
  return std::clamp((pos - range.iLow) / width, 0.0, 1.0);
}

bool IsProgressMutator(UINT message) {
  switch (message) {
    case PBM_SETRANGE:
    case PBM_SETPOS:
    case PBM_DELTAPOS:  // moves the position as PBM_SETPOS does
    case PBM_SETSTEP:
    case PBM_STEPIT:
    case PBM_SETRANGE32: return true;
    default: return false;
  }
}

}  // namespace

CQVSProgressData::CQVSProgressData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSProgressData::~CQVSProgressData() = default;

std::unique_ptr<CQVSWndPxy> CQVSProgressData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSProgressData>(set, hwnd, skinChildren);
}

int CQVSProgressData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (!rect || !name) return CQVSWndData::GetPartRect(part, cookie, name, rect);
  const bool back = wcscasecmp(name, kChannelBack) == 0;
  if (!back && wcscasecmp(name, kChannelFore) != 0) return QVS_E_CREATEFAILED;
  RECT area{};
  GetAreaRect(3, &area);
  *rect = area;
  if (back) return QVS_OK;
  const double fraction = FilledFraction(m_hWnd);
  if (m_dwStyle & PBS_VERTICAL)
    rect->top = area.bottom - static_cast<int>(fraction * (area.bottom - area.top));
  else
    rect->right = area.left + static_cast<int>(fraction * (area.right - area.left));
  return QVS_OK;
}

void CQVSProgressData::UpdateProgressParts() {
  QVSPARTPLACE parts[] = {{kChannelBack, {}}, {kChannelFore, {}}};
  for (QVSPARTPLACE& place : parts) GetPartRect(nullptr, nullptr, place.pszPart, &place.rc);
  QvsRealizeParts(*this, parts, 2);
}

BOOL CQVSProgressData::OnCaptureChanged(WPARAM, LPARAM, LRESULT*) {
  UpdateProgressParts();
  return FALSE;
}

BOOL CQVSProgressData::OnHScroll(WPARAM, LPARAM, LRESULT*) {
  UpdateProgressParts();
  return FALSE;
}

BOOL CQVSProgressData::OnVScroll(WPARAM, LPARAM, LRESULT*) {
  UpdateProgressParts();
  return FALSE;
}

BOOL CQVSProgressData::OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_dwMouseBits & QVS_MOUSE_LEFT) UpdateProgressParts();
  return CQVSWndData::OnMouseMove(wParam, lParam, result);
}

BOOL CQVSProgressData::OnPaint(WPARAM, LPARAM, LRESULT* result) { return QvsPaintSkinImage(*this, result); }

BOOL CQVSProgressData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProc(message, wParam, lParam);
  if (IsProgressMutator(message)) QvsRequestRelayoutAtWindowSize(*this);
  return TRUE;
}
