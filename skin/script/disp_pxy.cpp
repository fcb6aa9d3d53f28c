// The proxy object's members, its handlers and its script timers. Members
// run their work on the proxy's thread and read the proxy only there; once
// the proxy closed the object they give the empty value of their type.
#include "skin/script/disp_pxy.h"

#include <string>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/element_info.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/script/disp_element.h"
#include "skin/script/disp_window.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"

// Lets scripts work on a proxy: its skin properties, elements, timers, text and handlers. A member
// that touches the proxy packs its work in a lambda and hands it to OnUIThread, which waits for
// it, so the lambda may capture arguments by reference. There the work tests m_pOwner, the state
// that ties the members together: Close sets it to null, and from then on they find nothing to
// work on. A script timer is a timer of the proxy plus a record in m_timers; when it falls due,
// OnScriptTimer finds the record by id and calls its callback.
QV_BEGIN_DISPATCH_MAP(CQVSDispPxy, CQVSDispObject)
QV_DISP_FUNCTION(CQVSDispPxy, L"getProp", JSGetProp, VT_BSTR, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"setProp", JSSetProp, VT_I4, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"element", JSGetElement, VT_DISPATCH, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"createElement", JSCreateElement, VT_DISPATCH,
                 VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"createCtrlElement", JSCreateCtrlElement, VT_DISPATCH,
                 VTS_BSTR VTS_BSTR VTS_I4 VTS_BSTR VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"getElementProp", JSGetElementProp, VT_BSTR, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"setElementProp", JSSetElementProp, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispPxy, L"setTimeout", JSSetTimeout, VT_UI4, VTS_DISPATCH VTS_UI4)
QV_DISP_FUNCTION(CQVSDispPxy, L"clearTimeout", JSClearTimeout, VT_I4, VTS_UI4)
QV_DISP_FUNCTION(CQVSDispPxy, L"setInternal", JSSetInternal, VT_UI4, VTS_DISPATCH VTS_UI4)
QV_DISP_FUNCTION(CQVSDispPxy, L"clearInternal", JSClearTimeout, VT_I4, VTS_UI4)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"window", JSGetWindow, JSSetWindow, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"parent", JSGetParent, JSSetParent, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"text", JSGetText, JSSetText, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"onload", JSGetOnLoad, JSSetOnLoad, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"onunload", JSGetOnUnload, JSSetOnUnload, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"onclick", JSGetOnClick, JSSetOnClick, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"onblur", JSGetOnBlur, JSSetOnBlur, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispPxy, L"onfocus", JSGetOnFocus, JSSetOnFocus, VT_DISPATCH)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispWndLess, CQVSDispPxy)
QV_END_DISPATCH_MAP()

namespace {

// A typed null: OnUIThread deduces its result type from this argument, and a bare nullptr would
// make that type nullptr_t instead of IDispatch*.
IDispatch* const kNoObject = nullptr;
// Timer ids below this are the proxy's own (hover, arrows, drag).
constexpr UINT kFirstUserTimer = 7;

bool IsEmpty(const wchar_t* text) { return text == nullptr || *text == L'\0'; }

// The window object of a skinned window, with a reference for the caller; null when none.
IDispatch* WindowObjectOf(CQVSWndPanel* panel) {
  return panel != nullptr ? QvsDispObjectRef(panel->GetDispWindow()) : nullptr;
}

}  // namespace

// The proxy is kept as a plain pointer without a reference, so it has to call Close before it goes
// away; the members that use it test it for null first.
CQVSDispPxy::CQVSDispPxy(CQVSWndPxy* owner) : m_pOwner(owner) {}

// Freed while its proxy still holds it (engine stop): its timers stop and
// the proxy forgets it.
CQVSDispPxy::~CQVSDispPxy() {
  // After a Close both steps do nothing: the map is empty, StartScriptTimer adds no record without
  // an owner, and m_pOwner is null. They matter when the object is deleted without having been
  // closed.
  StopAllTimers();
  if (m_pOwner) m_pOwner->ForgetDispatchPxy(this);
}

void CQVSDispPxy::Close() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::Close", __LINE__, L"m_pxy=%p,ref=%d\n", m_pOwner,
                 static_cast<int>(GetRefCount()));
  // The timers run on the proxy: they stop while it is still there.
  StopAllTimers();
  // Cleared before the handlers go: from here on SetHandler stores nothing, so no new handler can
  // land in a holder that was already emptied.
  m_pOwner = nullptr;
  m_onLoad.Clear();
  m_onUnload.Clear();
  m_onClick.Clear();
  m_onBlur.Clear();
  m_onFocus.Clear();
  // Has to stay last: the base drops the owner's reference and may delete this object, so no
  // member may be touched after it.
  CQVSDispObject::Close();
}

