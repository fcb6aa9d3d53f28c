// Showing the icon: the icon a host's record names (a handle, or an image of
// the skin's image cache), its tip and balloon handed to the shell, and its
// removal.
#include "skin/model/image_cache.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_tray.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/tray/tray_wnd.h"

namespace {

// Adding, changing and removing the icon all go through this one pointer, which every tray control
// shares.
CQVSTrayCtrl::ShellFn g_shell = &Shell_NotifyIconW;

}  // namespace

// Null puts Shell_NotifyIconW back, so g_shell is never null and is called unchecked. Passing the
// returned pointer back in undoes a replacement.
CQVSTrayCtrl::ShellFn CQVSTrayCtrl::SetShellFunction(ShellFn fn) {
  const ShellFn previous = g_shell;
  g_shell = fn != nullptr ? fn : &Shell_NotifyIconW;
  return previous;
}

HICON CQVSTrayCtrl::RecordIcon(const QVSNMTRAYCTRL& record) {
  // A handle wins over an image: the image name is read only when QVS_TRAYNF_IMAGE is set without
  // QVS_TRAYNF_ICON. With neither flag hIcon is used as it stands.
  if ((record.uFlags & QVS_TRAYNF_ICON) != 0 || (record.uFlags & QVS_TRAYNF_IMAGE) == 0) return record.hIcon;
  const unsigned window = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd));
  CQVSSet* set = GetSkinSet();
  CQVSImageCacheItem* item = nullptr;
  if (set != nullptr && record.pszImage != nullptr && record.pszImage[0] != L'\0')
    item = set->GetImageCache(record.pszImage, L"image/png");
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTrayCtrl::ShowIcon", __LINE__,
                   L"(%s,%08x)cannot get image cache:image=%s\n", m_strPxyId.GetString(), window,
                   record.pszImage != nullptr ? record.pszImage : L"");
    // ShowIcon does not stop at a null icon; the tip and balloon still go to the shell.
    return nullptr;
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTrayCtrl::ShowIcon", __LINE__, L"(%s,%08x)get icon cache=%s\n",
                 m_strPxyId.GetString(), window, item->GetFilePath());
  return item->GetImageHandle();
}

BOOL CQVSTrayCtrl::ShowIcon(const QVSNMTRAYCTRL& record) {
  const HICON icon = RecordIcon(record);
  // Once added, the icon keeps the window and id it was added under.
  const HWND window = m_bIconShown ? m_hIconWnd : m_hWnd;
  const UINT id = m_bIconShown ? m_uIconId : GetTrayId();
  NOTIFYICONDATAW data = QvMakeNotifyIconData(window, QVS_MSG_SYSTRAYNOTIFY, id, icon, record.pszTip,
                                              record.pszBalloonTitle, record.pszBalloonText);
  // The shown state is recorded only after a successful add, so a refused one is tried as NIM_ADD
  // again next time. On FALSE the task code treats the host's answer as QVS_TRAYA_STOP.
  if (!g_shell(m_bIconShown ? NIM_MODIFY : NIM_ADD, &data)) return FALSE;
  if (!m_bIconShown) {
    m_bIconShown = TRUE;
    m_hIconWnd = window;
    m_uIconId = id;
  }
  return TRUE;
}

void CQVSTrayCtrl::RemoveIcon() {
  if (!m_bIconShown) return;
  // The shell knows the icon by the window and id it was added under, so the remembered pair is
  // used, not the current one.
  NOTIFYICONDATAW data = QvMakeNotifyIconData(m_hIconWnd, 0, m_uIconId, nullptr, nullptr, nullptr, nullptr);
  g_shell(NIM_DELETE, &data);
  m_bIconShown = FALSE;
}
