// The application object's members.
#include "skin/script/disp_application.h"

#include "platform/ui/message_box.h"
#include "skin/api/engine_exports.h"
#include "skin/script/disp_window.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

// Answers the scripts' calls on their global object. Window lookups move to the engine's thread,
// ask g_qvsWndMang for a panel and hand back that panel's script object; where a step finds
// nothing, it logs its own line and the script gets null. Message boxes and pixel conversions need
// no panel and run directly on the calling thread. The four conversions share one helper and
// differ only in the scale and the direction they pass to it.
QV_BEGIN_DISPATCH_MAP(CQVSDispApplication, CQVSDispObject)
QV_DISP_FUNCTION(CQVSDispApplication, L"alert", JSAlert, VT_EMPTY, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispApplication, L"alert2", JSAlert2, VT_EMPTY, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispApplication, L"window", JSGetWindow, VT_DISPATCH, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispApplication, L"orgPxielToRealX", JSOriginPixelToRealX, VT_I4, VTS_I4)
QV_DISP_FUNCTION(CQVSDispApplication, L"orgPxielToRealY", JSOriginPixelToRealY, VT_I4, VTS_I4)
QV_DISP_FUNCTION(CQVSDispApplication, L"realPixelToOrgX", JSRealPixelToOrginX, VT_I4, VTS_I4)
QV_DISP_FUNCTION(CQVSDispApplication, L"realPixelToOrgY", JSRealPixelToOrginY, VT_I4, VTS_I4)
QV_DISP_PROPERTY_EX(CQVSDispApplication, L"main", JSGetMainWindow, JSSetMainWindow, VT_DISPATCH)
QV_END_DISPATCH_MAP()

namespace {

constexpr const wchar_t* kCaption = L"qvskin";

// Single precision, as the scale factors are kept; the cast truncates toward zero.
LONG Scaled(LONG value, float scale, bool divide) {
  const float v = static_cast<float>(value);
  // At a scale of 1.25, 101 becomes 126 (126.25 cut) and -101 becomes -126; dividing 126 again
  // gives 100 (100.8 cut), so a round trip can lose a pixel.
  return static_cast<LONG>(divide ? v / scale : v * scale);
}

}  // namespace

void CQVSDispApplication::JSAlert(const wchar_t* content) { JSAlert2(content, nullptr); }

// The box has no owner window, so it disables none of the engine's windows, and the call returns
// only once the box is closed. A null title falls back to the caption, while an empty one is
// passed on as given.
void CQVSDispApplication::JSAlert2(const wchar_t* content, const wchar_t* title) {
  ::MessageBoxW(nullptr, content ? content : L"", title ? title : kCaption, MB_OK);
}

IDispatch* CQVSDispApplication::JSGetWindow(const wchar_t* title, const wchar_t* typeName) {
  // Only the title is required; a null type name goes to the panel search as it is.
  if (title == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSGetWindow", __LINE__,
                   L"window title is invalid\n");
    return nullptr;
  }
  // The panels belong to the engine's thread.
  return OnUIThread(L"UIGetWindow", static_cast<IDispatch*>(nullptr), [&]() -> IDispatch* {
    CQVSWndPanel* panel = g_qvsWndMang.FindPanelByTypeAndText(title, typeName);
    if (panel == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSGetWindow", __LINE__,
                     L"panel not find for title=%s,type=%s\n", title, typeName ? typeName : L"");
      return nullptr;
    }
    if (panel->GetDispWindow() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSGetWindow", __LINE__,
                     L"dispwnd was not find for title=%s\n", title);
      return nullptr;
    }
    return QvsDispObjectRef(panel->GetDispWindow());
  });
}

LONG CQVSDispApplication::JSOriginPixelToRealX(LONG x) { return Scaled(x, qvsGetSceenScaleX(), false); }
LONG CQVSDispApplication::JSOriginPixelToRealY(LONG y) { return Scaled(y, qvsGetSceenScaleY(), false); }
LONG CQVSDispApplication::JSRealPixelToOrginX(LONG x) { return Scaled(x, qvsGetSceenScaleX(), true); }
LONG CQVSDispApplication::JSRealPixelToOrginY(LONG y) { return Scaled(y, qvsGetSceenScaleY(), true); }

IDispatch* CQVSDispApplication::JSGetMainWindow() {
  return OnUIThread(L"UIGetMainWindow", static_cast<IDispatch*>(nullptr), [&]() -> IDispatch* {
    // The host may have set no main window, or one that has no panel; both give the script null,
    // but the log lines tell them apart.
    HWND main = QvsGetMainWindow();
    if (main == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSGetMainWindow", __LINE__,
                     L"main window was not been set\n");
      return nullptr;
    }
    CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(main);
    if (panel == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSGetMainWindow", __LINE__,
                     L"main window was not skined\n");
      return nullptr;
    }
    if (panel->GetDispWindow() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSGetMainWindow", __LINE__,
                     L"main window dispatch not find\n");
      return nullptr;
    }
    return QvsDispObjectRef(panel->GetDispWindow());
  });
}

// The map's entry for main names a setter, so a script's assignment ends here: the value is
// dropped and the host's choice stays.
void CQVSDispApplication::JSSetMainWindow(IDispatch*) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispApplication::JSSetMainWindow", __LINE__,
                 L"main window cannnot be set by script\n");
}
