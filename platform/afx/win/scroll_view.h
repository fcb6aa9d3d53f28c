// CScrollView: a view larger than its window, scrolled by its scroll bars
// or the wheel; OnDraw draws the whole document and OnPrepareDC moves the
// origin by the scroll position.
#pragma once

#include "platform/afx/win/view.h"

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  // A page or line size of sizeDefault: a tenth of the total, and a tenth of that.
  static const SIZE sizeDefault;

  // Sizes in logical units of nMapMode (MM_TEXT: pixels).
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
  // The top left corner shown, logical and in pixels.
  CPoint GetScrollPosition() const;
  CPoint GetDeviceScrollPosition() const;
  void ScrollToPosition(POINT pt);

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

 protected:
  CScrollView() = default;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnScrollMessage(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  // Scroll bars for the total and the client size; the position kept in range.
  void UpdateBars();
  void ScrollToDevicePosition(POINT ptDev);

  int m_nMapMode = 0;  // 0 until SetScrollSizes
  CSize m_totalLog{0, 0};
  CSize m_totalDev{0, 0};
  CSize m_pageDev{0, 0};
  CSize m_lineDev{0, 0};

  DECLARE_MESSAGE_MAP()

 private:
  bool m_updatingBars = false;
};