void CQVSDispPxy::StopAllTimers() {
  // The records stay in place during the loop and go together afterwards. Calling StopScriptTimer
  // here would erase the entry the loop stands on and break the iteration. Without an owner there
  // is nothing to kill, but the callbacks are still released.
  if (m_pOwner != nullptr)
    for (const auto& [id, timer] : m_timers)
      if (id >= kFirstUserTimer) m_pOwner->KillUserTimer(id);
  m_timers.clear();
}

void CQVSDispPxy::StopScriptTimer(UINT id) {
  // With the limit at 7, id 7 is killed on the proxy and its record erased, while for id 3 just
  // the record would go and the proxy's own timer would keep running.
  if (id >= kFirstUserTimer && m_pOwner != nullptr) m_pOwner->KillUserTimer(id);
  m_timers.erase(id);
}

// Null stands for both a closed object and a proxy without an instance, so callers need one test.
// A result that is not null also proves that m_pOwner is set.
CQVSCtrlInst* CQVSDispPxy::Tree() const { return m_pOwner != nullptr ? m_pOwner->GetInstance() : nullptr; }

// Runs two independent steps, the script's handler first and then the procedure named by the skin.
// The result speaks for the handler alone: with no handler but a skin procedure that runs, it is
// still 0.
int CQVSDispPxy::FireOnLoad() {
  int ran = 0;
  if (m_onLoad.IsSet()) {
    IDispatch* handler = m_onLoad.Get();
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::FireOnLoad", __LINE__, L"invoke onload=%p\n",
                   handler);
    // This reference served the log line; FireDispatch takes its own from the holder for the call.
    handler->Release();
    FireDispatch(L"onload", m_onLoad);
    ran = 1;
  }
  CQVSCtrl* skin = m_pOwner != nullptr ? m_pOwner->GetSkinCtrl() : nullptr;
  CQVSScriptEngine* engine = CQVSScriptEngine::Get();
  CQVString procedure;
  // A skin without the property, or with an empty one, simply has no procedure to run, so nothing
  // is logged for it.
  if (skin != nullptr && engine != nullptr &&
      skin->GetPropText(L"onload", &procedure, nullptr, nullptr) == QVS_OK && !procedure.IsEmpty()) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::FireOnLoad", __LINE__, L"Execute onload method=%s\n",
                   procedure.GetString());
    engine->SyncExecuteMethod(nullptr, procedure.GetString(), "\x09", GetIDispatch(FALSE));
  }
  return ran;
}

// Has to run on the proxy's thread, as it changes m_timers without a lock; script calls get there
// through StartFromScript. It gives 0 for a null callback, a closed object or a timer the proxy
// could not start, and in these cases no record is made.
UINT CQVSDispPxy::StartScriptTimer(IDispatch* callback, UINT elapse, BOOL repeat) {
  if (callback == nullptr || m_pOwner == nullptr) return 0;
  const UINT id = m_pOwner->SetUserTimer(elapse);
  if (id == 0) return 0;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::StartScriptTimer", __LINE__,
                 L"start new timer=%u escape=%ums callback=%08x\n", id, elapse,
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(callback)));
  // Indexing creates the record, or reuses one left under the same id. Both fields are then
  // overwritten, and Set releases a callback held before.
  ScriptTimer& timer = m_timers[id];
  timer.repeat = repeat;
  timer.callback.Set(callback);
  return id;
}

