// CPrintObject: construction, settings and the default virtual operations.
#include "printing/print_object.h"

#include "foundation/framework/result_codes.h"
#include "foundation/helpers/paper_sizes.h"

// Gives the base print object its settings and plain answers for the virtual operations, so a
// concrete class overrides only what it carries. OnDraw stays pure virtual, which is why the class
// is registered as dynamic but not as creatable by name.
IMPLEMENT_DYNAMIC(CPrintObject, CObject)

CPrintObject::CPrintObject(LPCTSTR lpszTypeName) : m_strTypeName(lpszTypeName), m_strFontFace(L"宋体") {}

CPrintObject::~CPrintObject() = default;

DWORD CPrintObject::SaveData(CMarkup&) { return RESULT_OK; }
DWORD CPrintObject::LoadData(CMarkup&) { return RESULT_UNSUPPORTED; }
DWORD CPrintObject::SaveTemplate(CMarkup&) { return RESULT_UNSUPPORTED; }
DWORD CPrintObject::LoadTemplate(CMarkup&) { return RESULT_OK; }

// Id and size are set together in both branches: an unknown code is not kept but becomes 9 with
// 210 x 297 mm.
void CPrintObject::SetStandardPageSize(int nPageId) {
  m_bCustomPage = FALSE;
  PELK_PAGE_MM size = {0, 0};
  if (PelkGetStandardPageSize(nPageId, &size)) {
    m_nPageId = nPageId;
    m_sizePage = CSize(size.cx, size.cy);
  } else {
    m_nPageId = PELK_DEFAULT_PAGE_ID;
    m_sizePage = CSize(210, 297);
  }
}

void CPrintObject::SetCustomPageSize(CSize sizeMM) {
  m_sizePage = sizeMM;
  m_bCustomPage = TRUE;
}

// Only an exact 0 is replaced; 0.5 is stored as 0.5.
void CPrintObject::SetBarcodePenWidth(float fMM) {
  m_fBarcodePen = fMM == 0.0f ? PELK_ZERO_BARCODE_PEN : fMM;
}

// Like the three handlers below, this ignores the template data and prints the object's own
// string, so the tag works whatever data is passed.
void CPrintObject::DrawBusiness(CDC* pDC, CMarkup&, CPrintData*, CPrintContext& ctx) {
  DrawTextCell(pDC, m_strBusiness, ctx);
}
void CPrintObject::DrawStation(CDC* pDC, CMarkup&, CPrintData*, CPrintContext& ctx) {
  DrawTextCell(pDC, m_strStation, ctx);
}
void CPrintObject::DrawCashier(CDC* pDC, CMarkup&, CPrintData*, CPrintContext& ctx) {
  DrawTextCell(pDC, m_strCashier, ctx);
}
void CPrintObject::DrawRemark(CDC* pDC, CMarkup&, CPrintData*, CPrintContext& ctx) {
  DrawTextCell(pDC, m_strRemark, ctx);
}
