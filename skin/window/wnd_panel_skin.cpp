// The panel's control object: made by window class or control type, attached
// to the window, and detached again.
#include <cwchar>
#include <memory>

#include "platform/ui/window.h"
#include "skin/model/skin_object.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace {

BOOL IsMarkedSkinned(HWND hwnd) {
  return hwnd != nullptr && GetPropW(hwnd, QVS_PROP_SKINED) == reinterpret_cast<HANDLE>(1);
}

// The control object of a window: an engine class's constructor, else the
// skin data of the control type (the general window data when none).
std::unique_ptr<CQVSWndPxy> MakeCtrlObject(CQVSSet* set, HWND hwnd, int ctrlType, BOOL skinChildren,
                                           const void* logObject) {
  wchar_t className[256] = {};
  GetClassNameW(hwnd, className, 256);
  if (QvsCtrlFactory factory = QvsFindCtrlFactory(className)) return factory(set, hwnd, skinChildren);
  const QvsDataFactoryEntry& entry = QvsFindDataFactory(ctrlType);
  CQVMlog::Write(g_pQVMlog, L'I', logObject, L"CQVSWndPanel::SkinWindow", __LINE__, entry.logLine, hwnd);
  const BOOL children = entry.withoutSkinChildren ? FALSE : skinChildren;
  if (entry.factory) return entry.factory(set, hwnd, children);
  return std::make_unique<CQVSWndData>(set, hwnd, children);
}

}  // namespace

int CQVSWndPanel::SkinWindow(HWND hwnd, const wchar_t* pxyId, int ctrlType, CQVSObject* skinObj,
                             BOOL skinChildren, int ignored, CQVSWndPxy** control) {
  if (control) *control = nullptr;
  if (m_pCtrl != nullptr || IsMarkedSkinned(hwnd)) return QVS_E_ALREADYSKINNED;
  wchar_t className[256] = {};
  GetClassNameW(hwnd, className, 256);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPanel::SkinWindow", __LINE__, L"hwnd=%p,class=%s\n", hwnd,
                 className);
  if (m_nCtrlType == 0) m_nCtrlType = ctrlType;
  std::unique_ptr<CQVSWndPxy> object = MakeCtrlObject(m_pSet, hwnd, ctrlType, skinChildren, this);
  if (object == nullptr) return QVS_E_OUTOFMEMORY;
  if (pxyId != nullptr) object->SetPxyName(pxyId);
  const int result = SkinWindow(hwnd, object.get(), ignored, skinObj);
  if (result != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::SkinWindow", __LINE__,
                   L"skin window failed:hwnd=%p\n", hwnd);
    return result;
  }
  if (control) *control = object.get();
  m_ownedCtrl = std::move(object);
  return QVS_OK;
}

int CQVSWndPanel::SkinWindow(HWND hwnd, CQVSWndPxy* control, int /*ignored*/, CQVSObject* skinObj) {
  if (m_pCtrl != nullptr || IsMarkedSkinned(hwnd)) return QVS_E_ALREADYSKINNED;
  if (control == nullptr) return QVS_E_NULLARG;
  m_pCtrl = control;
  control->SetPanel(this);
  const wchar_t* skinName = skinObj ? skinObj->GetName().GetString() : L"";
  if (!control->LoadSkinCtrl(skinObj)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::SkinWindow", __LINE__,
                   L"load skin ctrl failed:xml window=%s\n", skinName);
    UnskinWindow(TRUE);
    return QVS_E_LOADCTRLFAILED;
  }
  // Only window data (and the engine controls built on it) can attach a window.
  auto* data = dynamic_cast<CQVSWndData*>(control);
  if (data == nullptr || !data->AttachWindow(hwnd)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::SkinWindow", __LINE__,
                   L"prepare skin window failed:hwnd=%p,xml window=%s\n", hwnd, skinName);
    UnskinWindow(TRUE);
    return QVS_E_LOADCTRLFAILED;
  }
  if (control->GetPxyName().IsEmpty() && skinObj != nullptr) {
    CQVString text;
    if (skinObj->GetPropText(L"text", &text, nullptr, nullptr) == QVS_OK)
      control->SetPxyName(text.GetString());
  }
  if (m_hWnd == nullptr) InstallWndProc(hwnd);
  if (!control->ApplySkin(hwnd)) {
    UnskinWindow(TRUE);
    return QVS_E_LOADCTRLFAILED;
  }
  // A control object attached ready-made tells the type by its skin.
  if (m_nCtrlType == 0) m_nCtrlType = data->GetCtrlType();
  SetPropW(hwnd, QVS_PROP_SKINED, reinterpret_cast<HANDLE>(1));
  CheckMemoryDC();
  control->InitDispatch();
  return QVS_OK;
}

int CQVSWndPanel::UnskinWindow(BOOL unskinChildren) {
  if (m_hWnd == nullptr) {
    // A control object attached before subclassing (a failed attach) is still let go.
    if (m_pCtrl == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::UnskinWindow", __LINE__, L"m_hwnd is invalid\n");
      if (m_pSuperProc != nullptr)
        CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPanel::UnskinWindow", __LINE__,
                       L"m_pSuperProc still alive\n");
      return QVS_OK;
    }
  }
  if (m_pCtrl == nullptr) return QVS_OK;
  CQVSWndPxy* control = m_pCtrl;
  // The object the panel made goes with it; one attached ready-made stays the caller's.
  std::unique_ptr<CQVSWndPxy> owned = std::move(m_ownedCtrl);
  ForgetProxy(control);
  // The script object lets go while the proxy still has the window its script timers run on.
  control->ReleaseDispatchPxy();
  control->OnPxyUnskin(unskinChildren);
  control->SetPanel(nullptr);
  m_pCtrl = nullptr;
  if (m_hWnd != nullptr) {
    RemovePropW(m_hWnd, QVS_PROP_SKINED);
    if (m_wndless.GetCount() == 0) UninstallWndProc();
  }
  FreeMemoryDC();
  return QVS_OK;
}
