// The tool bars' shared members, made for both kinds of bar. Each member runs
// on the bar's thread (carried there from a script's worker) and reads the
// bar only there; once the proxy closed the object they give the empty value
// of their type.
#include "skin/script/disp_ctrl_toolbar_body.h"

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_types.h"
#include "skin/script/disp_ctrl_ui_method.h"
#include "skin/script/disp_element.h"
#include "skin/script/disp_window.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_panel.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

namespace {

// Typed, because a bare nullptr has its own type: as the empty value passed to OnUIThread this one
// is an IDispatch* like the result of the work.
IDispatch* const kNoObject = nullptr;

// A function object's reference count, for the log.
int RefCountOf(IDispatch* function) {
  // AddRef returns the count with the new reference in it, so one is taken off: a function held
  // twice gives 3 here and 2 as the result. COM means this number for diagnostics only, so nothing
  // may be decided by it.
  const ULONG count = function->AddRef();
  function->Release();
  return static_cast<int>(count) - 1;
}

}  // namespace

// The cast goes from the base's owner pointer to the core type of this instantiation and gives
// null for a null owner. Callers fetch the bar anew inside their work instead of keeping it, since
// the proxy may have closed the object in between.
template <class DispBase, class Core, bool kNames>
Core* CQVSDispToolbarBody<DispBase, Core, kNames>::Bar() const {
  // The this-> is required: m_pOwner belongs to a base that depends on a template parameter, where
  // an unqualified name isn't looked up.
  return dynamic_cast<Core*>(this->m_pOwner);
}

// A closed object, a null id and an unknown id all end in null, so callers can't tell the three
// apart and report them alike.
template <class DispBase, class Core, bool kNames>
CQVSTBCtrlItem* CQVSDispToolbarBody<DispBase, Core, kNames>::ItemById(const wchar_t* id) const {
  Core* bar = Bar();
  return bar != nullptr && id != nullptr ? bar->FindItemById(id) : nullptr;
}

template <class DispBase, class Core, bool kNames>
void CQVSDispToolbarBody<DispBase, Core, kNames>::Close() {
  // Has to come before the base's Close: m_onChange is a member, and the object may be gone once
  // that call returns.
  m_onChange.Clear();
  DispBase::Close();  // may free the object
}

template <class DispBase, class Core, bool kNames>
int CQVSDispToolbarBody<DispBase, Core, kNames>::ExecuteUIMethod(CQVSDispMethod* method) {
  // The deletion itself, run when the carried call arrives on this thread. The bar is looked up at
  // that moment, so a call that arrives after the object was closed deletes nothing.
  const auto del = [this](const wchar_t* id) {
    if (Core* bar = Bar()) bar->DeleteItem(id);
  };
  // True means the helper took the call as its own; otherwise the base gets it, so that the calls
  // it knows still work.
  if (QvsDispRunUIMethod(this, L"CQVSDispToolbar::ExecuteUIMethod", method, del)) return QVS_OK;
  return DispBase::ExecuteUIMethod(method);
}

template <class DispBase, class Core, bool kNames>
IDispatch* CQVSDispToolbarBody<DispBase, Core, kNames>::JSAddItem(const wchar_t* id, const wchar_t* text,
                                                                  const wchar_t* icon, const wchar_t* templ) {
  return this->OnUIThread(L"UIInsertItem", kNoObject, [&]() -> IDispatch* {
    Core* bar = Bar();
    if (bar == nullptr) return nullptr;
    // The new item goes under the root, after its last child. The id, text and icon are handed on
    // as they came, while templ passes through QvsDispPart first.
    CQVSTBCtrlItem* made =
        bar->InsertItem(QvsDispPart(templ), QVTREE_ROOT, QVTREE_LAST, id, nullptr, text, nullptr, icon, -1,
                        -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (made == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispToolbar::JSAddItem", __LINE__,
                     L"insert item to listless failed\n");
      return nullptr;
    }
    return QvsElementObjectRef(made);
  });
}