// The result tells the proxy whether the id belonged to a script timer: FALSE leaves the map
// untouched, TRUE means the event was taken even if the callback failed.
BOOL CQVSDispPxy::OnScriptTimer(UINT id) {
  const auto found = m_timers.find(id);
  if (found == m_timers.end()) return FALSE;
  // The call holds its own reference: the callback may clear its timer.
  IDispatch* callback = found->second.callback.Get();
  // A timeout is stopped before its call, so it cannot fire again should the callback run a
  // message loop. This erases the record, so found must not be used below this line; the callback
  // was fetched above for that reason.
  if (!found->second.repeat) StopScriptTimer(id);
  if (callback != nullptr) {
    try {
      CQVDispatchDriver(callback).Invoke(DISPID_VALUE, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (...) {
      // A failing callback leaves no trace; an interval goes on.
    }
    callback->Release();
  }
  return TRUE;
}

// The text leaves the window's thread as a CQVString and becomes a BSTR only at the end. A closed
// object, a null name and an unknown property all give an empty string, so a script cannot tell
// them apart.
BSTR CQVSDispPxy::JSGetProp(const wchar_t* name) {
  const CQVString value = OnUIThread(L"UIGetProp", CQVString(), [&]() -> CQVString {
    CQVString text;
    CQVSCtrl* skin = m_pOwner != nullptr ? m_pOwner->GetSkinCtrl() : nullptr;
    if (skin == nullptr || name == nullptr || skin->GetPropText(name, &text, nullptr, nullptr) != QVS_OK)
      return CQVString();
    return text;
  });
  return QvsDispString(value.GetString());
}

LONG CQVSDispPxy::JSSetProp(const wchar_t* name, const wchar_t* value) {
  return OnUIThread(L"UISetProp", 0L, [&]() -> LONG {
    // A closed object answers 0, whereas a live proxy without a control skin answers
    // QVS_E_NOTFOUND; otherwise the result is the skin's own.
    if (m_pOwner == nullptr) return 0;
    CQVSCtrl* skin = m_pOwner->GetSkinCtrl();
    if (skin == nullptr) return QVS_E_NOTFOUND;
    return skin->SetProp(name, value ? value : L"", L"API", nullptr);
  });
}

IDispatch* CQVSDispPxy::JSGetElement(const wchar_t* path) {
  // Tested before the work is carried over, so a useless call does not have to wait for the
  // window's thread.
  if (IsEmpty(path)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSGetElement", __LINE__,
                   L"element path was empty!\n");
    return nullptr;
  }
  return OnUIThread(L"UIGetElement", kNoObject, [&]() -> IDispatch* {
    if (m_pOwner == nullptr) return nullptr;
    CQVSCtrlInst* tree = Tree();
    IDispatch* element = tree != nullptr ? QvsElementObjectRef(tree->FindInstance(path)) : nullptr;
    // Reached only with a live proxy: a missing tree and an unknown path are logged alike, while a
    // closed object returned above without a log line.
    if (element == nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSGetElement", __LINE__,
                     L"element was not find by path=%s\n", path);
    return element;
  });
}

// Builds an element from a template of the skin's set: the template gives the type, the caller the
// id and the place. The new instance belongs to the tree's side; the script receives its element
// object with a reference.
IDispatch* CQVSDispPxy::JSCreateElement(const wchar_t* id, const wchar_t* parentPath, const wchar_t* templ,
                                        const wchar_t* insertAfter) {
  if (IsEmpty(id)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSCreateElement", __LINE__,
                   L"element id cannot be empty!\n");
    return nullptr;
  }
  return OnUIThread(L"UICreateElement", kNoObject, [&]() -> IDispatch* {
    if (m_pOwner == nullptr) return nullptr;
    CQVSCtrlInst* tree = Tree();
    CQVSCtrl* skin = m_pOwner->GetSkinCtrl();
    // The template is looked up whatever its kind; the tree makes an instance of that kind.
    CQVSDrawElement* definition = skin != nullptr && skin->GetSet() != nullptr && templ != nullptr
                                      ? skin->GetSet()->FindCtrlElement(skin, templ, 0)
                                      : nullptr;
    // Stays null when the tree, the skin, its set or the template is missing, or when
    // CreateInstance delivers nothing, so the one test below covers all these failures.
    CQVSDrawElementInst* made = nullptr;
    if (tree != nullptr && definition != nullptr)
      tree->CreateInstance(templ, definition->GetType(), id, parentPath, insertAfter, &made);
    if (made == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSCreateElement", __LINE__,
                     L"fail create new elment instance:id=%s,pszElementTemplate=%s,pszParent=%s\n", id,
                     templ ? templ : L"", parentPath ? parentPath : L"");
      return nullptr;
    }
    // Here templ needs no fallback for the log: an instance is made only with a definition, and
    // that is looked up only when templ is not null.
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::JSCreateElement", __LINE__,
                   L"success create new elment instance=%p,id=%s,pszElementTemplate=%s,pszParent=%s\n", made,
                   id, templ, parentPath ? parentPath : L"");
    return QvsElementObjectRef(made);
  });
}

