// The text instance: its content (or the parent's or window's text) drawn in
// its font, colours and alignment, measured once per area width so that an
// "autowidth" or "autoheight" element can size itself to the text.
#include <algorithm>
#include <cwchar>

#include "skin/elements/draw_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/simple_instances.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_resources.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Both are bits of the definition's m_ullTextBits. Whether a content counts as given is decided by
// the bit and not by the string, so an empty content with its bit set is still a content.
constexpr ULONGLONG kContentSet = 0x10;
constexpr ULONGLONG kDisableFontSet = 0x8;
constexpr COLORREF kGreyText = 0x808080;
constexpr int kColorStyleNormal = 0, kColorStyleAuto = 1, kColorStyleGray = 2;
// Shared by the horizontal and the vertical alignment; Load treats every other value as left or
// top.
constexpr int kAlignCenter = 2, kAlignFar = 3;

// Null when the definition is not a text definition, so callers test the result before they use
// it.
CQVSDrawElementText* TextDef(CQVSDrawElement* definition) {
  return dynamic_cast<CQVSDrawElementText*>(definition);
}

// The area less the four scaled paddings.
RECT InsidePaddings(const RECT& area, const CQVSDrawElement& def) {
  // Nothing is clamped: an area from 0 to 100 with paddings 5 and 10 gives 5 to 90, but paddings
  // wider than the area give a negative width, which FittedFont answers with no fitted font.
  return RECT{area.left + def.m_leftPadding.m_scaled, area.top + def.m_topPadding.m_scaled,
              area.right - def.m_rightPadding.m_scaled, area.bottom - def.m_bottomPadding.m_scaled};
}

// Returns the object that was selected before, for the caller to put back. Null means that the
// DC's font was left as it was and there is nothing to restore.
HGDIOBJ SelectFontRes(HDC dc, CQVSResFont* font) {
  HFONT handle = font ? font->GetHFont(dc) : nullptr;
  return handle ? SelectObject(dc, handle) : nullptr;
}

// The width of one line of text in the DC's font.
int LineWidth(HDC dc, const wchar_t* text, UINT format) {
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT only computes the rectangle and paints nothing. Ellipsis and word break are masked
  // out so that the full, uncut line is measured.
  DrawTextW(dc, text, -1, &calc, (format & ~(DT_END_ELLIPSIS | DT_WORDBREAK)) | DT_SINGLELINE | DT_CALCRECT);
  return calc.right - calc.left;
}

// The DC's font in the largest size (down to one pixel) whose line of text
// fits `width`; null when the line fits as it is or the font cannot be read.
// Shrinking, rather than cutting, keeps a long amount readable whole.
HFONT FittedFont(HDC dc, const wchar_t* text, UINT format, int width) {
  const int natural = LineWidth(dc, text, format);
  // Also covers empty text: past this line natural is greater than width and width is at least 1,
  // so the division below cannot be by zero.
  if (width <= 0 || natural <= width) return nullptr;
  LOGFONTW font{};
  if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font) == 0 || font.lfHeight == 0)
    return nullptr;
  // The sign of lfHeight tells character height (negative) from cell height (positive), so the
  // scaling works on the magnitude and the sign is put back.
  const int sign = font.lfHeight < 0 ? -1 : 1;
  const LONG height = font.lfHeight * sign;
  const LONG wide = font.lfWidth;
  // Text width follows the size nearly in proportion: start there, then step down.
  for (LONG h = std::max<LONG>(1, height * width / natural); h >= 1; --h) {
    font.lfHeight = sign * h;
    // A width of 0 stays 0, which leaves the choice of width to the font mapper; an explicit width
    // shrinks in step with the height.
    font.lfWidth = wide * h / height;
    HFONT candidate = CreateFontIndirectW(&font);
    if (candidate == nullptr) return nullptr;
    HGDIOBJ old = SelectObject(dc, candidate);
    const bool fits = LineWidth(dc, text, format) <= width;
    // The candidate leaves the DC before it is returned or deleted.
    SelectObject(dc, old);
    // At one pixel the candidate is returned even if the line is still too wide. The caller owns
    // the returned font and must delete it.
    if (fits || h == 1) return candidate;
    DeleteObject(candidate);
  }
  return nullptr;
}

}  // namespace

CQVSDrawElementTextInst::~CQVSDrawElementTextInst() = default;

int CQVSDrawElementTextInst::CreateDispatch() {
  if (m_pDisp == nullptr)
    m_pDisp = CQVSScriptHooks::Get().MakeElementObject(QvsScriptKind::kTextElement, this);
  return QVS_OK;
}

void CQVSDrawElementTextInst::ApplyChange(const QVSINSTCHANGE& change) {
  // The flags and the measurement are dropped before the base handles the change, so that work it
  // sets off does not meet old values. Load and Measure rebuild them on demand.
  if (change.flags & QVS_CHG_LAYOUT) {
    m_bFormatReady = 0;
    m_bMeasured = 0;
  }
  CQVSDrawElementInst::ApplyChange(change);
}

