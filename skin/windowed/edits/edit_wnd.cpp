// The edit window: construction, its window class, its buffer and skin, the
// settings read from its edit element, and the views the buffer tells.
#include "skin/windowed/edits/edit_wnd.h"

#include <cwchar>

#include "skin/ctrlskins/edit_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/windowed_kinds.h"

CQVSEditCtrl::CQVSEditCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren) {}

// A control destroyed without its window's WM_DESTROY still leaves its buffer.
CQVSEditCtrl::~CQVSEditCtrl() { LeaveBuffer(); }

ATOM CQVSEditCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_EDIT", L"CQVSEditCtrl::RegisterClassW",
                              L"register edit class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSEditCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSEditCtrl>(set, hwnd, skinChildren);
}

// --- the skin ---

int CQVSEditCtrl::LoadSkinInstances(HDC dc) {
  const int loaded = CQVSCtrlBase::LoadSkinInstances(dc);
  m_pEditElement = dynamic_cast<CQVSEdit*>(GetSkinCtrl());
  return loaded;
}

CQVSEdit* CQVSEditCtrl::GetEditElement() const {
  return m_pEditElement != nullptr ? m_pEditElement : dynamic_cast<CQVSEdit*>(GetSkinCtrl());
}

void CQVSEditCtrl::PreInitSkin() { AttachBuffer(); }

void CQVSEditCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  m_pEditElement = dynamic_cast<CQVSEdit*>(GetSkinCtrl());
  if (m_pEditElement != nullptr && m_pBuffer != nullptr) {
    // The skin's text may have come in already as WM_SETTEXT while the skin
    // was applied: the initial text replaces it rather than doubling it.
    if (!m_pBuffer->IsEmpty()) DeleteAll(FALSE);
    FilterNumber(&m_pEditElement->m_strText);
    InsertAtStart(m_pEditElement->m_strText.GetString(), TRUE, TRUE, nullptr);
  }
  m_bFocused = m_hWnd != nullptr && GetFocus() == m_hWnd;
  UpdatePrompt();
}

int CQVSEditCtrl::OnPxyDestroy() {
  LeaveBuffer();
  ResetView();
  return CQVSCtrlBase::OnPxyDestroy();
}

void CQVSEditCtrl::OnPxyInstPropChanged(const wchar_t* property) {
  CQVSCtrlBase::OnPxyInstPropChanged(property);
  if (property == nullptr || wcscasecmp(property, L"text") != 0) return;
  CQVSEdit* edit = GetEditElement();
  if (edit == nullptr || m_pBuffer == nullptr) return;
  DeleteAll(FALSE);
  InsertAtStart(edit->m_strText.GetString(), FALSE, TRUE, nullptr);
  UpdatePrompt();
}

// --- the buffer ---

void CQVSEditCtrl::LeaveBuffer() {
  if (m_pBuffer == nullptr) return;
  CQVSEditBuffer* buffer = m_pBuffer;
  m_pBuffer = nullptr;       // the buffer may tell this view of its reset while it goes
  buffer->RemoveView(this);  // deletes it when this was its last view
}

void CQVSEditCtrl::AttachBuffer() {
  LeaveBuffer();
  m_bPromptShown = FALSE;
  m_pBuffer = CreateBuffer();
  if (m_pBuffer != nullptr) m_pBuffer->AddView(this);
  ResetView();
  RecalcVertScrollBar(FALSE);
  RecalcHorzScrollBar(FALSE);
}

CQVSEditBuffer* CQVSEditCtrl::CreateBuffer() {
  auto buffer = std::make_unique<CQVSEditBuffer>();
  buffer->InitEmpty(this);
  // The buffer frees itself when its last view leaves (RemoveView).
  return buffer.release();
}

