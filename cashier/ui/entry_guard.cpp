#include "cashier/ui/entry_guard.h"

#include "cashier/ui/edit_windows.h"
#include "cashier/ui/float_msg.h"
#include "cashier/ui/ui_log.h"
#include "foundation/ui/ui_manager.h"

namespace {

constexpr wchar_t kTag[] = L"CEntryGuard";
// The guard of an edit, and the procedure it was given before the guard's.
constexpr wchar_t kGuardProp[] = L"PelkEntryGuard";
constexpr wchar_t kNextProp[] = L"PelkEntryGuardNext";
// A scanner sends its keys a few milliseconds apart and a hand keeps typing
// well within this; a key after a longer pause is the cashier answering the
// refusal, and begins a new entry.
constexpr DWORD kRunGapMs = 300;

BOOL IsHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

BOOL IsModifier(UINT vk) {
  switch (vk) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_NUMLOCK: return TRUE;
    default: return FALSE;
  }
}

// A key whose character follows as WM_CHAR: it neither ends a typed entry
// nor begins another by itself.
BOOL TypesCharacter(UINT vk) {
  if (vk == VK_PACKET) return TRUE;
  if (IsHeld(VK_CONTROL) || IsHeld(VK_MENU)) return FALSE;  // Ctrl+V and the like edit the field
  return ::MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) >= L' ';
}

}  // namespace

CEntryGuard::~CEntryGuard() { Detach(); }

BOOL CEntryGuard::Attach(HWND edit) {
  Detach();
  if (edit == nullptr || !::IsWindow(edit) || ::GetPropW(edit, kGuardProp) != nullptr) return FALSE;
  auto previous = reinterpret_cast<WNDPROC>(::GetPropW(edit, kNextProp));
  if (previous == nullptr) {
    previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CEntryGuard::EditProc)));
    if (previous == nullptr) return FALSE;
    ::SetPropW(edit, kNextProp, reinterpret_cast<HANDLE>(previous));
  }
  ::SetPropW(edit, kGuardProp, reinterpret_cast<HANDLE>(this));
  m_hEdit = edit;
  m_pfnPrevious = previous;
  m_bTyping = m_bDropping = FALSE;
  Begin();
  return TRUE;
}

void CEntryGuard::Detach() {
  HideMessage();
  if (m_hEdit == nullptr) return;
  HWND edit = m_hEdit;
  m_hEdit = nullptr;
  if (!::IsWindow(edit)) return;
  ::RemovePropW(edit, kGuardProp);
  // Unhooked only while the guard's procedure is the edit's: a later
  // subclass keeps calling it, and it then only passes messages on.
  if (::GetWindowLongPtrW(edit, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CEntryGuard::EditProc)) {
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrevious));
    ::RemovePropW(edit, kNextProp);
  }
}

LRESULT CALLBACK CEntryGuard::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* guard = static_cast<CEntryGuard*>(::GetPropW(hwnd, kGuardProp));
  if (guard != nullptr && guard->m_hEdit == hwnd) return guard->OnMessage(message, wParam, lParam);
  auto next = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kNextProp));
  return next != nullptr ? ::CallWindowProcW(next, hwnd, message, wParam, lParam)
                         : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CEntryGuard::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      // Control characters follow their own key, which did what they do.
      if (wParam < L' ') break;
      if (m_bKeyForChar) {
        // The character of the key just handled: the key decided for it.
        m_bKeyForChar = FALSE;
        if (m_bDropping) return 0;
      } else {
        m_lLastInput = ::GetMessageTime();
        if (m_bDropping && GoesOnWithRefusedRun()) return 0;
      }
      HideMessage();
      if (!m_bTyping) {
        Begin();
        m_bTyping = TRUE;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (IsModifier(static_cast<UINT>(wParam))) break;
      m_bKeyForChar = FALSE;
      if (TypesCharacter(static_cast<UINT>(wParam))) {
        // Its character comes after it, posted with a time of its own: the
        // key's time is the one to go by.
        m_lLastInput = ::GetMessageTime();
        m_bKeyForChar = TRUE;
        if (m_bDropping && GoesOnWithRefusedRun()) break;
        HideMessage();
        break;
      }
      HideMessage();
      m_bTyping = m_bDropping = FALSE;
      Begin();
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_SETFOCUS:
      m_bTyping = m_bDropping = FALSE;
      Begin();
      break;
    case WM_KILLFOCUS:
      // The message is about this field: it goes when the cashier leaves it.
      HideMessage();
      m_bTyping = m_bDropping = FALSE;
      break;
    case WM_SETTEXT:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
      if (m_bPuttingBack) break;
      m_bTyping = FALSE;
      Begin();
      break;
    case WM_NCDESTROY: {
      HideMessage();
      WNDPROC previous = m_pfnPrevious;
      HWND edit = m_hEdit;
      Detach();
      return ::CallWindowProcW(previous, edit, message, wParam, lParam);
    }
    default: break;
  }
  return Pass(message, wParam, lParam);
}