// The first source that applies wins: run-time text, the skin's content, the parent's text, the
// window's text, then empty. The returned pointer belongs to *out and lasts only as long as that
// string is unchanged.
const wchar_t* CQVSDrawElementTextInst::GetText(CQVString* out, const wchar_t* /*path*/) {
  if (out == nullptr) return nullptr;
  CQVSDrawElementText* def = TextDef(m_pDef);
  if (m_bContentSet) {
    out->Assign(m_strContent.GetString());
  } else if (def != nullptr && (def->m_ullTextBits & kContentSet)) {
    out->Assign(def->m_strContent.GetString());
  } else if (m_pParent != nullptr) {
    m_pParent->GetText(out, nullptr);
  } else if (m_pCtrl != nullptr && m_pCtrl->GetProxy() != nullptr) {
    m_pCtrl->GetProxy()->GetText(*out);
  } else {
    out->Clear();
  }
  return out->GetString();
}

int CQVSDrawElementTextInst::SetText(const wchar_t* text, const wchar_t* /*path*/, int hint) {
  CQVSDrawElementText* def = TextDef(m_pDef);
  if (def == nullptr) return QVS_E_NOTSUPPORTED;
  if (text == nullptr) text = L"";
  // With neither a run-time text nor a skin content nothing counts as equal, so setting an empty
  // text is stored and from then on hides the parent's or window's text.
  const bool same =
      m_bContentSet ? wcscmp(m_strContent.GetString(), text) == 0
                    : (def->m_ullTextBits & kContentSet) && wcscmp(def->m_strContent.GetString(), text) == 0;
  if (same) return QVS_E_NOTSUPPORTED;
  m_strContent.Assign(text);
  m_bContentSet = 1;
  m_bMeasured = 0;
  // A new text alone repaints; Draw asks for a re-layout when the element sizes itself.
  ApplyChange(QVSINSTCHANGE{L"content", text, QVS_CHG_STATEREL, hint});
  return QVS_OK;
}

BOOL CQVSDrawElementTextInst::Load(HDC /*dc*/) {
  if (m_bFormatReady) return TRUE;
  CQVSDrawElementText* def = TextDef(m_pDef);
  if (def == nullptr) return FALSE;
  UINT format = def->m_nTxtHorzAlign == kAlignCenter ? DT_CENTER
                : def->m_nTxtHorzAlign == kAlignFar  ? DT_RIGHT
                                                     : DT_LEFT;
  // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so a multiline
  // text stays at the top.
  if (def->m_nTxtVertAlign == kAlignCenter) format |= DT_VCENTER;
  if (def->m_nTxtVertAlign == kAlignFar) format |= DT_BOTTOM;
  if (def->m_bEllipsis) format |= DT_END_ELLIPSIS;
  format |= def->m_bMultiline ? DT_WORDBREAK : DT_SINGLELINE;
  m_nFormat = format;
  m_bFormatReady = 1;
  return TRUE;
}

void CQVSDrawElementTextInst::Measure(HDC dc) {
  CQVSDrawElementText* def = TextDef(m_pDef);
  if (m_bMeasured || def == nullptr) return;
  RECT rect = InsidePaddings(m_rcArea, *def);
  // Keeps the text that was measured; Draw compares with it to notice that the size is out of
  // date.
  GetText(&m_strLastText, nullptr);
  HGDIOBJ old = SelectFontRes(dc, def->GetFontRes());
  // Taken before DrawTextW, because DT_CALCRECT overwrites the rectangle with the text's extent.
  m_nMeasuredWidth = rect.right - rect.left;
  DrawTextW(dc, m_strLastText.GetString(), -1, &rect, m_nFormat | DT_CALCRECT | DT_NOCLIP);
  if (old != nullptr) SelectObject(dc, old);
  m_nTextWidth = rect.right - rect.left;
  m_nTextHeight = rect.bottom - rect.top;
  // A text that is not empty but came out with no width is not accepted, so the next call measures
  // again.
  m_bMeasured = m_strLastText.IsEmpty() || m_nTextWidth >= 1;
}

int CQVSDrawElementTextInst::GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth,
                                          BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                                          int* height) {
  return QvsSelfSizedFixedSize(*this, proxy, dc, rect, autoWidth, widthFixed, width, autoHeight, heightFixed,
                               height, [&](int* w, int* h) {
                                 // Measure passes m_nFormat to DrawTextW, so the format has to be
                                 // built first.
                                 if (!m_bFormatReady) Load(dc);
                                 Measure(dc);
                                 // Paddings of 4 and 4 around a text 52 wide ask for a width of
                                 // 60.
                                 const CQVSDrawElement& def = *m_pDef;
                                 *w = def.m_leftPadding.m_scaled + def.m_rightPadding.m_scaled + m_nTextWidth;
                                 *h =
                                     def.m_topPadding.m_scaled + def.m_bottomPadding.m_scaled + m_nTextHeight;
                                 return true;
                               });
}

