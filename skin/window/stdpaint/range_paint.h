// The skin data of the standard range controls: the progress bar and the
// track bar are painted from the skin only; their "chanelback", "chanelfore"
// and "thumb" elements follow the control's position.
#pragma once

#include <memory>

#include "skin/window/wnd_data.h"

// Type 73, "msctls_progress32".
class CQVSProgressData : public CQVSWndData {
 public:
  CQVSProgressData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSProgressData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  // "chanelback" the whole area, "chanelfore" the filled part; 15 for other names.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  BOOL OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnHScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnVScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void UpdateProgressParts();
};

// Type 79, "msctls_trackbar32".
class CQVSSliderData : public CQVSWndData {
 public:
  CQVSSliderData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSSliderData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  // "thumb", "chanelback" and "chanelfore"; 15 for other names.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void OnInitSkin() override;
  BOOL OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnHScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnVScroll(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void UpdateSliderParts();
};
