// The linear, mutex and grid layouts.
#include "skin/instances/layout_instances.h"

#include "skin/script/disp_object.h"

// Gives the linear, mutex and grid layouts their instance classes on top of the group instance,
// and hands measuring, placing and change handling straight to that group. Children are therefore
// measured and placed by the group's own rules, and its return code comes back unchanged. The
// mutex and grid kinds also make a script object of their own on first request and keep it in
// m_pDisp.
CQVSDrawElementLineLearLayoutInst::CQVSDrawElementLineLearLayoutInst(CQVSDrawElement* definition,
                                                                     CQVSCtrl* controlDefinition,
                                                                     CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(definition, controlDefinition, ctrl, itemSkin) {}

int CQVSDrawElementLineLearLayoutInst::CheckChildArea(CQVSWndPxy* proxy, HDC dc, const RECT* reference,
                                                      int extra, RECT* bounds) {
  // The class name in front of the call matters: without it the override would call itself without
  // end.
  return CQVSDrawElementGroupInst::CheckChildArea(proxy, dc, reference, extra, bounds);
}

int CQVSDrawElementLineLearLayoutInst::RealizeChildArea(CQVSWndPxy* proxy, HDC dc, RECT* update,
                                                        const RECT* content, int extra) {
  // The group works directly on the caller's update rectangle, since the pointer is passed on and
  // not a copy.
  return CQVSDrawElementGroupInst::RealizeChildArea(proxy, dc, update, content, extra);
}

CQVSDrawElementMutexLayoutInst::CQVSDrawElementMutexLayoutInst(CQVSDrawElement* definition,
                                                               CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                                               CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(definition, controlDefinition, ctrl, itemSkin) {}

// Makes the script object at most once: a second call finds m_pDisp set, leaves it alone and still
// returns QVS_OK.
int CQVSDrawElementMutexLayoutInst::CreateDispatch() {
  if (m_pDisp == nullptr) m_pDisp = new CQVSDispElementMutexLayoutInst(this);
  return QVS_OK;
}

// The change goes on unread, so a null name is left for the group to deal with.
void CQVSDrawElementMutexLayoutInst::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSDrawElementGroupInst::ApplyChange(change);
}

int CQVSDrawElementMutexLayoutInst::CheckChildArea(CQVSWndPxy* proxy, HDC dc, const RECT* reference, int extra,
                                                   RECT* bounds) {
  return CQVSDrawElementGroupInst::CheckChildArea(proxy, dc, reference, extra, bounds);
}

int CQVSDrawElementMutexLayoutInst::RealizeChildArea(CQVSWndPxy* proxy, HDC dc, RECT* update,
                                                     const RECT* content, int extra) {
  return CQVSDrawElementGroupInst::RealizeChildArea(proxy, dc, update, content, extra);
}

void CQVSDrawElementMutexLayoutInst::ApplySelectElement() {}

CQVSDrawElementGridLayoutInst::CQVSDrawElementGridLayoutInst(CQVSDrawElement* definition,
                                                             CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                                             CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(definition, controlDefinition, ctrl, itemSkin) {}

int CQVSDrawElementGridLayoutInst::CreateDispatch() {
  // The null test means that whichever code fills m_pDisp first decides the object's type, so this
  // override has to run before anything else sets it.
  if (m_pDisp == nullptr) m_pDisp = new CQVSDispElementGridLayoutInst(this);
  return QVS_OK;
}

void CQVSDrawElementGridLayoutInst::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSDrawElementGroupInst::ApplyChange(change);
}

int CQVSDrawElementGridLayoutInst::CheckChildArea(CQVSWndPxy* proxy, HDC dc, const RECT* reference, int extra,
                                                  RECT* bounds) {
  // The bounds pointer is not tested here, so a null one reaches the group as it is.
  return CQVSDrawElementGroupInst::CheckChildArea(proxy, dc, reference, extra, bounds);
}

int CQVSDrawElementGridLayoutInst::RealizeChildArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* content,
                                                    int extra) {
  return CQVSDrawElementGroupInst::RealizeChildArea(proxy, dc, update, content, extra);
}

int CQVSDrawElementGridLayoutInst::ColumnCount(int /*areaWidth*/) { return 0; }