IDispatch* CQVSDispPxy::JSCreateCtrlElement(const wchar_t* id, const wchar_t* parentPath, LONG wndId,
                                            const wchar_t* wndName, LONG wndless, LONG create,
                                            const wchar_t* wndSkin, const wchar_t* insertAfter) {
  if (IsEmpty(id)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSCreateCtrlElement", __LINE__,
                   L"element id cannot be empty!\n");
    return nullptr;
  }
  return OnUIThread(L"UICreateCtrlElement", kNoObject, [&]() -> IDispatch* {
    CQVSCtrlInst* tree = Tree();
    if (tree == nullptr) return nullptr;
    CQVSDrawElementInst* parent = nullptr;
    // An empty parent path is allowed and leaves parent null, but a path that finds nothing ends
    // the call, so the element is not created in a place the script did not ask for.
    if (!IsEmpty(parentPath)) {
      parent = tree->FindInstance(parentPath);
      if (parent == nullptr) {
        CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSCreateCtrlElement", __LINE__,
                       L"parent element was not find by path=%s\n", parentPath);
        return nullptr;
      }
    }
    tagQVSELMCTLINFO info{};
    // The mask says which fields of info count. With wndId 5, a name and no skin it becomes 0x14 |
    // 0x2 | 0x1 = 0x17; with all three given it is 0x1F. A wndId of 0 therefore means "not given".
    info.ctlmask = 0x4 | 0x10;  // windowless and create are always given
    if (wndId != 0) info.ctlmask |= 0x2;
    if (!IsEmpty(wndName)) info.ctlmask |= 0x1;
    if (!IsEmpty(wndSkin)) info.ctlmask |= 0x8;
    info.wndid = wndId;
    info.wndless = wndless;
    info.create = create;
    // Both texts are borrowed from the caller's arguments, which last until OnUIThread returns.
    info.text = wndName;
    info.window = wndSkin;
    CQVSDrawElementInst* made = nullptr;
    // m_pOwner needs no test of its own, since Tree gave a tree and does so only with an owner.
    g_qvsWndMang.CreateCtrlElement(m_pOwner->GetHwnd(), tree, id, &info, parent, insertAfter, &made);
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::JSCreateCtrlElement", __LINE__,
                   L"create new elment instance=%p\n", made);
    return QvsElementObjectRef(made);
  });
}

// Reads an instance's own property, unlike JSGetProp, which asks the control skin. An empty path,
// an unknown instance or a failed read gives an empty string without a log line.
BSTR CQVSDispPxy::JSGetElementProp(const wchar_t* path, const wchar_t* name) {
  const CQVString value = OnUIThread(L"UIGetElementProp", CQVString(), [&]() -> CQVString {
    CQVSCtrlInst* tree = Tree();
    CQVSDrawElementInst* instance = tree != nullptr && !IsEmpty(path) ? tree->FindInstance(path) : nullptr;
    CQVString text;
    if (instance == nullptr || name == nullptr || instance->GetProp(name, &text) != QVS_OK)
      return CQVString();
    return text;
  });
  return QvsDispString(value.GetString());
}

LONG CQVSDispPxy::JSSetElementProp(const wchar_t* path, const wchar_t* name, const wchar_t* value) {
  return OnUIThread(L"UISetElementProp", 0L, [&]() -> LONG {
    CQVSCtrlInst* tree = Tree();
    // Path and name go on unchecked, so the tree decides about bad ones; a null value is turned
    // into an empty text. Without a tree the answer is 0.
    return tree != nullptr ? tree->SetInstProp(path, nullptr, name, value ? value : L"") : 0;
  });
}

// The callback is only borrowed here: the caller waits until StartScriptTimer has stored it with a
// reference of its own. The method name serves the log line alone.
ULONG CQVSDispPxy::StartFromScript(const wchar_t* method, IDispatch* callback, ULONG elapse, BOOL repeat) {
  if (callback == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"callback cannot be null\n");
    return 0;
  }
  return OnUIThread(L"UIStartScriptTimer", 0UL,
                    [&]() -> ULONG { return StartScriptTimer(callback, static_cast<UINT>(elapse), repeat); });
}

ULONG CQVSDispPxy::JSSetTimeout(IDispatch* callback, ULONG elapse) {
  return StartFromScript(L"CQVSDispPxy::JSSetTimeout", callback, elapse, FALSE);
}

ULONG CQVSDispPxy::JSSetInternal(IDispatch* callback, ULONG elapse) {
  return StartFromScript(L"CQVSDispPxy::JSSetInternal", callback, elapse, TRUE);
}

// Serves both clearTimeout and clearInternal, since the record itself knows whether it repeats.
// The answer is 0 even for an unknown id.
LONG CQVSDispPxy::JSClearTimeout(ULONG id) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPxy::JSClearTimeout", __LINE__, L"IN: clear timer=%u\n",
                 static_cast<unsigned>(id));
  OnUIThread(L"UIClearTimeout", [&] {
    // The lookup keeps a script from killing a timer that is not in its map, such as one the proxy
    // started for itself under an id of 7 or more.
    if (m_timers.count(id) != 0) StopScriptTimer(id);
  });
  return 0;
}