void CQVSEditCtrl::ResetView() {
  m_nTopLine = 0;
  m_nFirstChar = 0;
  m_nCaretColumn = -1;
  m_nLastFirstChar = -1;
  m_nLineHeight = -1;
  m_nCharWidth = -1;
  m_nScreenLines = -1;
  m_nScreenChars = -1;
  m_nMaxLineWidth = -1;
  m_nTabSize = 4;
  m_ptCaret = m_ptAnchor = m_ptSelStart = m_ptSelEnd = POINT{};
  m_ptDrawSelStart = m_ptDrawSelEnd = POINT{};
  m_bMouseSelecting = m_bWordSelection = m_bLineSelection = FALSE;
  UpdateCaret();
  if (m_pBuffer != nullptr && m_pBuffer->GetTabSize() != m_nTabSize) m_pBuffer->SetTabSize(m_nTabSize);
}

void CQVSEditCtrl::UpdateView(CQVSEditView* /*source*/, CUpdateContext* context, DWORD code, int line) {
  if (code == QVS_EDIT_UPDATE_RESET) {
    ResetView();
    RecalcVertScrollBar(FALSE);
    RecalcHorzScrollBar(FALSE);
    return;
  }
  InvalidateLines(line, -1);
  if (context != nullptr) {
    context->AdjustPoint(&m_ptCaret);
    context->AdjustPoint(&m_ptSelStart);
    context->AdjustPoint(&m_ptSelEnd);
    context->AdjustPoint(&m_ptAnchor);
    POINT top{0, m_nTopLine};
    context->AdjustPoint(&top);
    m_nTopLine = top.y;
    NormalizeSelection();
    UpdateCaret();
  }
  if (code & 0x2) RecalcVertScrollBar(FALSE);
  if (code & 0x1) {
    m_nMaxLineWidth = -1;
    RecalcHorzScrollBar(FALSE);
  }
}

// --- settings ---

namespace {

// A flag of the edit info (its edit data or its control data); off without one.
template <class Data>
BOOL EditFlag(CQVSEdit* edit, int Data::*flag) {
  return edit != nullptr && static_cast<Data*>(edit)->*flag != 0;
}

// A size of the edit info, scaled to the screen; 0 without one.
int EditSize(CQVSEdit* edit, CQVSSizeValue CQVSEditInfoData::*size) {
  return edit != nullptr ? (static_cast<CQVSEditInfoData*>(edit)->*size).m_scaled : 0;
}

}  // namespace

BOOL CQVSEditCtrl::IsMultiLine() { return EditFlag(GetEditElement(), &CQVSEditInfoData::m_bMultiline); }
BOOL CQVSEditCtrl::IsPassword() { return EditFlag(GetEditElement(), &CQVSEditInfoData::m_bPassword); }
BOOL CQVSEditCtrl::IsNumber() { return EditFlag(GetEditElement(), &CQVSEditInfoData::m_bNumber); }
BOOL CQVSEditCtrl::WantsReturn() { return EditFlag(GetEditElement(), &CQVSEditInfoData::m_bWantReturn); }
BOOL CQVSEditCtrl::IsTransparent() { return EditFlag(GetEditElement(), &CQVSCtrlInfoData::m_bTransparent); }
BOOL CQVSEditCtrl::IsTextBkTransparent() {
  return EditFlag(GetEditElement(), &CQVSCtrlInfoData::m_bTxtBkTransparent);
}

wchar_t CQVSEditCtrl::GetPasswordChar() {
  CQVSEdit* edit = GetEditElement();
  return edit != nullptr ? edit->GetPasswordChar() : L'*';
}

int CQVSEditCtrl::GetMarginLeft() { return EditSize(GetEditElement(), &CQVSEditInfoData::m_marginLeft); }
int CQVSEditCtrl::GetMarginRight() { return EditSize(GetEditElement(), &CQVSEditInfoData::m_marginRight); }

void CQVSEditCtrl::SetMargins(int left, int right, DWORD which) {
  CQVSEdit* edit = GetEditElement();
  if (edit == nullptr) return;
  if (which & EC_LEFTMARGIN) edit->m_marginLeft.m_scaled = left;
  if (which & EC_RIGHTMARGIN) edit->m_marginRight.m_scaled = right;
  // The columns that fit changed: measured again on the next use.
  m_nScreenChars = -1;
  m_nLastFirstChar = -1;
  RecalcHorzScrollBar(FALSE);
  InvalidateLines(0, -1);
  UpdateCaret();
}