int CQVSDrawElementTextInst::RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                                         const wchar_t* part, int hintX, int hintY, DWORD placement,
                                         int extra) {
  const int code =
      CQVSDrawElementInst::RealizeArea(proxy, dc, update, reference, part, hintX, hintY, placement, extra);
  if (code != QVS_OK) return code;
  CQVSDrawElementText* def = TextDef(m_pDef);
  const int areaWidth = m_rcArea.right - m_rcArea.left;
  // Only wrapped text has a height that depends on the width: two lines at one width may become
  // three at a narrower one.
  if (def != nullptr && def->m_bAutoHeight && def->m_bMultiline && m_nMeasuredWidth != areaWidth) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDrawElementTextInst::RealizeArea", __LINE__,
                   L"(%s)multiline text need recalc size:using width=%u,current=(%u,%u)\n",
                   def->GetId().GetString(), static_cast<unsigned>(m_nMeasuredWidth),
                   static_cast<unsigned>(areaWidth), static_cast<unsigned>(m_rcArea.bottom - m_rcArea.top));
    // Cleared before the new layout is requested; otherwise Measure would return at once and the
    // old height would be used again.
    m_bMeasured = 0;
    if (m_pCtrl != nullptr) {
      m_pCtrl->RequestRealize(this, TRUE);
      m_pCtrl->RequestRealizeDependents(this);
    }
  } else {
    m_bMeasured = 1;
  }
  return QVS_OK;
}

int CQVSDrawElementTextInst::Draw(CQVSInstHost* /*proxy*/, HDC dc, const RECT* rect, DWORD stamp,
                                  const RECT* clip) {
  RECT r;
  // A draw that misses the clip rectangle ends here and leaves the draw stamp untouched.
  if (!QvsDrawTarget(rect, m_rcArea, clip, &r)) return 0;
  m_dwDrawStamp = stamp;
  CQVSDrawElementText* def = TextDef(m_pDef);
  if (def == nullptr || (!IsLoaded() && !Load(dc))) return 0;
  RECT textRect = InsidePaddings(r, *def);

  CQVString text;
  GetText(&text, nullptr);
  // Catches changes that never pass through SetText, such as a new parent or window text. This
  // draw still paints the new text in the present area; the request repeats on each draw until
  // Measure has stored the new text.
  if (wcscmp(text.GetString(), m_strLastText.GetString()) != 0 && (def->m_bAutoWidth || def->m_bAutoHeight)) {
    m_bMeasured = 0;
    if (m_pCtrl != nullptr) {
      m_pCtrl->RequestRealize(this, TRUE);
      m_pCtrl->RequestRealizeDependents(this);
    }
  }

  const bool disabled = (m_dwFlags & QVS_INST_DISABLED) != 0;
  const int enabled = disabled ? 0 : 1;
  const bool hasColor = def->HasTextColor(enabled) != 0;
  COLORREF color = hasColor ? def->GetTextColor(enabled) : 0;
  // Grey overrides a defined colour: in the grey style at all times, in the automatic style only
  // while disabled.
  if (def->m_nColorStyle == kColorStyleGray || (def->m_nColorStyle == kColorStyleAuto && disabled))
    color = kGreyText;
  // Without a defined colour the DC's colour stays for the caller: set and put back.
  const COLORREF oldColor = SetTextColor(dc, color);
  COLORREF back = 0;
  const bool opaque = def->GetTextBackColor(enabled, &back) != 0;
  const COLORREF oldBack = opaque ? SetBkColor(dc, back) : 0;
  const int oldMode = SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);

  CQVSResFont* font = nullptr;
  // The font for the disabled state needs its bit and a resource; if either is lacking, the normal
  // font is used.
  if (disabled && (def->m_ullTextBits & kDisableFontSet)) font = def->GetDisableFontRes();
  if (font == nullptr) font = def->GetFontRes();
  HGDIOBJ oldFont = SelectFontRes(dc, font);

  // Must follow the font selection above, because FittedFont starts from the font currently in the
  // DC.
  HFONT fitted = def->m_bFitFont && !def->m_bMultiline
                     ? FittedFont(dc, text.GetString(), m_nFormat, textRect.right - textRect.left)
                     : nullptr;
  HGDIOBJ beforeFit = fitted != nullptr ? SelectObject(dc, fitted) : nullptr;

  DrawBackground(dc, &textRect);
  DrawTextW(dc, text.GetString(), -1, &textRect, m_nFormat);

  // Undone in reverse order: the fitted font has to leave the DC before it can be deleted, and
  // only then does the caller's font return.
  if (fitted != nullptr) {
    SelectObject(dc, beforeFit);
    DeleteObject(fitted);
  }

  if (hasColor || def->m_nColorStyle != kColorStyleNormal) SetTextColor(dc, oldColor);
  if (opaque) SetBkColor(dc, oldBack);
  SetBkMode(dc, oldMode);
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  return 1;
}
