// The pane window's object: getPaneById, run on the window's thread.
#include "skin/script/disp_pane_ctrl.h"

#include "skin/instances/ctrl_inst.h"
#include "skin/script/disp_element.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/panes/pane_wnd.h"

// Gives scripts getPaneById: the lookup runs on the object's thread, and the pane found comes back
// as an element object.
QV_BEGIN_DISPATCH_MAP(CQVSDispPaneCtrl, CQVSDispCtrl)
QV_DISP_FUNCTION(CQVSDispPaneCtrl, L"getPaneById", JSGetPaneById, VT_DISPATCH, VTS_BSTR)
QV_END_DISPATCH_MAP()

CQVSDispPaneCtrl::CQVSDispPaneCtrl(CQVSPaneCtrl* owner) : CQVSDispCtrl(owner) {}

IDispatch* CQVSDispPaneCtrl::JSGetPaneById(const wchar_t* id) {
  const wchar_t* path = id != nullptr ? id : L"";
  return OnUIThread(L"UIGetPaneById", static_cast<IDispatch*>(nullptr), [&]() -> IDispatch* {
    // A null m_pOwner casts to null as well, so an object without an owner ends at the same test
    // as one of another kind.
    auto* control = dynamic_cast<CQVSPaneCtrl*>(m_pOwner);
    if (control == nullptr || *path == L'\0') return nullptr;
    CQVSDrawElementInst* pane = nullptr;
    // The container decides alone when there is one: a path it does not know gives null, with no
    // second try in the instance tree.
    if (CQVSDrawElementInst* container = control->GetPaneContainer())
      pane = container->FindChild(path);
    else if (CQVSCtrlInst* tree = control->GetInstance())
      pane = tree->FindInstance(path);
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispPaneCtrl::JSGetPaneById", __LINE__,
                   L"find pane instance by id: id=%s, pane=%p\n", path, static_cast<void*>(pane));
    return QvsElementObjectRef(pane);
  });
}