IDispatch* CQVSDispPxy::JSGetWindow() {
  return OnUIThread(L"UIGetWindow", kNoObject, [&]() -> IDispatch* {
    if (m_pOwner == nullptr) return nullptr;
    CQVSWndPanel* panel = m_pOwner->GetPanel();
    if (panel == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSGetWindow", __LINE__,
                     L"the window panel of pxy is invalid\n");
      return nullptr;
    }
    return WindowObjectOf(panel);
  });
}

void CQVSDispPxy::JSSetWindow(IDispatch*) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSSetWindow", __LINE__,
                 L"cannot support set window\n");
}

IDispatch* CQVSDispPxy::JSGetParent() {
  return OnUIThread(L"UIGetParent", kNoObject, [&]() -> IDispatch* {
    if (m_pOwner == nullptr) return nullptr;
    IDispatch* parent = nullptr;
    // A windowless control has no window of its own, so the panel it lives on counts as its
    // parent. For a real window the system's parent is looked up among the skinned ones; for an
    // owned popup GetParent gives the owner window.
    if (m_pOwner->IsWindowless()) {
      parent = WindowObjectOf(m_pOwner->GetPanel());
    } else {
      HWND parentWindow = GetParent(m_pOwner->GetHwnd());
      parent = parentWindow != nullptr ? WindowObjectOf(g_qvsWndMang.FindWndPanel(parentWindow)) : nullptr;
    }
    if (parent == nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSGetParent", __LINE__,
                     L"parent window not skined!");
    return parent;
  });
}

void CQVSDispPxy::JSSetParent(IDispatch*) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispPxy::JSSetParent", __LINE__,
                 L"cannot support set parent\n");
}

BSTR CQVSDispPxy::JSGetText() {
  const CQVString value = OnUIThread(L"UIGetText", CQVString(), [&]() -> CQVString {
    CQVString text;
    if (m_pOwner != nullptr) m_pOwner->GetText(text);
    return text;
  });
  return QvsDispString(value.GetString());
}

// A null text empties the proxy's text; on a closed object the call does nothing.
void CQVSDispPxy::JSSetText(const wchar_t* text) {
  OnUIThread(L"UISetText", [&] {
    if (m_pOwner != nullptr) m_pOwner->SetPxyText(text ? text : L"");
  });
}

// The holder is read on the object's thread, the same one SetHandler writes on, so a handler
// cannot be replaced between reading it and adding the caller's reference.
IDispatch* CQVSDispPxy::GetHandler(const CQVSScriptHandler& handler) {
  return OnUIThread(L"UIGetHandler", kNoObject,
                    [&]() -> IDispatch* { return m_pOwner != nullptr ? handler.Get() : nullptr; });
}

void CQVSDispPxy::SetHandler(CQVSScriptHandler& handler, IDispatch* function) {
  // A closed object keeps nothing: its handlers were let go with its proxy.
  OnUIThread(L"UISetHandler", [&] {
    // A null function empties the holder, which is how a script removes a handler.
    if (m_pOwner != nullptr) handler.Set(function);
  });
}

// The pairs below only pick a holder; thread, closed test and references are left to GetHandler
// and SetHandler. A further handler needs a holder, such a pair, an entry in the dispatch map and
// a Clear in Close.
IDispatch* CQVSDispPxy::JSGetOnLoad() { return GetHandler(m_onLoad); }
void CQVSDispPxy::JSSetOnLoad(IDispatch* handler) { SetHandler(m_onLoad, handler); }
IDispatch* CQVSDispPxy::JSGetOnUnload() { return GetHandler(m_onUnload); }
void CQVSDispPxy::JSSetOnUnload(IDispatch* handler) { SetHandler(m_onUnload, handler); }
IDispatch* CQVSDispPxy::JSGetOnClick() { return GetHandler(m_onClick); }
void CQVSDispPxy::JSSetOnClick(IDispatch* handler) { SetHandler(m_onClick, handler); }
IDispatch* CQVSDispPxy::JSGetOnBlur() { return GetHandler(m_onBlur); }
void CQVSDispPxy::JSSetOnBlur(IDispatch* handler) { SetHandler(m_onBlur, handler); }
IDispatch* CQVSDispPxy::JSGetOnFocus() { return GetHandler(m_onFocus); }
void CQVSDispPxy::JSSetOnFocus(IDispatch* handler) { SetHandler(m_onFocus, handler); }
