// The windowless progress bar: the position is kept in the skin's "pos",
// limited to the skin's range, and "chanelfore" covers the part of the
// channel it fills.
#include "skin/windowless/progress_less.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>

#include "skin/ctrlskins/progress_skin.h"
#include "skin/model/script_hooks.h"

namespace {

constexpr wchar_t kChannelBack[] = L"chanelback";
constexpr wchar_t kChannelFore[] = L"chanelfore";

// Set-bits of the progress data.
constexpr ULONGLONG kBitLower = 0x4;
constexpr ULONGLONG kBitUpper = 0x8;
constexpr ULONGLONG kBitPos = 0x10;
constexpr ULONGLONG kBitStep = 0x20;

// A value as the skin wrote it. One never written holds its default, which
// no screen scale changed (0, or 100 for the upper end).
int DesignValue(const CQVSProgress* skin, const CQVSSizeValue& value, ULONGLONG bit) {
  return (skin->m_ullProgressBits & bit) ? value.m_value : value.m_scaled;
}

}  // namespace

CQVSProgressLess::CQVSProgressLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSWndless(set, host, pxyId, id, parent) {}

std::unique_ptr<CQVSWndless> CQVSProgressLess::CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId,
                                                          UINT id, CQVSWndPxy* parent) {
  return std::make_unique<CQVSProgressLess>(set, host, pxyId, id, parent);
}

int CQVSProgressLess::CreateDispatchPxy() {
  if (m_pDisp == nullptr)
    m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kProgressLess, this);
  return 1;
}

int CQVSProgressLess::GetPos() const {
  return m_pProgress ? DesignValue(m_pProgress, m_pProgress->m_pos, kBitPos) : 0;
}

int CQVSProgressLess::GetRangeLower() const {
  return m_pProgress ? DesignValue(m_pProgress, m_pProgress->m_rangeLower, kBitLower) : 0;
}

int CQVSProgressLess::GetRangeUpper() const {
  return m_pProgress ? DesignValue(m_pProgress, m_pProgress->m_rangeUpper, kBitUpper) : 0;
}

int CQVSProgressLess::GetStep() const {
  return m_pProgress ? DesignValue(m_pProgress, m_pProgress->m_step, kBitStep) : 0;
}

void CQVSProgressLess::PutSkinInt(const wchar_t* name, int value) {
  wchar_t text[16];
  swprintf(text, 16, L"%d", value);
  SetSkinProp(name, text);
}

int CQVSProgressLess::SetPos(int position) {
  // Limited against the range as written, so the value set comes back at
  // every screen scale; a range turned round keeps its upper end.
  position = std::min(std::max(position, GetRangeLower()), GetRangeUpper());
  if (m_pProgress == nullptr || position == GetPos()) return GetPos();
  PutSkinInt(L"pos", position);
  return GetPos();
}

int CQVSProgressLess::OffsetPos(int delta) {
  const long long moved = static_cast<long long>(GetPos()) + delta;
  return SetPos(static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX)));
}

int CQVSProgressLess::RangeChanged() {
  UpdateRangeWidth();
  SetPos(GetPos());
  return m_nRange;
}

int CQVSProgressLess::SetRange(int lower, int upper) {
  if (lower >= upper || m_pProgress == nullptr) return 0;
  PutSkinInt(L"rangelower", lower);
  PutSkinInt(L"rangeupper", upper);
  return RangeChanged();
}

int CQVSProgressLess::SetRangeLower(int lower) {
  if (m_pProgress != nullptr) PutSkinInt(L"rangelower", lower);
  return RangeChanged();
}

int CQVSProgressLess::SetRangeUpper(int upper) {
  if (m_pProgress != nullptr) PutSkinInt(L"rangeupper", upper);
  return RangeChanged();
}

int CQVSProgressLess::SetStep(int step) {
  if (m_pProgress != nullptr) PutSkinInt(L"step", step);
  return GetStep();
}

int CQVSProgressLess::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (rect == nullptr || name == nullptr) return CQVSWndless::GetPartRect(part, cookie, name, rect);
  const bool back = wcscasecmp(name, kChannelBack) == 0;
  if (!back && wcscasecmp(name, kChannelFore) != 0) return CQVSWndless::GetPartRect(part, cookie, name, rect);
  RECT area{};
  GetAreaRect(3, &area);
  *rect = area;
  if (back) return QVS_OK;
  // The filled share of the channel, measured from the lower end; a range
  // of width 0 or less fills nothing, and a position outside the range (the
  // skin may hold one) fills nothing or all.
  const long long width = area.right - area.left;
  long long filled = 0;
  if (m_nRange > 0) filled = width * (static_cast<long long>(GetPos()) - GetRangeLower()) / m_nRange;
  rect->right = area.left + static_cast<int>(std::clamp<long long>(filled, 0, width));
  return QVS_OK;
}

void CQVSProgressLess::OnInitSkin() {
  CQVSWndless::OnInitSkin();
  m_pProgress = dynamic_cast<CQVSProgress*>(GetSkinCtrl());
  // The skin follows the view both ways: the bar never scrolls.
  SetStateFlags(QVS_WLF_FITWIDTH | QVS_WLF_FITHEIGHT, 0);
  UpdateRangeWidth();
}

void CQVSProgressLess::OnPxyInstPropChanged(const wchar_t* property) {
  CQVSWndless::OnPxyInstPropChanged(property);
  if (property != nullptr &&
      (wcscasecmp(property, L"rangelower") == 0 || wcscasecmp(property, L"rangeupper") == 0))
    UpdateRangeWidth();
}

void CQVSProgressLess::UpdateRangeWidth() {
  m_nRange = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(GetRangeUpper()) - GetRangeLower(), INT_MIN, INT_MAX));
}
