// The members the script objects of the two tool bars share (the tool-bar
// window with its tab kind, and the windowless tool bar with its tab strip):
// items by id over the tool bars' shared core, the selected item, and the
// onchange function that a selection change calls. DispBase is the object's
// base (the control object or the windowless one), Core the bar's core;
// kNames: the function gets the names of the old and the new item after the
// window object.
#pragma once

#include "skin/script/disp_ctrl.h"

class CQVSTBCtrlItem;

template <class DispBase, class Core, bool kNames>
class CQVSDispToolbarBody : public DispBase {
 public:
  explicit CQVSDispToolbarBody(Core* owner) : DispBase(owner) {}
  // The onchange function goes with the object.
  ~CQVSDispToolbarBody() override = default;
  // Lets go of the onchange function with the proxy's handlers.
  void Close() override;
  // Runs "UIDeleteItem" carried from another thread; other calls go to the base.
  int ExecuteUIMethod(CQVSDispMethod* method) override;

  // The bar's selection changed (after its notification -802), from the
  // item named first to the one named second: the onchange function, then
  // the tab skin's "onchange" procedure.
  void FireOnSelectChanged(const wchar_t* oldName, const wchar_t* newName);
  CQVSScriptHandler& OnChangeHandler() { return m_onChange; }

  IDispatch* JSAddItem(const wchar_t* id, const wchar_t* text, const wchar_t* icon, const wchar_t* templ);
  QVS_DISP_DECLARE_ITEM_MEMBERS()
  BSTR JSGetSelectedItem();
  void JSSetSelectedItem(const wchar_t* id);
  IDispatch* JSGetOnChange();
  void JSSetOnChange(IDispatch* handler);

 protected:
  // The bar while the object has its proxy, else null.
  Core* Bar() const;
  // The item of an id (the bar logs a missing one), or null.
  CQVSTBCtrlItem* ItemById(const wchar_t* id) const;
  // The window object the onchange calls get, with a reference; null when none.
  IDispatch* WindowObject() const;
  // The tab skin's "onchange" procedure, run with the same arguments.
  void RunTabScript(IDispatch* window, const wchar_t* oldName, const wchar_t* newName);

  CQVSScriptHandler m_onChange;
};

// The members of a tool-bar object's dispatch map (both kinds list the same).
#define QVS_DISP_TOOLBAR_MEMBERS(theClass)                                                              \
  QV_DISP_FUNCTION(theClass, L"addItem", JSAddItem, VT_DISPATCH, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR)   \
  QV_DISP_FUNCTION(theClass, L"deleteItem", JSDeleteItem, VT_I4, VTS_BSTR)                              \
  QV_DISP_FUNCTION(theClass, L"getItem", JSGetItem, VT_DISPATCH, VTS_BSTR)                              \
  QV_DISP_FUNCTION(theClass, L"getItemText", JSGetItemText, VT_BSTR, VTS_BSTR VTS_BSTR)                 \
  QV_DISP_FUNCTION(theClass, L"setItemText", JSSetItemText, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR)          \
  QV_DISP_FUNCTION(theClass, L"getItemImage", JSGetItemImage, VT_BSTR, VTS_BSTR VTS_BSTR)               \
  QV_DISP_FUNCTION(theClass, L"setItemImage", JSSetItemImage, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR)        \
  QV_DISP_FUNCTION(theClass, L"getItemProp", JSGetItemProp, VT_BSTR, VTS_BSTR VTS_BSTR VTS_BSTR)        \
  QV_DISP_FUNCTION(theClass, L"setItemProp", JSSetItemProp, VT_I4, VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR) \
  QV_DISP_PROPERTY_EX(theClass, L"selectedItem", JSGetSelectedItem, JSSetSelectedItem, VT_BSTR)         \
  QV_DISP_PROPERTY_EX(theClass, L"onchange", JSGetOnChange, JSSetOnChange, VT_DISPATCH)
