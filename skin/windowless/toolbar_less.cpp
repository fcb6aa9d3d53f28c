// The windowless tool bar: construction, its items' kind, and what the
// windowless base asks of it (parts, content size, showing, scrolling).
#include "skin/windowless/toolbar_less.h"

#include <memory>

#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/windowless/toolbar_less_item.h"

CQVSToolLess::CQVSToolLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSToolbarCore<CQVSWndless>(set, host, pxyId, id, parent) {}

CQVSToolLess::~CQVSToolLess() = default;

std::unique_ptr<CQVSWndless> CQVSToolLess::CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                      CQVSWndPxy* parent) {
  return std::make_unique<CQVSToolLess>(set, host, pxyId, id, parent);
}

int CQVSToolLess::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kToolLess, this);
  return 1;
}

// Without a script object nothing is fired.
void CQVSToolLess::DispFireOnSelectChanged(const wchar_t* oldId, const wchar_t* newId) {
  CQVSScriptHooks::Get().FireSelectChanged(m_pDisp.get(), oldId, newId);
}

std::unique_ptr<CQVSTBCtrlItem> CQVSToolLess::NewItem(const wchar_t* id, CQVSDrawElement* itemTemplate,
                                                      CQVSObject* itemSkin) {
  return std::make_unique<CQVSTBLItem>(id, itemTemplate, GetSkinCtrl(), m_pInstance, itemSkin, this);
}

int CQVSToolLess::GetPartRect(int* /*part*/, DWORD* /*cookie*/, const wchar_t* name, RECT* rect) {
  if (rect != nullptr && !GetArrowPartRect(name, rect)) SetRectEmpty(rect);
  return QVS_OK;
}

void CQVSToolLess::OnContentSizeChanged() {
  if (m_pInstance != nullptr && m_pContentInst != nullptr) m_pInstance->RequestRealize(m_pContentInst, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
  PostRedraw();
}

void CQVSToolLess::OnShowChanged(BOOL visible) {
  CQVSToolbarCore<CQVSWndless>::OnShowChanged(visible);
  ShowSelectedTab(visible);
}

void CQVSToolLess::Scroll(int bar, int code, int value) {
  if (bar != 0 && bar != 1) return;
  ScrollByKind(bar, code, value);
}

BOOL CQVSToolLess::OnOtherMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The base scrolls a shown vertical bar only; the bar's items run along its direction.
  if (message == WM_MOUSEWHEEL) Scroll(IsVert() ? 1 : 0, QVS_SB_WHEEL, static_cast<short>(HIWORD(wParam)));
  return CQVSToolbarCore<CQVSWndless>::OnOtherMouseMessage(message, wParam, lParam, result);
}
