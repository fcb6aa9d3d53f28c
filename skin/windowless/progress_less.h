// CQVSProgressLess: a progress bar without a window of its own. Range and
// position live in its control skin ("rangelower", "rangeupper", "pos");
// the skin's parts "chanelback" (the whole channel) and "chanelfore" (the
// part the position fills) take their rectangles from the control.
#pragma once

#include <memory>

#include "skin/window/wndless.h"

class CQVSProgress;

class CQVSProgressLess : public CQVSWndless {
 public:
  CQVSProgressLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent);

  // The constructor of the windowless table (type 73).
  static std::unique_ptr<CQVSWndless> CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                 CQVSWndPxy* parent);

  // Limits the position to the range (the lower end first, then the upper)
  // and stores it in the skin's "pos" unless it is the current one; the
  // position the skin holds afterwards.
  int SetPos(int position);
  // SetPos of the position moved by delta (by the step); its result.
  int OffsetPos(int delta);
  int StepIt() { return OffsetPos(GetStep()); }
  // Both ends, when lower is below upper (else 0 and nothing changes); one
  // end without a check. Each writes the skin, limits the position to the
  // new range and returns the range width (negative when turned round).
  int SetRange(int lower, int upper);
  int SetRangeLower(int lower);
  int SetRangeUpper(int upper);
  int GetStep() const;
  // Stores the step in the skin's "step"; the step it holds afterwards.
  int SetStep(int step);
  // The position, range ends and range width as the skin wrote them
  // (design values: the same at every screen scale).
  int GetPos() const;
  int GetRangeLower() const;
  int GetRangeUpper() const;
  int GetRangeWidth() const { return m_nRange; }

  // "chanelback" and "chanelfore"; other names are the windowless base's parts.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  // The bar's script object ("skinProgressLess").
  int CreateDispatchPxy() override;
  void OnInitSkin() override;
  // "rangelower" and "rangeupper" give the range width again.
  void OnPxyInstPropChanged(const wchar_t* property) override;

  CQVSProgress* GetProgressSkin() const { return m_pProgress; }

 private:
  void UpdateRangeWidth();
  // Writes a value of the skin in decimal (origin "API").
  void PutSkinInt(const wchar_t* name, int value);
  // After a range end changed: the width again, the position limited to it.
  int RangeChanged();

  CQVSProgress* m_pProgress = nullptr;
  int m_nRange = 1;  // upper - lower
};
