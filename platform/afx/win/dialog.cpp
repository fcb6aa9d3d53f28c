/*
 * Turns a dialog template into a window and runs it modally or modelessly. DoModal and Create
 * resolve the template to bytes with LoadTemplate, then CreateFromTemplate makes the window under
 * a creation hook that ties it to the object. WM_INITDIALOG arrives during that call and leads to
 * OnInitDialog, which fills the controls; OnOK reads them back before ending the dialog. A modal
 * run holds state in m_nFlags and m_hWndTop, so PreModal and PostModal must stay paired.
 */
#include "platform/afx/win/dialog.h"

#include "platform/afx/win/app.h"
#include "platform/afx/win/ddx.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/win/tchar.h"
#include "platform/win/windows.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    // TRUE lets the system put the focus on the first control; an override that sets the focus
    // itself returns FALSE.
    return dialog != nullptr ? dialog->OnInitDialog() : TRUE;
  }
  return 0;
}

CDialog::CDialog() = default;

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

// A dialog object going away takes its window with it.
CDialog::~CDialog() {
  // The map lookup leaves alone a handle that is no longer bound to this object. Derived parts are
  // already destroyed here, so virtual calls made while the window goes cannot reach their
  // overrides.
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_lpszTemplateName = nullptr;
  m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

// On success *bytes points either at the caller's template or into *storage, so storage must
// outlive every use of bytes. A template in memory wins over a name.
bool CDialog::LoadTemplate(std::vector<BYTE>* storage, const void** bytes, HINSTANCE* instance) const {
  *instance = AfxGetResourceHandle();
  if (m_lpDialogTemplate != nullptr) {
    *bytes = m_lpDialogTemplate;
    return true;
  }
  if (m_lpszTemplateName == nullptr) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  HMODULE from = nullptr;
  *storage = ui::LoadResourceBytes(AfxGetResourceHandle(), m_lpszTemplateName, RT_DIALOG, &from);
  if (storage->empty()) {
    ::SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  if (from != nullptr) *instance = from;
  *bytes = storage->data();
  return true;
}

BOOL CDialog::CreateFromTemplate(const void* bytes, HINSTANCE instance, HWND hWndParent) {
  // Reading the header first rejects malformed bytes and yields the style and position that decide
  // on centring.
  ui::DialogTemplateInfo info;
  if (!ui::ReadDialogTemplate(bytes, 0, &info)) {
    ::SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // Centred by OnInitDialog when the template places it nowhere in particular.
  m_autoCenter = !(info.style & WS_CHILD) && !(info.style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) &&
                 info.rect.left == 0 && info.rect.top == 0;
  // The hook has to be in place before the call, because WM_INITDIALOG is sent while it runs and
  // AfxDlgProc must already find this object from the handle.
  AfxHookWindowCreate(this);
  HWND hWnd =
      ::CreateDialogIndirectParamW(instance, static_cast<LPCDLGTEMPLATEW>(bytes), hWndParent, &AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  // A dialog that could not finish (a control failed) has been destroyed,
  // which detached it.
  if (hWnd == nullptr && m_hWnd != nullptr) Detach();
  return hWnd != nullptr && m_hWnd == hWnd;
}

// Picks the owner window and disables the root above it. If no parent was given and main window F
// has an active popup P, top is F and the owner becomes P: F is disabled here, P by DoModal.
HWND CDialog::PreModal() {
  HWND hWnd = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
  const bool given = hWnd != nullptr;
  if (!given) {
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main != this) hWnd = main->m_hWnd;
  }
  // A popup is owned by a top-level window, never by a child.
  while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  // Found before the switch to the last active popup, so it is the root of the original chain.
  HWND top = hWnd;
  for (HWND up = hWnd; up != nullptr; up = ::GetParent(up)) top = up;
  if (!given && hWnd != nullptr) hWnd = ::GetLastActivePopup(hWnd);
  m_hWndTop = nullptr;
  // Only a window that was enabled is remembered; one already disabled by an outer modal dialog
  // must stay so when this one ends.
  if (top != nullptr && top != hWnd && ::IsWindowEnabled(top)) {
    m_hWndTop = top;
    ::EnableWindow(top, FALSE);
  }
  return hWnd;
}

void CDialog::PostModal() {
  if (m_hWndTop != nullptr && ::IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal() {
  std::vector<BYTE> storage;
  const void* bytes = nullptr;
  HINSTANCE instance = nullptr;
  // Nothing has been disabled yet, so this exit has nothing to undo.
  if (!LoadTemplate(&storage, &bytes, &instance)) return -1;

  HWND parent = PreModal();
  bool enableParent = false;
  if (parent != nullptr && parent != ::GetDesktopWindow() && ::IsWindowEnabled(parent)) {
    ::EnableWindow(parent, FALSE);
    enableParent = true;
  }
  m_nModalResult = -1;
  // Set before creation so that EndDialog called from OnInitDialog counts as ending a modal run;
  // the second test below then skips the loop.
  m_nFlags |= WF_CONTINUEMODAL;
  if (CreateFromTemplate(bytes, instance, parent) && (m_nFlags & WF_CONTINUEMODAL)) {
    DWORD flags = MLF_SHOWONIDLE;
    if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
    RunModalLoop(flags);
  }
  m_nFlags &= ~WF_CONTINUEMODAL;
  if (m_hWnd != nullptr)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  // The parent is enabled before the dialog is destroyed. A disabled window cannot take
  // activation, so the other order could hand it to another application.
  if (enableParent && ::IsWindow(parent)) ::EnableWindow(parent, TRUE);
  // Ending the dialog hid it while its parent was still disabled, so no window
  // took activation when it was a dialog run from another modal dialog: the
  // parent takes it back, with its keys.
  const HWND active = ::GetActiveWindow();
  if (parent != nullptr && ::IsWindow(parent) && (active == m_hWnd || active == nullptr))
    ::SetActiveWindow(parent);
  DestroyWindow();
  PostModal();
  // Reads a member after the window is gone, so a class used with DoModal must not delete itself
  // when its window is destroyed.
  return m_nModalResult;
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  // LoadTemplate prefers a template in memory, so one left from InitModalIndirect would hide the
  // name given here.
  m_lpDialogTemplate = nullptr;
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
  std::vector<BYTE> storage;
  const void* bytes = nullptr;
  HINSTANCE instance = nullptr;
  if (!LoadTemplate(&storage, &bytes, &instance)) return FALSE;
  if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
  // A dialog that is itself the main window would otherwise become its own parent.
  if (pParentWnd == this) pParentWnd = nullptr;
  m_pParentWnd = pParentWnd;
  return CreateFromTemplate(bytes, instance, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  if (lpDialogTemplate == nullptr) return FALSE;
  if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
  if (pParentWnd == this) pParentWnd = nullptr;
  m_pParentWnd = pParentWnd;
  return CreateFromTemplate(lpDialogTemplate, AfxGetResourceHandle(),
                            pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
}

void CDialog::EndDialog(int nResult) {
  // The modal loop is not the system's own, so ::EndDialog alone would not stop it.
  // WF_CONTINUEMODAL covers the time before the loop starts.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  // The members' values go into the controls; a refused one ends the dialog.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  if (m_autoCenter) CenterWindow();
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the refused field has the focus
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Esc in a multi-line edit still cancels the dialog.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
      (::GetWindowLongW(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE) && ::IsChild(m_hWnd, pMsg->hwnd)) {
    wchar_t className[16] = {0};
    ::GetClassNameW(pMsg->hwnd, className, 16);
    // The class is checked because other control classes give the ES_MULTILINE bit another
    // meaning.
    if (_wcsicmp(className, L"Edit") == 0) {
      HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
      // A disabled Cancel button blocks this shortcut, while a dialog with no such button can
      // still be cancelled.
      if (cancel == nullptr || ::IsWindowEnabled(cancel)) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      }
    }
  }
  // Keys and mouse messages for the dialog and its controls: Tab, arrows,
  // Enter and Esc navigate and press the buttons.
  const bool key = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
  const bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
  // Other messages, such as WM_PAINT or WM_TIMER, are left to normal dispatch.
  if (!key && !mouse) return FALSE;
  return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Commands the dialog does not handle go on to the application.
  const auto code = static_cast<UINT>(nCode);
  // Control notifications with other codes stop at the dialog, as do id 0 and ids from 0xF000 up:
  // 0xEFFF is still passed on, 0xF000 is not.
  if ((code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI) || nID == 0 || nID >= 0xF000) return FALSE;
  CWinThread* thread = AfxGetThread();
  return thread != nullptr && thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  // The 1 says that WPARAM is a window handle. Unlike a bare SetFocus, this message also keeps the
  // default button's border right.
  if (pWndCtrl != nullptr)
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