// The id reaches the deletion as a parameter and the work captures only this, so it doesn't depend
// on this call's local variables. The result is 0 whether or not an item was deleted.
template <class DispBase, class Core, bool kNames>
LONG CQVSDispToolbarBody<DispBase, Core, kNames>::JSDeleteItem(const wchar_t* id) {
  QvsDispDeleteItem(this, id, [this](const wchar_t* item) {
    if (Core* bar = Bar()) bar->DeleteItem(item);
  });
  return 0;
}

template <class DispBase, class Core, bool kNames>
IDispatch* CQVSDispToolbarBody<DispBase, Core, kNames>::JSGetItem(const wchar_t* id) {
  // Null stands for a missing item as well as for a closed object; only the log line tells them
  // apart.
  return this->OnUIThread(L"UIGetItem", kNoObject, [&]() -> IDispatch* {
    CQVSTBCtrlItem* item = ItemById(id);
    if (item == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispToolbar::JSGetItem", __LINE__,
                     L"item by name not find:name=%s\n", QvsDispText(id));
      return nullptr;
    }
    return QvsElementObjectRef(item);
  });
}

template <class DispBase, class Core, bool kNames>
BSTR CQVSDispToolbarBody<DispBase, Core, kNames>::JSGetItemText(const wchar_t* id, const wchar_t* part) {
  // The text is copied into a CQVString on the bar's thread, and the BSTR for the script is made
  // from that copy after the work is done, without touching the bar again.
  const CQVString text = this->OnUIThread(L"UIGetItemText", CQVString(), [&]() -> CQVString {
    CQVString out;
    Core* bar = Bar();
    // On failure a fresh empty string is returned instead of out, so nothing GetItemText may have
    // left there gets to the script.
    if (bar == nullptr || bar->GetItemText(id, &out, QvsDispPart(part)) != QVS_OK) return CQVString();
    return out;
  });
  return QvsDispString(text.GetString());
}

template <class DispBase, class Core, bool kNames>
LONG CQVSDispToolbarBody<DispBase, Core, kNames>::JSSetItemText(const wchar_t* id, const wchar_t* text,
                                                                const wchar_t* part) {
  return this->OnUIThread(L"UISetItemText", 0L, [&]() -> LONG {
    // Once the work runs, a closed object also ends in QVS_E_NOTFOUND, because ItemById gives null
    // for it; the 0 above is only the empty value passed to OnUIThread.
    CQVSTBCtrlItem* item = ItemById(id);
    if (item == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispToolbar::JSSetItemText", __LINE__,
                     L"item by id=%s not find\n", QvsDispText(id));
      return QVS_E_NOTFOUND;
    }
    return item->SetText(QvsDispText(text), QvsDispPart(part), 0);
  });
}

template <class DispBase, class Core, bool kNames>
BSTR CQVSDispToolbarBody<DispBase, Core, kNames>::JSGetItemImage(const wchar_t* id, const wchar_t* part) {
  const CQVString image = this->OnUIThread(L"UIGetItemImage", CQVString(), [&]() -> CQVString {
    CQVString out;
    Core* bar = Bar();
    if (bar == nullptr || bar->GetItemImage(id, &out, QvsDispPart(part)) != QVS_OK) return CQVString();
    return out;
  });
  return QvsDispString(image.GetString());
}

template <class DispBase, class Core, bool kNames>
LONG CQVSDispToolbarBody<DispBase, Core, kNames>::JSSetItemImage(const wchar_t* id, const wchar_t* image,
                                                                 const wchar_t* part) {
  return this->OnUIThread(L"UISetItemImage", 0L, [&]() -> LONG {
    CQVSTBCtrlItem* item = ItemById(id);
    // Fails with the same code as JSSetItemText but writes no log line of its own.
    return item != nullptr ? item->SetItemImage(image, QvsDispPart(part)) : QVS_E_NOTFOUND;
  });
}

