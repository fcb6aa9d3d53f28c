// The skin data of standard edits: the edit paints its own text over the
// skin's image (a pattern brush), and the edit info's line mode, read-only
// and password settings agree with the edit's styles.
#include <cwchar>
#include <memory>

#include "platform/ui/controls/edit.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/stdpaint/std_paint.h"

namespace {

// Keeps an edit control's styles and the skin's edit settings in step, while the control goes on
// drawing its own text. OnInitSkin reconciles both sides once: a setting the skin defines goes to
// the window, one it omits is read from the window. SetSkinProp later changes single style bits
// through m_dwStyle. OnPaint leaves drawing to the control, whose background comes from
// OnCtlColor, and the text handlers mark the scroll bars as changed when the content may have
// altered.
DWORD Follow(DWORD style, DWORD bit, int on) { return on ? (style | bit) : (style & ~bit); }

}  // namespace

CQVSEditData::CQVSEditData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSEditData::~CQVSEditData() = default;

std::unique_ptr<CQVSWndPxy> CQVSEditData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSEditData>(set, hwnd, skinChildren);
}

// Changes gather in a local style and are written once at the end. For example, 0x50000020
// (password) with a skin saying read-only on and password off becomes 0x50000820, then 0x50000800.
// Without edit info nothing beyond the base's set-up happens.
void CQVSEditData::OnInitSkin() {
  CQVSWndData::OnInitSkin();
  CQVSCtrl* ctrl = GetSkinCtrl();
  auto* edit = dynamic_cast<CQVSEditInfoData*>(ctrl);
  if (!m_hWnd || !edit) return;
  const DWORD oldStyle = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
  DWORD style = oldStyle;

  // A setting the skin leaves out is taken from the window, so the skin's
  // elements and scripts see what the window does.
  if (edit->m_ullEditBits & QvsEditProp::m_bMultiline)
    style = Follow(style, ES_MULTILINE, edit->m_bMultiline);
  else if (oldStyle & ES_MULTILINE)
    ctrl->SetProp(L"multiline", L"true", L"style", nullptr);

  // The message changes the live control, but style was read before it. The local copy must
  // follow, or the write at the end would put the old read-only bit back.
  if (edit->m_ullEditBits & QvsEditProp::m_bReadOnly) {
    SendMessageW(m_hWnd, EM_SETREADONLY, edit->m_bReadOnly ? TRUE : FALSE, 0);
    style = Follow(style, ES_READONLY, edit->m_bReadOnly);
  } else if (oldStyle & ES_READONLY) {
    ctrl->SetProp(L"readonly", L"true", L"style", nullptr);
  }

  if (edit->m_ullEditBits & QvsEditProp::m_bPassword) {
    style = Follow(style, ES_PASSWORD, edit->m_bPassword);
    SendMessageW(m_hWnd, EM_SETPASSWORDCHAR, edit->m_bPassword ? L'*' : 0, 0);
  } else if (oldStyle & ES_PASSWORD) {
    ctrl->SetProp(L"password", L"true", L"style", nullptr);
  }

  // Must come after the block above, whose '*' it replaces. Only the first character of the skin's
  // string is used, and an empty string leaves the mask as it is.
  if (edit->m_bPassword && (edit->m_ullEditBits & QvsEditProp::m_strPasswordChar) &&
      !edit->m_strPasswordChar.IsEmpty())
    SendMessageW(m_hWnd, EM_SETPASSWORDCHAR, edit->m_strPasswordChar.GetString()[0], 0);

  if (style != oldStyle) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSEditData::OnInitSkin", __LINE__,
                   L"set new edit style:hwnd=%p,oldstyle=%08x,newstyle=%08x\n", m_hWnd, oldStyle, style);
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
  }
}

// Any value other than "true" in any letter case, null included, clears the bit: "readonly" with
// "TRUE" turns 0x50000004 into 0x50000804. An unknown name changes no bit and still answers
// QVS_OK.
int CQVSEditData::SetSkinProp(const wchar_t* name, const wchar_t* value) {
  static const struct {
    const wchar_t* name;
    DWORD bit;
  } kStyles[] = {{L"readonly", ES_READONLY},
                 {L"multiline", ES_MULTILINE},
                 {L"wantreturn", ES_WANTRETURN},
                 {L"border", WS_BORDER}};
  const bool on = value != nullptr && _wcsicmp(value, L"true") == 0;
  for (const auto& entry : kStyles) {
    if (name != nullptr && _wcsicmp(name, entry.name) == 0) m_dwStyle = Follow(m_dwStyle, entry.bit, on);
  }
  // This replaces the whole style word, so m_dwStyle has to hold the window's other bits as well.
  if (m_hWnd) SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
  return QVS_OK;
}

BOOL CQVSEditData::OnEraseBkgnd(WPARAM, LPARAM, LRESULT* result) {
  // The edit fills its background with the skin's brush as it paints.
  *result = 1;
  return TRUE;
}

// FALSE lets the key go on to the edit whatever the base answered. Invalidating beforehand works
// because it only marks the area; painting follows later. A disabled or read-only edit is not
// repainted, since typing cannot change its text.
BOOL CQVSEditData::OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CQVSWndData::OnKeyDown(wParam, lParam, result);
  if (IsWindowEnabled(m_hWnd) && !(m_dwStyle & ES_READONLY)) InvalidateRect(m_hWnd, nullptr, TRUE);
  return FALSE;
}

// Declines the message so that the edit paints its own text.
BOOL CQVSEditData::OnPaint(WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CQVSEditData::OnCtlColor(CQVSWndData* parent, UINT, HDC dc, HWND child, LRESULT* brush) {
  *brush = 0;
  CQVSCtrl* ctrl = GetSkinCtrl();
  // Any DC other than the memory DC gets the skin's text background brush; a null control counts
  // as not transparent.
  if (dc != m_memDC.GetSafeHdc()) {
    *brush = QvsSkinCtlColors(*this, dc, ctrl && ctrl->m_bTxtBkTransparent, QVS_INFO_TXTBKCOLOR,
                              &CQVSCtrlInfoData::m_txtBkColor);
  } else if (IsTransparent() && parent) {
    parent->CopyParentImageTo(child, dc);
  }
  return TRUE;
}

// The old procedure runs first so that the bars are marked with the new text already in place.
// Scroll-bar mode 2 skips this and leaves the message untaken.
BOOL CQVSEditData::OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_nScrollBarMode == 2) return FALSE;
  *result = CallOldWndProc(WM_SETTEXT, wParam, lParam);
  if (HasHScroll()) MarkScrollBarChanged(TRUE);
  if (HasVScroll()) MarkScrollBarChanged(FALSE);
  return TRUE;
}

// Cut, paste and undo can change the text's extent, so the present bars are marked; FALSE then
// lets the edit carry out the command itself.
BOOL CQVSEditData::OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT*) {
  if (m_nScrollBarMode == 2 || !(message == WM_CUT || message == WM_PASTE || message == WM_UNDO))
    return FALSE;
  if (HasHScroll()) MarkScrollBarChanged(TRUE);
  if (HasVScroll()) MarkScrollBarChanged(FALSE);
  return FALSE;
}
