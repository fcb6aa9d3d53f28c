// The panel window: its class, its content element and the content size.
#include "skin/windowed/panes/panel_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <memory>

#include "skin/ctrlskins/panel_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"

namespace {

// The content-changed bit that asks for the content size to be measured again.
constexpr DWORD kContentSizeBit = 0x1;

}  // namespace

CQVSPanel::CQVSPanel(CQVSSet* set, HWND hwnd, BOOL skinChildren) : CQVSCtrlBase(set, hwnd, skinChildren) {}

CQVSPanel::~CQVSPanel() = default;

ATOM CQVSPanel::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_PANEL", L"CQVSPanel::RegisterClassW",
                              L"register panel class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSPanel::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSPanel>(set, hwnd, skinChildren);
}

void CQVSPanel::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  auto* info = dynamic_cast<CQVSPanelInfoData*>(GetSkinCtrl());
  const wchar_t* path = info != nullptr ? info->m_strLayoutElement.GetString() : L"";
  CQVSDrawElementInst* found =
      m_pInstance != nullptr && *path != L'\0' ? m_pInstance->FindInstance(path) : nullptr;
  auto* content = dynamic_cast<CQVSDrawElementGroupInst*>(found);
  if (content == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSPanel::OnInitSkin", __LINE__,
                   L"layout element instance not find: element=%s\n", path);
  }
  SetContentInstance(content);
  // The element was laid out before the panel listened to it: its size is measured once now.
  if (content != nullptr) PostPxyAction(kContentSizeBit);
}

void CQVSPanel::CalcContentSize() {
  CQVSCtrlBase::CalcContentSize();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSPanel::CalcContentSize", __LINE__,
                 L"panel content size:cx=%d,cy=%d\n", static_cast<int>(m_szContentInst.cx),
                 static_cast<int>(m_szContentInst.cy));
}
