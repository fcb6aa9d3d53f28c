// Scripting's side of the engine's script hooks: the script object of each
// kind of owner, the events they fire and the engine's start and stop. Filled
// in when the library loads, so every floor below finds them from the start.
#include "skin/instances/element_instance.h"
#include "skin/model/script_hooks.h"
#include "skin/script/disp_ctrl_button_less.h"
#include "skin/script/disp_ctrl_list_less.h"
#include "skin/script/disp_ctrl_listbox.h"
#include "skin/script/disp_ctrl_progress_less.h"
#include "skin/script/disp_ctrl_tool_less.h"
#include "skin/script/disp_ctrl_toolbar.h"
#include "skin/script/disp_ctrl_tree.h"
#include "skin/script/disp_element.h"
#include "skin/script/disp_pane_ctrl.h"
#include "skin/script/disp_pxy.h"
#include "skin/script/disp_window.h"
#include "skin/script/script_engine.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"
#include "skin/windowed/bars/toolbar_wnd.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowless/button_less.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/progress_less.h"
#include "skin/windowless/toolbar_less.h"

namespace {

// The script objects count their own references: each is made holding its
// owner's, which the owner's QvsScriptObjectPtr lets go through CloseObject.
class CScriptHooks final : public CQVSScriptHooks {
 public:
  // The kind alone picks the class, and a kind without a case of its own gets the plain element
  // object, so an unlisted kind still yields an object instead of failing. `Held` is the base type
  // the owner keeps, whichever class is made.
  QvsScriptObjectPtr<CQVSDispElementInst> MakeElementObject(QvsScriptKind kind,
                                                            CQVSDrawElementInst* owner) override {
    using Held = CQVSDispElementInst;
    switch (kind) {
      case QvsScriptKind::kTextElement: return Made<Held, CQVSDispElementTextInst>(owner);
      case QvsScriptKind::kGroupElement: return Made<Held, CQVSDispElementGroupInst>(owner);
      case QvsScriptKind::kGridLayout: return Made<Held, CQVSDispElementGridLayoutInst>(owner);
      case QvsScriptKind::kMutexLayout: return Made<Held, CQVSDispElementMutexLayoutInst>(owner);
      case QvsScriptKind::kCtrlElement: return Made<Held, CQVSDispElementCtrlInst>(owner);
      default: return Made<Held, CQVSDispElementInst>(owner);
    }
  }
  // The casts from `owner` are unchecked: the kind must name the owner's real class. Passing kTree
  // with a list box, for example, would be undefined behaviour, not a null result. kWindowless and
  // the default case take any CQVSWndPxy and need no cast.
  QvsScriptObjectPtr<CQVSDispPxy> MakeProxyObject(QvsScriptKind kind, CQVSWndPxy* owner) override {
    using Held = CQVSDispPxy;
    switch (kind) {
      case QvsScriptKind::kWindowless: return Made<Held, CQVSDispWndLess>(owner);
      case QvsScriptKind::kPane: return Made<Held, CQVSDispPaneCtrl>(static_cast<CQVSPaneCtrl*>(owner));
      case QvsScriptKind::kTree: return Made<Held, CQVSDispTreeCtrl>(static_cast<CQVSTreeCtrl*>(owner));
      case QvsScriptKind::kListBox: return Made<Held, CQVSDispListBox>(static_cast<CQVSListBox*>(owner));
      case QvsScriptKind::kToolbar: return Made<Held, CQVSDispToolbar>(static_cast<CQVSToolbarCtrl*>(owner));
      case QvsScriptKind::kListLess: return Made<Held, CQVSDispListLess>(static_cast<CQVSListLess*>(owner));
      case QvsScriptKind::kToolLess: return Made<Held, CQVSDispToolLess>(static_cast<CQVSToolLess*>(owner));
      case QvsScriptKind::kProgressLess:
        return Made<Held, CQVSDispProgressLess>(static_cast<CQVSProgressLess*>(owner));
      case QvsScriptKind::kButtonLess:
        return Made<Held, CQVSDispButtonLess>(static_cast<CQVSButtonLess*>(owner));
      default: return Made<Held, CQVSDispPxy>(owner);
    }
  }
  QvsScriptObjectPtr<CQVSDispWindow> MakeWindowObject(CQVSWndPanel* owner, HWND hwnd) override {
    return Made<CQVSDispWindow, CQVSDispWindow>(owner, hwnd);
  }
  // One overload per held type, all ending in the shared Close, which accepts null.
  void CloseObject(CQVSDispElementInst* object) override { Close(object); }
  void CloseObject(CQVSDispPxy* object) override { Close(object); }
  void CloseObject(CQVSDispWindow* object) override { Close(object); }
  // Without a script object the answer is FALSE; otherwise the && reduces whatever nonzero value
  // FireOnClick returns to 1.
  BOOL FireClick(CQVSDispElementInst* object) override { return object != nullptr && object->FireOnClick(); }
  void FireLoad(CQVSDispPxy* object) override {
    if (object != nullptr) object->FireOnLoad();
  }
  BOOL FireTimer(CQVSDispPxy* object, UINT offset) override {
    return object != nullptr && object->OnScriptTimer(offset);
  }
  // TRUE means that the object is one of the two toolbar kinds and was given the event; it says
  // nothing about what a script did with it. A null object fails both casts and gives FALSE.
  BOOL FireSelectChanged(CQVSDispPxy* object, const wchar_t* oldId, const wchar_t* newId) override {
    if (auto* toolbar = dynamic_cast<CQVSDispToolbar*>(object)) {
      toolbar->FireOnSelectChanged(oldId, newId);
      return TRUE;
    }
    if (auto* toolLess = dynamic_cast<CQVSDispToolLess*>(object)) {
      toolLess->FireOnSelectChanged(oldId, newId);
      return TRUE;
    }
    return FALSE;
  }
  // The target is named by id and looked up on arrival, so a call whose object is no longer found
  // runs nothing, yet its record is still freed below.
  void ExecuteMethod(UINT objectId, CQVSDispMethod* method) override {
    if (method == nullptr) return;
    if (CQVSDispObject* object = CQVSDispObject::FindObject(objectId)) object->ExecuteUIMethod(method);
    // The flag is read after the method ran, so the record must outlive ExecuteUIMethod. With the
    // flag clear it stays the sender's, who may still read it.
    if (method->m_bDelete) delete method;  // a record posted with the message belongs to its receiver
  }
  void FreeAllObjects() override { CQVSDispObject::FreeAllObjects(); }
  // Start publishes the engine before Init runs, so a result of 27 still leaves an engine in
  // place, one without a control, and a second StartEngine then returns 0. StopEngine is what
  // withdraws it.
  int StartEngine() override { return CQVSJScriptEngine::Start(); }
  // Does nothing when no engine is running. Called from inside a procedure call, it returns with
  // the engine still alive, and the end of the last running call deletes it.
  void StopEngine() override { CQVSJScriptEngine::Stop(); }

 private:
  // Arguments are deduced from the call, so the pointer type the caller casts to is the one the
  // `Kind` constructor receives.
  template <class Held, class Kind, class... Args>
  static QvsScriptObjectPtr<Held> Made(Args... args) {
    // The object counts its own references and frees itself on the last release.
    return QvsScriptObjectPtr<Held>(new Kind(args...));
  }
  static void Close(CQVSDispObject* object) {
    if (object != nullptr) object->Close();
  }
};

// Must stay defined above g_hooksFilled: within one source file, globals are initialized in order
// of definition, so the hooks are complete before their address is handed out.
CScriptHooks g_scriptHooks;
// The variable exists for its initializer: the comma expression calls Set while the library's
// globals are being set up, then yields true.
[[maybe_unused]] const bool g_hooksFilled = (CQVSScriptHooks::Set(&g_scriptHooks), true);

}  // namespace
