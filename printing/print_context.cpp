// The drawing context's font stack and page advance.
#include "printing/print_context.h"

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/win/mul_div.h"

namespace {

// Character set of the print fonts; the layer picks faces by name only.
constexpr BYTE kPrintCharset = 128;
constexpr int kPrintFontWeight = 500;

}  // namespace

CPrintContext::CPrintContext() = default;

CPrintContext::~CPrintContext() { ReleaseFonts(); }

BOOL CPrintContext::PushFont(CDC* pDC, int nSize, LPCTSTR lpszFace) {
  if (pDC == nullptr) return FALSE;
  if (m_pCurFont != nullptr && m_pCurFont->m_nSize == nSize &&
      (lpszFace == nullptr || m_pCurFont->m_strFace == lpszFace)) {
    return FALSE;
  }
  auto info = std::make_unique<CFontInfo>();
  if (nSize != 0) {
    info->m_nSize = nSize;
  } else {
    info->m_nSize = m_pCurFont != nullptr ? m_pCurFont->m_nSize : m_nBaseFontSize;
  }
  if (lpszFace != nullptr) {
    info->m_strFace = lpszFace;
  } else {
    info->m_strFace = m_pCurFont != nullptr ? m_pCurFont->m_strFace : m_strBaseFontFace;
  }
  const int height = -MulDiv(info->m_nSize, pDC->GetDeviceCaps(LOGPIXELSY), 72);
  if (!info->m_font.CreateFont(height, 0, 0, 0, kPrintFontWeight, FALSE, FALSE, FALSE, kPrintCharset,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               info->m_strFace)) {
    return FALSE;
  }
  const bool first = m_fontStack.IsEmpty();
  m_pPrevFont = pDC->SelectObject(&info->m_font);
  if (first) {
    // What the device context had before: selected back once the last font goes.
    m_hFontDC = pDC->GetSafeHdc();
    m_hOwnFont = m_pPrevFont != nullptr ? m_pPrevFont->GetSafeHandle() : nullptr;
  }
  m_pCurFont = info.release();
  m_pCurFont->m_pos = m_fontStack.AddTail(m_pCurFont);
  return TRUE;
}

void CPrintContext::PopFont(CDC* pDC) {
  if (m_pCurFont == nullptr || pDC == nullptr) return;
  std::unique_ptr<CFontInfo> popped(m_fontStack.RemoveTail());
  if (!m_fontStack.IsEmpty()) {
    m_pCurFont = m_fontStack.GetTail();
    m_pPrevFont = pDC->SelectObject(&m_pCurFont->m_font);
    return;
  }
  // The device context must not keep a font that is about to be destroyed.
  if (m_hOwnFont != nullptr) pDC->SelectObject(m_hOwnFont);
  m_pCurFont = nullptr;
  m_pPrevFont = nullptr;
  m_hFontDC = nullptr;
  m_hOwnFont = nullptr;
}

void CPrintContext::ReleaseFonts() {
  if (m_fontStack.IsEmpty()) return;
  if (m_hFontDC != nullptr && m_hOwnFont != nullptr) ::SelectObject(m_hFontDC, m_hOwnFont);
  while (!m_fontStack.IsEmpty()) delete m_fontStack.RemoveTail();
  m_pCurFont = nullptr;
  m_pPrevFont = nullptr;
  m_hFontDC = nullptr;
  m_hOwnFont = nullptr;
}

void CPrintContext::PageAdvance(int nBottom) {
  if (m_nPageHeight <= 0) return;
  // An element drawn across the boundary carried the next free row onto a later
  // page: the page follows it there, so later elements break again.
  if (m_nUsedHeight >= m_nPageHeight) {
    const int pages = m_nUsedHeight / m_nPageHeight;
    m_nUsedHeight -= pages * m_nPageHeight;
    m_nPageTop += pages * m_nPageHeight;
    m_nPageBottom += pages * m_nPageHeight;
    // Not in that page's top margin.
    if (m_nUsedHeight < m_nPageSpace) {
      ::OffsetRect(&m_rcRow, 0, m_nPageSpace - m_nUsedHeight);
      ::OffsetRect(&m_rcCell, 0, m_nPageSpace - m_nUsedHeight);
      m_nUsedHeight = m_nPageSpace;
    }
  }
  if (nBottom <= m_nPageBottom) return;
  // Nothing drawn on this page yet: the element stays where it is, so one
  // taller than a page is drawn across the boundary. A page whose last row
  // ended within a row space of its bottom still breaks: the next row starts
  // at the top of the next page whatever space was left.
  if (m_nUsedHeight <= m_rcInner.top) return;
  const int offset = m_rcInner.bottom - m_nUsedHeight + 2 * m_nPageSpace;
  ::OffsetRect(&m_rcRow, 0, offset);
  ::OffsetRect(&m_rcCell, 0, offset);
  m_nUsedHeight = m_nPageSpace;
  m_nPageTop += m_nPageHeight;
  m_nPageBottom += m_nPageHeight;
}