template <class DispBase, class Core, bool kNames>
BSTR CQVSDispToolbarBody<DispBase, Core, kNames>::JSGetItemProp(const wchar_t* id, const wchar_t* name,
                                                                const wchar_t* part) {
  const CQVString value = this->OnUIThread(L"UIGetItemProp", CQVString(), [&]() -> CQVString {
    CQVString out;
    CQVSTBCtrlItem* item = ItemById(id);
    // The order of the tests matters: GetProp is called only with an item and a name, and any
    // failure gives the empty string.
    if (item == nullptr || name == nullptr || item->GetProp(name, &out, QvsDispPart(part)) != QVS_OK)
      return CQVString();
    return out;
  });
  return QvsDispString(value.GetString());
}

template <class DispBase, class Core, bool kNames>
LONG CQVSDispToolbarBody<DispBase, Core, kNames>::JSSetItemProp(const wchar_t* id, const wchar_t* name,
                                                                const wchar_t* value, const wchar_t* part) {
  // As with the texts, the script's strings are used inside the work by reference and must outlive
  // it.
  return this->OnUIThread(L"UISetItemProp", 0L, [&]() -> LONG {
    CQVSTBCtrlItem* item = ItemById(id);
    if (item == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispToolbar::JSSetItemProp", __LINE__,
                     L"item by name=%s not find\n", QvsDispText(id));
      return QVS_E_NOTFOUND;
    }
    return item->SetProp(name, QvsDispText(value), QvsDispPart(part), 0);
  });
}

template <class DispBase, class Core, bool kNames>
BSTR CQVSDispToolbarBody<DispBase, Core, kNames>::JSGetSelectedItem() {
  const CQVString name = this->OnUIThread(L"UIGetSelectedItem", CQVString(), [&]() -> CQVString {
    Core* bar = Bar();
    // The selection is kept as a tree node, so it is turned into an item before its name can be
    // read; no bar or no item gives the empty string.
    CQVSTBCtrlItem* item = bar != nullptr ? bar->ItemOfNode(bar->GetSelected()) : nullptr;
    return item != nullptr ? CQVString(item->GetName()) : CQVString();
  });
  return QvsDispString(name.GetString());
}

template <class DispBase, class Core, bool kNames>
void CQVSDispToolbarBody<DispBase, Core, kNames>::JSSetSelectedItem(const wchar_t* id) {
  // A property setter has no result, so selecting on a closed object has no effect and reports
  // nothing.
  this->OnUIThread(L"UISetSelectedItem", [&] {
    if (Core* bar = Bar()) bar->SingleSelect(id, 0, TRUE);
  });
}

template <class DispBase, class Core, bool kNames>
IDispatch* CQVSDispToolbarBody<DispBase, Core, kNames>::JSGetOnChange() {
  return this->OnUIThread(L"UIGetHandler", kNoObject, [&]() -> IDispatch* {
    // Get hands out a reference that the receiver has to release, as FireOnSelectChanged does
    // below.
    return this->m_pOwner != nullptr ? m_onChange.Get() : nullptr;
  });
}

template <class DispBase, class Core, bool kNames>
void CQVSDispToolbarBody<DispBase, Core, kNames>::JSSetOnChange(IDispatch* handler) {
  // The holder releases the function it held: a closed object keeps none.
  this->OnUIThread(L"UISetHandler", [&] {
    if (this->m_pOwner != nullptr) m_onChange.Set(handler);
  });
}

template <class DispBase, class Core, bool kNames>
IDispatch* CQVSDispToolbarBody<DispBase, Core, kNames>::WindowObject() const {
  // The way to the window leads from the owner through its panel; either may be missing, and the
  // calls then pass a null window object.
  CQVSWndPanel* panel = this->m_pOwner != nullptr ? this->m_pOwner->GetPanel() : nullptr;
  return panel != nullptr ? QvsDispObjectRef(panel->GetDispWindow()) : nullptr;
}

