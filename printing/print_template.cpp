// The print-template interpreter: rows of text and tag cells, lines and tables.
#include "printing/print_template.h"

#include <algorithm>

#include "foundation/helpers/device_units.h"
#include "platform/win/tchar.h"

IMPLEMENT_DYNAMIC(CPrintXmlTemplate, CPrintObject)

namespace {

// A `left`, `top` or `height` of this value counts as absent.
constexpr int kAbsent = -999;
constexpr int kDefaultLineHeightMM = 5;
// Templates come with the print file: lengths beyond a kilometre are cut there,
// so that converting and adding them stays within int at any resolution.
constexpr int kMaxLengthMM = 1000000;

float LengthMM(int nMM) { return float(std::clamp(nMM, -kMaxLengthMM, kMaxLengthMM)); }

int HorzAlignOf(const CString& value) {
  if (value == L"center") return 1;
  if (value == L"right") return 2;
  return 0;
}

int VertAlignOf(const CString& value) {
  if (value == L"center") return 1;
  if (value == L"bottom") return 2;
  return 0;
}

// Pushes the element's `fontSize`/`fontFace` when it names either; answers
// whether a font was pushed (and so must be popped).
BOOL PushElementFont(CDC* pDC, const CMarkup& xml, CPrintContext& ctx) {
  const int nSize = xml.GetAttribInt(L"fontSize", 0);
  const CString strFace = xml.GetAttrib(L"fontFace");
  if (nSize <= 0 && strFace.IsEmpty()) return FALSE;
  return ctx.PushFont(pDC, nSize > 0 ? nSize : 0, strFace.IsEmpty() ? nullptr : strFace.GetString());
}

// The cell's `width`: N% (1 to 100) of the row, or N mm; anything else leaves
// auto width in force.
void ApplyCellWidth(CDC* pDC, const CString& strWidth, CPrintContext& ctx) {
  if (strWidth.IsEmpty()) return;
  const int n = _wtoi(strWidth);
  if (strWidth.Find(L'%') > 0) {
    if (n < 1 || n > 100) return;
    ctx.m_rcCell.right = ctx.m_rcCell.left + (ctx.m_rcRow.right - ctx.m_rcRow.left) * n / 100;
    ctx.m_bAutoWidth = FALSE;
  } else if (strWidth.Find(L'%') < 0 && n > 0) {
    ctx.m_rcCell.right = ctx.m_rcCell.left + PELKMMToPixelY(pDC->m_hAttribDC, LengthMM(n));
    ctx.m_bAutoWidth = FALSE;
  }
}

}  // namespace

CPrintXmlTemplate::CPrintXmlTemplate(LPCWSTR lpszTypeName, const tagPRINTXMLTEMPLATEITEM* pItems, UINT nItems)
    : CPrintObject(lpszTypeName), m_pItems(pItems), m_nItems(pItems != nullptr ? nItems : 0) {}

CPrintXmlTemplate::~CPrintXmlTemplate() = default;

void CPrintXmlTemplate::OnDraw(CView*, CDC*, const CRect&, CSize&) {}

CPrintData* CPrintXmlTemplate::BeginTable(CDC*, CMarkup&, LPCWSTR, CPrintData*) { return nullptr; }

CPrintData* CPrintXmlTemplate::GetNextTableLineData(CDC*, CMarkup&, LPCWSTR, CPrintData*) { return nullptr; }

void CPrintXmlTemplate::EndTable(CDC*, CMarkup&, LPCWSTR, CPrintData*, CPrintData*) {}

void CPrintXmlTemplate::DrawXml(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx) {
  xml.ResetPos();
  if (!xml.FindElem(L"doc")) return;
  xml.IntoElem();
  InterDrawXml(pDC, xml, pData, ctx);
  xml.OutOfElem();
}

void CPrintXmlTemplate::DrawTagText(CDC* pDC, CMarkup&, LPCWSTR lpszText, CPrintContext& ctx) {
  DrawTextCell(pDC, lpszText, ctx);
}

void CPrintXmlTemplate::DrawTagLine(CDC* pDC, CMarkup& xml, CPrintContext& ctx) {
  int nHeight = xml.GetAttribInt(L"height", kDefaultLineHeightMM);
  if (nHeight == kAbsent) nHeight = kDefaultLineHeightMM;
  ctx.m_rcRow.bottom = ctx.m_rcRow.top + PELKMMToPixelX(pDC->m_hAttribDC, LengthMM(nHeight));
  DrawLine(pDC, ctx);
}

