// The window manager's element operations behind the element exports: an
// instance tree given by the caller, or the window's main proxy's tree.
#include <memory>

#include "platform/ui/window.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_set.h"
#include "skin/window/win32_pxy.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace {

// A proxy lent to a caller's instance tree for one layout or drawing; it
// never takes the tree over.
class TempPxy {
 public:
  TempPxy(CQVSCtrlInst* instance, HWND hwnd)
      : m_proxy(std::make_unique<CQVSWin32Pxy>(
            instance->GetProxy() ? instance->GetProxy()->GetSkinSet() : nullptr, hwnd, L"")) {}
  ~TempPxy() { m_proxy->SetInstance(nullptr); }
  TempPxy(const TempPxy&) = delete;
  TempPxy& operator=(const TempPxy&) = delete;
  CQVSWin32Pxy* get() const { return m_proxy.get(); }

 private:
  std::unique_ptr<CQVSWin32Pxy> m_proxy;
};

}  // namespace

int CQVSWndMang::SetCtrlArea(HWND hwnd, CQVSCtrlInst* instance, const RECT* area, const wchar_t* element) {
  if (instance != nullptr) {
    TempPxy proxy(instance, hwnd);
    RECT dirty{};
    return instance->RealizeArea(proxy.get(), &dirty, area, element);
  }
  CQVSWndPxy* main = FindPxy(hwnd);
  if (main == nullptr) return QVS_E_WNDNOTFOUND;
  return main->InvalidateElement(area, element, FALSE);
}

int CQVSWndMang::DrawCtrl(HWND hwnd, CQVSCtrlInst* instance, HDC dc) {
  if (instance != nullptr) {
    // Drawn where the caller laid it out (SetCtrlArea), in its plain state:
    // no hover or press of a window it does not have.
    TempPxy proxy(instance, hwnd);
    RECT dirty{};
    instance->SetChildrenMouseState(proxy.get(), 0, 0, &dirty, nullptr);
    instance->DrawArea(proxy.get(), dc, QVS_DISP_CLIENT | QVS_DISP_NONCLIENT, 0, 0, nullptr);
    return QVS_OK;
  }
  CQVSWndPxy* main = FindPxy(hwnd);
  if (main == nullptr) return QVS_E_WNDNOTFOUND;
  main->PaintWindow(dc, 0);  // its answer only tells whether anything was drawn
  return QVS_OK;
}

int CQVSWndMang::DrawElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* path, HDC dc,
                             const RECT* rect) {
  if (path == nullptr || dc == nullptr || rect == nullptr) return QVS_E_NULLARG;
  if (instance == nullptr) instance = FindSkinInst(hwnd);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  CQVSDrawElementInst* element = instance->FindInstance(path);
  if (element == nullptr) return QVS_E_ELEMENTNOTFOUND;
  // A hidden element, one of the frame or one without an area leaves the DC as it was.
  if (!element->IsVisible() || (element->GetDispArea() & QVS_DISP_CLIENT) == 0 ||
      IsRectEmpty(&element->GetArea()))
    return QVS_E_CREATEFAILED;
  TempPxy proxy(instance, hwnd);
  return instance->DrawInstance(proxy.get(), element, dc, 0, 0, 0, rect) != 0 ? QVS_OK : QVS_E_CREATEFAILED;
}

int CQVSWndMang::FindElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* path,
                             CQVSDrawElementInst* parent, CQVSDrawElementInst** element) {
  if (element != nullptr) *element = nullptr;
  if (element == nullptr || path == nullptr) return QVS_E_NULLARG;
  if (instance == nullptr) instance = FindSkinInst(hwnd);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  *element = parent != nullptr ? parent->FindChild(path) : instance->FindInstance(path);
  return *element != nullptr ? QVS_OK : QVS_E_WNDNOTFOUND;
}

int CQVSWndMang::CreateElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* elementName, UINT type,
                               const wchar_t* newName, CQVSDrawElementInst* parent,
                               CQVSDrawElementInst* after, CQVSDrawElementInst** element) {
  if (element != nullptr) *element = nullptr;
  if (instance == nullptr) instance = FindSkinInst(hwnd);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  // The window's control skin holds the definitions, also those of the skins it derives from.
  CQVSDrawElement* definition = instance->FindElementDef(elementName, type);
  if (definition == nullptr) return QVS_E_WNDNOTFOUND;
  return instance->CreateInstance(definition, newName, parent, after, element);
}

int CQVSWndMang::CreateElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* name,
                               const tagQVSELMINFO* info, CQVSDrawElementInst* parent,
                               CQVSDrawElementInst* after, CQVSDrawElementInst** element) {
  if (element != nullptr) *element = nullptr;
  if (instance == nullptr) instance = FindSkinInst(hwnd);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  return instance->CreateElement(name, info, parent, after, element);
}

int CQVSWndMang::CreateTextElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* name,
                                   const tagQVSELMTXTINFO* info, CQVSDrawElementInst* parent,
                                   CQVSDrawElementInst* after, CQVSDrawElementInst** element) {
  if (element != nullptr) *element = nullptr;
  if (instance == nullptr) instance = FindSkinInst(hwnd);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  return instance->CreateTextElement(name, info, parent, after, element);
}

int CQVSWndMang::CreateCtrlElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* name,
                                   const tagQVSELMCTLINFO* info, CQVSDrawElementInst* parent,
                                   const wchar_t* afterPath, CQVSDrawElementInst** element) {
  if (element != nullptr) *element = nullptr;
  if (instance == nullptr) instance = FindSkinInst(hwnd);
  if (instance == nullptr) return QVS_E_WNDNOTFOUND;
  CQVSDrawElementInst* after = nullptr;
  if (afterPath != nullptr && *afterPath != L'\0') {
    after = parent != nullptr ? parent->FindChild(afterPath) : instance->FindInstance(afterPath);
  }
  return instance->CreateCtrlElement(name, info, parent, after, element);
}
