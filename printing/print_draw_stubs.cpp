// Placeholder bodies of the drawing context and primitives, so the library
// links until the drawing code replaces this file.
#include "printing/print_context.h"
#include "printing/print_object.h"

CPrintContext::CPrintContext() = default;

CPrintContext::~CPrintContext() {
  while (!m_fontStack.IsEmpty()) delete m_fontStack.RemoveTail();
}

BOOL CPrintContext::PushFont(CDC*, int, LPCTSTR) { return FALSE; }
void CPrintContext::PopFont(CDC*) {}
void CPrintContext::PageAdvance(int) {}

void CPrintObject::PrepareDrawContext(CDC*, CPrintContext&, const CRect&) {}
void CPrintObject::DrawTextCell(CDC*, LPCTSTR, CPrintContext&) {}
void CPrintObject::DrawTextCellEndRow(CPrintContext&) {}
void CPrintObject::DrawTextRow(CDC*, LPCTSTR, CPrintContext&, UINT) {}
void CPrintObject::DrawLine(CDC*, CPrintContext&) {}
void CPrintObject::DrawBarcodeCell(CDC*, LPCTSTR, CPrintContext&) {}
void CPrintObject::DrawBarcodeLine(CDC*, LPCTSTR, CPrintContext&) {}