void CPrintXmlTemplate::InterDrawXml(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx) {
  // Set by a row that drew and by a line: the next row then ends with a row
  // advance even when it draws nothing itself.
  BOOL bDrawn = FALSE;
  while (xml.FindElem()) {
    const CString strName = xml.GetTagName();
    if (strName == L"row") {
      if (InterDrawRow(pDC, xml, pData, ctx)) bDrawn = TRUE;
      if (bDrawn) {
        DrawTextCellEndRow(ctx);
        bDrawn = FALSE;
      }
    } else if (strName == L"line") {
      DrawTagLine(pDC, xml, ctx);
      bDrawn = TRUE;
    } else if (strName == L"table") {
      InterDrawTable(pDC, xml, pData, ctx);
    }
  }
}

BOOL CPrintXmlTemplate::InterDrawRow(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx) {
  const int nLeft = xml.GetAttribInt(L"left", kAbsent);
  if (nLeft != kAbsent) {
    ctx.m_rcRow.left =
        ctx.m_rcDraw.left + ctx.m_nPageSpace + PELKMMToPixelX(pDC->m_hAttribDC, LengthMM(nLeft));
    ctx.m_rcCell = ctx.m_rcRow;
  }
  const int nTop = xml.GetAttribInt(L"top", kAbsent);
  if (nTop != kAbsent) {
    const int y = ctx.m_nPageTop + ctx.m_nPageSpace + PELKMMToPixelY(pDC->m_hAttribDC, LengthMM(nTop));
    ctx.m_rcRow.top = ctx.m_rcRow.bottom = y;
    ctx.m_rcCell = RECT{ctx.m_rcRow.left, y, ctx.m_rcRow.right, y};
  }
  const int nHeight = xml.GetAttribInt(L"height", kAbsent);
  if (nHeight != kAbsent) {
    ctx.m_rcRow.bottom = ctx.m_rcRow.top + PELKMMToPixelY(pDC->m_hAttribDC, LengthMM(nHeight));
    ctx.m_rcCell = ctx.m_rcRow;
  }
  const BOOL bRowFont = PushElementFont(pDC, xml, ctx);
  BOOL bDrawn = FALSE;
  xml.IntoElem();
  while (xml.FindElem()) {
    if (InterDrawCell(pDC, xml, pData, ctx)) bDrawn = TRUE;
  }
  xml.OutOfElem();
  if (bRowFont) ctx.PopFont(pDC);
  return bDrawn;
}

BOOL CPrintXmlTemplate::InterDrawCell(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx) {
  ApplyCellWidth(pDC, xml.GetAttrib(L"width"), ctx);
  const BOOL bCellFont = PushElementFont(pDC, xml, ctx);
  ctx.m_nHorzAlign = HorzAlignOf(xml.GetAttrib(L"align"));
  ctx.m_nVertAlign = VertAlignOf(xml.GetAttrib(L"vertAlign"));
  BOOL bDrawn = FALSE;
  const CString strName = xml.GetTagName();
  if (strName == L"text") {
    // The inner markup as written: entity references stay as they are.
    DrawTextCell(pDC, xml.GetElemContent(), ctx);
    bDrawn = TRUE;
  } else if (PFN_PRINTXMLTEMPLATEHANDLER pfn = FindHandler(strName)) {
    (this->*pfn)(pDC, xml, pData, ctx);
    bDrawn = TRUE;
  }
  if (bCellFont) ctx.PopFont(pDC);
  return bDrawn;
}

void CPrintXmlTemplate::InterDrawTable(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx) {
  const CString strId = xml.GetAttrib(L"id");
  CPrintData* pTable = BeginTable(pDC, xml, strId, pData);
  if (pTable == nullptr) return;
  // The body is parsed once and interpreted from its start for every line; a
  // body that does not parse draws nothing, but the lines are still taken.
  const CString strBody = L"<doc>" + xml.GetElemContent() + L"</doc>";
  CMarkup body;
  const bool bParsed = body.SetDoc(strBody);
  while (CPrintData* pLine = GetNextTableLineData(pDC, xml, strId, pTable)) {
    if (!bParsed) continue;
    body.ResetPos();
    if (body.FindElem(L"doc") && body.IntoElem()) InterDrawXml(pDC, body, pLine, ctx);
  }
  EndTable(pDC, xml, strId, pData, pTable);
}

PFN_PRINTXMLTEMPLATEHANDLER CPrintXmlTemplate::FindHandler(LPCWSTR lpszTag) const {
  for (UINT i = 0; i < m_nItems; ++i) {
    const tagPRINTXMLTEMPLATEITEM& item = m_pItems[i];
    if (item.pfnHandler != nullptr && item.lpszTag != nullptr && _wcsicmp(item.lpszTag, lpszTag) == 0)
      return item.pfnHandler;
  }
  return nullptr;
}
