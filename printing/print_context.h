// CPrintContext: the state of one drawing pass of a print object: page geometry
// in device pixels, the current row and cell, the alignment of the next cell,
// the pagination state and the stack of fonts pushed on the device context.
#pragma once

#include "platform/afx/collections.h"
#include "platform/afx/win/dc.h"
#include "platform/afx/win/gdi_tools.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// One pushed font. The stack that holds it owns it.
class CFontInfo {
 public:
  int m_nSize = 0;  // points
  CString m_strFace;
  CFont m_font;
  POSITION m_pos = nullptr;  // its place in the font stack
};

class CPrintContext {
 public:
  CPrintContext();
  ~CPrintContext();
  CPrintContext(const CPrintContext&) = delete;
  CPrintContext& operator=(const CPrintContext&) = delete;

  // Pushes a font of the size (0: the current size) and face (null: the current
  // face) and selects it; FALSE, nothing pushed, when it equals the current font.
  BOOL PushFont(CDC* pDC, int nSize, LPCTSTR lpszFace);
  // Takes the current font off the stack and selects the one below it (the
  // device context's own font once the stack is empty).
  void PopFont(CDC* pDC);
  // Selects the device context's own font back and destroys every pushed font,
  // so a pass that ended without popping leaves nothing selected or behind.
  void ReleaseFonts();
  // Moves the row and cell to the next page when an element ending at nBottom
  // would pass the page bottom.
  void PageAdvance(int nBottom);

  // Pixels unless stated; PrepareDrawContext sets every field.
  CDC* m_pDC = nullptr;
  int m_nRowSpace = 5;
  int m_nColumnSpace = 5;
  int m_nPageSpace = 5;
  int m_nPageWidth = 0;
  int m_nPageHeight = 0;          // 0 or less: no pagination
  RECT m_rcInner = {0, 0, 0, 0};  // relative to a page
  int m_nBarcodeHeight = 0;
  int m_nBarcodePen = 0;
  RECT m_rcDraw = {0, 0, 0, 0};
  RECT m_rcCell = {0, 0, 0, 0};
  RECT m_rcRow = {0, 0, 0, 0};
  BOOL m_bAutoWidth = TRUE;
  int m_nUsedHeight = 5;  // from the page top
  int m_nPageTop = 0;
  int m_nPageBottom = 768;
  int m_nHorzAlign = 0;     // 0 left, 1 centre, 2 right
  int m_nVertAlign = 0;     // 0 top, 1 centre, 2 bottom
  int m_nBaseFontSize = 0;  // points
  CString m_strBaseFontFace;
  CList<CFontInfo*, CFontInfo*> m_fontStack{10};
  CFontInfo* m_pCurFont = nullptr;
  CFont* m_pPrevFont = nullptr;

 private:
  // The device context the stack's fonts are selected into and the font it had
  // before the first push, kept as handles: a wrapper may be gone by the time
  // the fonts are released, a stale handle is only refused.
  HDC m_hFontDC = nullptr;
  HGDIOBJ m_hOwnFont = nullptr;
};