// The function and the tab procedure run one after the other and don't depend on each other: the
// second runs even if no function is set or its call failed. The caller's name strings must stay
// valid until both are done.
template <class DispBase, class Core, bool kNames>
void CQVSDispToolbarBody<DispBase, Core, kNames>::FireOnSelectChanged(const wchar_t* oldName,
                                                                      const wchar_t* newName) {
  // Converted once here, so that both calls get the same text.
  oldName = QvsDispText(oldName);
  newName = QvsDispText(newName);
  // One reference serves both calls and is released at the very end, after RunTabScript.
  IDispatch* window = WindowObject();
  // The call holds its own reference: the function may replace itself.
  if (IDispatch* function = m_onChange.Get()) {
    // The logged count includes the reference just taken by Get, so it compares directly with the
    // one logged at the end; a higher number there shows that the call left references behind.
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispToolbar::FireOnSelectChanged", __LINE__,
                   L"fire onchange start:disp=%p,ref=%d\n", function, RefCountOf(function));
    HRESULT hr = E_FAIL;
    // An exception must not leave this block, or the references to the function and the window
    // would not be released and the tab procedure would be skipped; it is turned into a failed
    // result instead.
    try {
      CQVDispatchDriver driver(function);
      // The type list has to match the arguments one for one: three types for window, old name and
      // new name when kNames is true, one for the window alone when it is false.
      hr = kNames ? driver.Invoke(DISPID_VALUE, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                  VTS_DISPATCH VTS_BSTR VTS_BSTR, window, oldName, newName)
                  : driver.Invoke(DISPID_VALUE, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH, window);
    } catch (...) {
      hr = E_FAIL;
    }
    if (FAILED(hr)) {
      // The engine may be absent, so its error text is asked for only when there is one.
      CQVSScriptEngine* engine = CQVSScriptEngine::Get();
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispToolbar::FireOnSelectChanged", __LINE__,
                     L"invoke onchange failed:dispatch=%p,ret=%08x,scripterror=%s\n", function,
                     static_cast<unsigned>(hr), engine ? engine->GetScriptError() : L"");
    }
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispToolbar::FireOnSelectChanged", __LINE__,
                   L"fire onchange end:disp=%p,ref=%d\n", function, RefCountOf(function));
    function->Release();
  }
  RunTabScript(window, oldName, newName);
  if (window != nullptr) window->Release();
}

template <class DispBase, class Core, bool kNames>
void CQVSDispToolbarBody<DispBase, Core, kNames>::RunTabScript(IDispatch* window, const wchar_t* oldName,
                                                               const wchar_t* newName) {
  // Fetched again instead of being passed in: the onchange function has run by now and may have
  // closed the object, in which case there is no bar and no procedure runs.
  Core* bar = Bar();
  // Only a skin of the tab kind carries the procedure; for another skin the cast gives null and
  // the method returns below.
  auto* tab = bar != nullptr ? dynamic_cast<CQVSTabInfoData*>(bar->GetSkinCtrl()) : nullptr;
  CQVSScriptEngine* engine = CQVSScriptEngine::Get();
  if (tab == nullptr || tab->m_strOnChange.IsEmpty() || engine == nullptr) return;
  // A copy: the procedure may change the skin.
  const CQVString procedure = tab->m_strOnChange;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispToolbar::FireOnSelectChanged", __LINE__,
                 L"Execute onchange script=%s\n", procedure.GetString());
  // The result goes only to the log; a failing procedure doesn't change the selection or reach the
  // caller.
  const int result = kNames
                         ? engine->SyncExecuteMethod(nullptr, procedure.GetString(),
                                                     VTS_DISPATCH VTS_BSTR VTS_BSTR, window, oldName, newName)
                         : engine->SyncExecuteMethod(nullptr, procedure.GetString(), VTS_DISPATCH, window);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispToolbar::FireOnSelectChanged", __LINE__,
                 L"Execute onchange return=%d\n", result);
}

// The two kinds of bar.
template class CQVSDispToolbarBody<CQVSDispCtrl, CQVSToolbarCore<CQVSCtrlBase>, true>;
// The member definitions are in this source file, so other files can link only against the
// instantiations made here; a further kind of bar needs its own line.
template class CQVSDispToolbarBody<CQVSDispWndLess, CQVSToolbarCore<CQVSWndless>, false>;