LRESULT CEntryGuard::Pass(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND edit = m_hEdit;
  ++m_nDepth;
  const LRESULT result = ::CallWindowProcW(m_pfnPrevious, edit, message, wParam, lParam);
  --m_nDepth;
  if (m_nDepth == 0 && m_bRefused && m_hEdit == edit) PutBack();
  return result;
}

void CEntryGuard::Begin() { m_strHeld = PelkWindowText(m_hEdit); }

BOOL CEntryGuard::GoesOnWithRefusedRun() {
  const BOOL goesOn = static_cast<DWORD>(m_lLastInput - m_lLastDropped) <= kRunGapMs;
  m_lLastDropped = m_lLastInput;
  if (goesOn) return TRUE;
  // The run ended before this key: it types over the selected text.
  m_bDropping = FALSE;
  m_bTyping = FALSE;
  return FALSE;
}

void CEntryGuard::Refuse(LPCWSTR why) {
  if (m_hEdit == nullptr) {
    // Not following the field: the refusal is said all the same.
    PELKAutoAlert(L"%s", why != nullptr ? why : L"");
    return;
  }
  if (m_bPuttingBack) {
    // The text the entry began with is refused as well: it stays, said once.
    UI_LOG('e', kTag, "CEntryGuard::Refuse", L"held text refused:text=%s,why=%s", m_strHeld.GetString(),
           why != nullptr ? why : L"");
    return;
  }
  m_strWhy = why != nullptr ? why : L"";
  m_bRefused = TRUE;
  if (m_nDepth == 0) PutBack();
}

void CEntryGuard::PutBack() {
  const CString why = m_strWhy;
  m_strWhy.Empty();
  m_bRefused = FALSE;
  UI_LOG('w', kTag, "CEntryGuard::PutBack", L"entry refused:text=%s,held=%s,why=%s",
         PelkWindowText(m_hEdit).GetString(), m_strHeld.GetString(), why.GetString());
  const BOOL typed = m_bTyping;
  m_bPuttingBack = TRUE;
  ::SetWindowTextW(m_hEdit, m_strHeld);
  // The owner takes the old text again as if it had been typed.
  if (HWND owner = ::GetParent(m_hEdit))
    ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hEdit), EN_CHANGE),
                   reinterpret_cast<LPARAM>(m_hEdit));
  m_bPuttingBack = FALSE;
  if (m_hEdit == nullptr) return;  // the owner closed the field
  ::SendMessageW(m_hEdit, EM_SETSEL, 0, -1);
  m_bTyping = FALSE;
  m_bDropping = typed;
  m_lLastDropped = m_lLastInput;
  if (CUIManager* ui = CUIManager::GetInstance()) {
    ui->ShowFloatMsg(why, FALSE, FALSE);
    m_strShown = why;
  }
}

BOOL CEntryGuard::TakeEnter() {
  if (!m_bDropping) return FALSE;
  // A scanner's Enter closes the code it read: the message stays for the cashier.
  m_bDropping = FALSE;
  return TRUE;
}

void CEntryGuard::HideMessage() {
  if (m_strShown.IsEmpty()) return;
  const CString shown = m_strShown;
  m_strShown.Empty();
  CWndMyFloatMsg* panel = GetTillFloatMsg();
  // Only this field's message: another may have replaced it since.
  if (panel == nullptr || panel->GetSafeHwnd() == nullptr || !panel->IsWindowVisible() ||
      panel->GetMessage() != shown)
    return;
  if (CUIManager* ui = CUIManager::GetInstance()) ui->HideFloatMsg();
}
