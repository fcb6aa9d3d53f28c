// The window proxy's life, its skin and the proxy side of the update
// protocol: requests collect in the proxy's fields and post QVS_MSG_PXYACT,
// whose actions lay out, draw and present later on the window's thread.
#include "skin/window/wnd_pxy.h"

#include <cwchar>
#include <memory>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_resources.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace {

// Set-bits of the control data read here.
constexpr ULONGLONG kBitWidth = QvsCtrlDataProp::m_ctlWidth;
constexpr ULONGLONG kBitHeight = QvsCtrlDataProp::m_ctlHeight;
constexpr ULONGLONG kBitsBorders = QvsCtrlDataProp::m_borderLeft | QvsCtrlDataProp::m_borderRight |
                                   QvsCtrlDataProp::m_borderTop | QvsCtrlDataProp::m_borderBottom;

// A marker, not an area: RequestUpdate adds nothing to the dirty rectangle for it, and
// AddStateLayout stores the same values.
const RECT kAllBits{-1, -1, -1, -1};

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The instance an element path names: the element ids from the top of the
// tree, separated by backslashes (what an instance's GetPath gives).
CQVSDrawElementInst* FindByIdPath(CQVSDrawElementInstContainer& top, const wchar_t* path) {
  // One round per path step: cut out an id, find the child that bears it, go down into it. For
  // "a\b" level is the top, then the children of a.
  CQVSDrawElementInstContainer* level = &top;
  CQVSDrawElementInst* found = nullptr;
  while (level != nullptr) {
    while (IsSeparator(*path)) ++path;
    const wchar_t* end = path;
    while (*end != L'\0' && !IsSeparator(*end)) ++end;
    const size_t length = static_cast<size_t>(end - path);
    // The path is used up: the last match is the answer, or null if the path had no id at all.
    if (length == 0) return found;
    found = nullptr;
    CQVList2& children = level->List(QVS_LIST_CHILD);
    // From the tail, so of several children with the same id the last one wins.
    for (CQVListNode* node = children.GetTail(); node != nullptr && found == nullptr;
         node = node->GetPrev()) {
      CQVSDrawElementInst* child = CQVSDrawElementInst::FromNode(node);
      if (child->GetDefinition() == nullptr) continue;
      const CQVString id = child->GetDefinition()->GetId();
      // Lengths are compared first, as wcsncasecmp looks at only the first length characters:
      // without that the step "ab" would match the id "abc".
      if (static_cast<size_t>(id.GetLength()) == length && wcsncasecmp(id.GetString(), path, length) == 0)
        found = child;
    }
    if (found == nullptr) return nullptr;
    path = end;
    auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(found);
    // Only a group has children to go into; for others null ends the loop.
    level = group != nullptr ? &group->Children() : nullptr;
  }
  while (IsSeparator(*path)) ++path;
  // Anything left over means the path went on below an element without children, so nothing is
  // found.
  return *path == L'\0' ? found : nullptr;
}

// The element trees of the windowless controls of a list and their children.
void AddWndlessTrees(CQVList2& list, std::vector<CQVSCtrlInst*>* trees) {
  for (CQVListNode* node = list.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* control = CQVSWndless::FromNode(node);
    if (control->GetInstance() != nullptr) trees->push_back(control->GetInstance());
    AddWndlessTrees(control->GetChildren(), trees);
  }
}

bool IsAllBits(const RECT& r) {
  return r.left == kAllBits.left && r.top == kAllBits.top && r.right == kAllBits.right &&
         r.bottom == kAllBits.bottom;
}

}  // namespace

CQVSWndPxy::CQVSWndPxy(CQVSSet* set, const wchar_t* pxyId) : m_pSet(set) {
  m_strPxyId.Assign(pxyId ? pxyId : L"");
  // Messages carry this id, not the pointer, so one that arrives after the proxy is gone finds
  // nothing.
  m_nRegistryId = QvsEnrolPxy(this);
}

HWND CQVSWndPxy::GetPanelHwnd() { return m_pPanel != nullptr ? m_pPanel->GetHwnd() : nullptr; }

CQVSDrawElementInst* CQVSWndPxy::GetTooltipTool() {
  return m_pPanel != nullptr ? m_pPanel->GetTooltipTool() : nullptr;
}

void CQVSWndPxy::RemoveTooltip(CQVSDrawElementInst* tool) {
  if (m_pPanel != nullptr) m_pPanel->RemoveTooltip(tool);
}

CQVSWndPxy::~CQVSWndPxy() {
  // First out of the registry, so no lookup by id can reach a half-destroyed proxy.
  QvsLeavePxy(m_nRegistryId);
  QvsDragSourceGone(this);
  FreeSkinInst();
  m_memDC.Release();
  m_bDestroying = TRUE;
  ReleaseDispatchPxy();
  m_postedRecords.clear();
}

// An existing script object is kept, so this may be called again; the return value is always 1.
int CQVSWndPxy::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kProxy, this);
  return 1;
}

// The object stays for the scripts that may still hold it; it forgets this proxy.
void CQVSWndPxy::ReleaseDispatchPxy() { m_pDisp.reset(); }

void CQVSWndPxy::InitDispatch() {
  // The onload runs when the object is made, not again when the proxy is skinned anew.
  const bool made = m_pDisp == nullptr;
  if (CreateDispatchPxy() && made) CQVSScriptHooks::Get().FireLoad(m_pDisp.get());
}

// A null skin leaves the present instance alone. Otherwise that instance is freed before the new
// one is made, so a failed creation leaves the proxy with none.
int CQVSWndPxy::LoadSkinCtrl(CQVSObject* skinCtrl) {
  if (!skinCtrl || !m_pSet) return 0;
  if (m_pInstance) FreeSkinInst();
  CQVSCtrlInst* instance = m_pSet->CreateCtrlInstance(this, skinCtrl);
  if (!instance) return 0;
  m_pInstance = instance;
  return 1;
}

int CQVSWndPxy::FreeSkinInst() {
  if (m_pInstance) {
    CQVSCtrlInst* instance = m_pInstance;
    // Cleared before the instance is destroyed, so that calls coming back meanwhile see no skin.
    m_pInstance = nullptr;
    instance->ForgetOwnedProxy();  // the proxy is the one going
    if (m_pSet) m_pSet->DestroyCtrlInstance(instance);
  }
  return 1;
}

// Instances are loaded before anything is measured or drawn. Size, font and OnInitSkin follow, and
// the redraw is posted last, when the bits it will act on are set.
int CQVSWndPxy::ApplySkin(HWND /*hwnd*/) {
  HDC dc = GetPxyWindowDC();
  LoadSkinInstances(dc);
  if (CQVSCtrl* ctrl = GetSkinCtrl()) {
    const bool hasWidth = (ctrl->m_ullInfoBits & kBitWidth) != 0;
    const bool hasHeight = (ctrl->m_ullInfoBits & kBitHeight) != 0;
    if (hasWidth || hasHeight) {
      SIZE size{};
      GetSkinSize(&size);
      // Only a side the skin sets is forced. With a width of 200 set, no height, and GetSkinSize
      // giving 150 by 40, the result is 200 by 40.
      const int cx = hasWidth ? ctrl->m_ctlWidth.m_scaled : size.cx;
      const int cy = hasHeight ? ctrl->m_ctlHeight.m_scaled : size.cy;
      if (cx != size.cx || cy != size.cy) SetPxyWindowPos(0, 0, cx, cy, SWP_NOMOVE | SWP_FRAMECHANGED);
    }
  }
  InvalidateElement(nullptr, nullptr, FALSE);
  if (CQVSCtrl* ctrl = GetSkinCtrl()) {
    if (CQVSResFont* font = ctrl->GetFontRes()) {
      if (HFONT hfont = font->GetHFont(dc)) SetPxyFont(hfont, TRUE);
    }
  }
  if (dc) ReleasePxyDC(dc);
  OnInitSkin();
  MarkFullRedraw();
  AddWholeDirty();
  AddStateLayout(0xE);
  PostRedraw();
  return 1;
}

int CQVSWndPxy::LoadSkinInstances(HDC dc) {
  if (!m_pInstance) return 0;
  m_pInstance->LoadInstances(dc);
  m_pInstance->CalcMinMaxSize(dc);
  return 1;
}

BOOL CQVSWndPxy::ProcessMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* result) {
  if (result) *result = 0;
  return FALSE;
}

// Turns the skin's type number into the matching WM_CTLCOLOR message; 57 and 74 share the edit
// one. On FALSE *message is left as it was.
BOOL CQVSWndPxy::GetCtlColorMessage(UINT* message) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl || !message) return FALSE;
  switch (ctrl->GetType()) {
    case 50: *message = WM_CTLCOLORBTN; return TRUE;
    case 55: *message = WM_CTLCOLORDLG; return TRUE;
    case 57:
    case 74: *message = WM_CTLCOLOREDIT; return TRUE;
    case 76: *message = WM_CTLCOLORSCROLLBAR; return TRUE;
    case 83: *message = WM_CTLCOLORSTATIC; return TRUE;
    default: return FALSE;
  }
}

// The position is not used here; just code 2 and the flags are sent. The record is on the stack,
// so it must be handled before the send returns.
BOOL CQVSWndPxy::SetViewRect(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT flags) {
  tagQVSPXYACTION record{};
  record.nCode = 2;
  record.uFlags = flags;
  return static_cast<BOOL>(SendPxyMessage(QVS_MSG_PXYSYNCACT, GetPxyId(), reinterpret_cast<LPARAM>(&record)));
}

BOOL CQVSWndPxy::SetVisibleRect(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT flags) {
  tagQVSPXYACTION record{};
  record.nCode = 3;
  record.uFlags = flags;
  return static_cast<BOOL>(SendPxyMessage(QVS_MSG_PXYSYNCACT, GetPxyId(), reinterpret_cast<LPARAM>(&record)));
}

BOOL CQVSWndPxy::HasBorder() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl && (ctrl->m_ullInfoBits & kBitsBorders) != 0;
}

BOOL CQVSWndPxy::HasHScroll() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl && ctrl->m_bHScroll;
}

BOOL CQVSWndPxy::HasVScroll() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl && ctrl->m_bVScroll;
}

int CQVSWndPxy::GetHScrollHeight() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  // The bar must be both enabled and present. Its height comes from g_nQvsVScrollWidth too, so
  // both bars are equally thick.
  return ctrl && ctrl->m_bEnableHScroll && ctrl->m_bHScroll ? g_nQvsVScrollWidth : 0;
}

int CQVSWndPxy::GetVScrollWidth() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl && ctrl->m_bEnableVScroll && ctrl->m_bVScroll ? g_nQvsVScrollWidth : 0;
}

HFONT CQVSWndPxy::GetSkinFont(HDC dc) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  CQVSResFont* font = ctrl ? ctrl->GetFontRes() : nullptr;
  return font ? font->GetHFont(dc) : nullptr;
}

int CQVSWndPxy::OnPxyUnskin(BOOL /*unskinChildren*/) {
  // The name is logged first, because the definition is reached through the instance freed below.
  if (CQVSCtrl* ctrl = GetSkinCtrl())
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPxy::OnPxyUnskin", __LINE__, L"name=%s\n",
                   ctrl->GetName().GetString());
  FreeSkinInst();
  m_memDC.Release();
  m_dwDrawBits = 0;
  return 0;
}

// Telling the hosting control element that its proxy is gone waits for the
// control element instances; the proxy lets go of its image.
int CQVSWndPxy::OnPxyDestroy() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndPxy::OnPxyDestroy", __LINE__, L"IN:this=%s\n",
                 m_strPxyId.GetString());
  // A control going away in the middle of its drag lets go of the picture and
  // of the mouse: its window may stay (a windowless control's host).
  if ((m_dwFlags & QVS_PXYF_DRAGGING) != 0) {
    QvsDragSourceGone(this);
    // Cleared before the capture is let go: the panel's WM_CAPTURECHANGED case cancels a drag
    // while this flag is set.
    m_dwFlags &= ~QVS_PXYF_DRAGGING;
    ReleasePxyCapture();
  }
  // Needs the panel for a windowless control, so it has to run before SetPanel(nullptr).
  if (!m_strHostPath.IsEmpty()) TellHostElement();
  m_memDC.Release();
  m_dwDrawBits = 0;
  return 0;
}

void CQVSWndPxy::TellHostElement() {
  // A window's element sits in its parent window's tree. A windowless
  // control's may sit in the panel window's tree or in the tree of any other
  // windowless control of the panel (one that made it as its child, or found
  // it by name); each is searched, so no element keeps a control past its
  // deletion. An element that does not hold this proxy ignores the call.
  std::vector<CQVSCtrlInst*> trees;
  if (IsWindowless()) {
    CQVSWndPxy* owner = m_pPanel != nullptr ? m_pPanel->GetCtrlObject() : nullptr;
    if (owner != nullptr && owner->GetInstance() != nullptr) trees.push_back(owner->GetInstance());
    if (m_pPanel != nullptr) AddWndlessTrees(m_pPanel->GetWndlessList(), &trees);
  } else if (HWND parent = GetParentWindow()) {
    if (CQVSCtrlInst* tree = g_qvsWndMang.FindSkinInst(parent)) trees.push_back(tree);
  }
  bool found = false;
  // The search does not stop at the first match, since two trees may have an element at the same
  // path.
  for (CQVSCtrlInst* tree : trees) {
    CQVSDrawElementInst* element = FindByIdPath(*tree, m_strHostPath);
    if (element == nullptr) continue;
    found = true;
    if (auto* host = dynamic_cast<CQVSDrawElementCtrlInst*>(element)) host->OnCtrlPxyDestroy(this);
  }
  if (!found && IsWindowless()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::OnPxyDestroy", __LINE__,
                   L"parent ctrl element already deleted:path=%s\n", m_strHostPath.GetString());
  }
}

int CQVSWndPxy::CopySkinInfoTo(CQVSDrawElement* definition) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  auto* element = dynamic_cast<CQVSDrawElementCtrl*>(definition);
  if (!ctrl || !element) return 0;
  ctrl->CopyInfoDataTo(element);
  return 1;
}

int CQVSWndPxy::SetSkinProp(const wchar_t* name, const wchar_t* value) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl) return QVS_E_NOTFOUND;
  DWORD flags = 0;
  return ctrl->SetProp(name, value, L"API", &flags);
}

void CQVSWndPxy::OnPxyStateChanged(int /*parameter*/) {
  AddStateLayout(0x8);
  PostRedraw();
}

// Adds bits and clears none, so the caller must start from a known value. Disabled and minimised
// gives 0x40 | 0x200 = 0x240; one call does not add both 0x200 and 0x400.
void CQVSWndPxy::GetPxyStateBits(DWORD* bits) {
  if (!bits) return;
  if (!IsPxyEnabled()) *bits |= 0x40;
  if (IsPxyIconic())
    *bits |= 0x200;
  else if (IsPxyZoomed())
    *bits |= 0x400;
  if (HasPxyFocus()) *bits |= 0x4000;
}

// The window's size changed: the memory DC is fitted again and the whole
// tree laid out and drawn on the next action.
int CQVSWndPxy::RequestRelayout(const tagQVSPXYACTION* /*record*/) {
  m_dwFlags |= QVS_PXYF_GEOMETRY;
  // The null rectangle stands for the whole window; now is FALSE and post TRUE, so drawing waits
  // for the message.
  RequestUpdate(7, nullptr, TRUE, FALSE, TRUE, TRUE);
  return 1;
}

// Requests are merged: bits 1 and then 4 post two messages, but the first to arrive handles 5 and
// zeroes the count, so the second does nothing.
void CQVSWndPxy::PostPxyAction(DWORD bits) {
  m_dwAction0Bits |= bits;
  ++m_nPendingAction0;
  PostPxyMessage(QVS_MSG_PXYACT, GetPxyId(), QVS_PXYACT_CONTENT);
}

// Merged in the same way, but parameters do not add up: the first message's one is used. It
// travels in 16 bits, so -1 would arrive as 65535.
void CQVSWndPxy::PostLayoutPass(int parameter) {
  ++m_nPendingAction3;
  PostPxyMessage(QVS_MSG_PXYACT, GetPxyId(), MAKELPARAM(QVS_PXYACT_LAYOUT, parameter));
}

// The new rectangle is given both as corners and as position and size: {10, 20, 110, 70} gives x
// 10, y 20, cx 100, cy 50.
LRESULT CQVSWndPxy::SendRectChange(int kind, const RECT& oldValue, const RECT& newValue, UINT flags) {
  tagQVSPXYACTION record{};
  record.nCode = kind;
  record.uFlags = flags;
  record.rcOld = oldValue;
  record.rcNew = newValue;
  record.x = newValue.left;
  record.y = newValue.top;
  record.cx = newValue.right - newValue.left;
  record.cy = newValue.bottom - newValue.top;
  return SendPxyMessage(QVS_MSG_PXYSYNCACT, GetPxyId(), reinterpret_cast<LPARAM>(&record));
}

void CQVSWndPxy::MarkScrollBarChanged(BOOL horizontal) {
  // A full relayout already redraws the bars.
  if (m_pInstance && m_nContentChanges == 0)
    m_pInstance->InvalidatePart(horizontal ? L"hscroll" : L"vscroll");
  MarkScrollBarPending(horizontal);
}

void CQVSWndPxy::MarkScrollBarPending(BOOL horizontal) {
  m_dwDrawBits |= horizontal ? QVS_DRAW_HSCROLL : QVS_DRAW_VSCROLL;
  PostRedraw();
}

void CQVSWndPxy::OnPxyAction(LPARAM lParam) {
  const UINT action = LOWORD(lParam);
  const int parameter = HIWORD(lParam);
  switch (action) {
    case QVS_PXYACT_CONTENT:
      if (m_nPendingAction0 > 0) {
        // Count and bits are cleared before the handler runs, so a request made inside it is
        // counted anew and not lost.
        m_nPendingAction0 = 0;
        const DWORD bits = m_dwAction0Bits;
        m_dwAction0Bits = 0;
        OnPxyContentChanged(bits);
      }
      break;
    case QVS_PXYACT_STATE: OnPxyStateChanged(parameter); break;
    case QVS_PXYACT_PRESENT: OnPxyPresent(); break;
    case QVS_PXYACT_LAYOUT:
      if (m_nPendingAction3 > 0) {
        m_nPendingAction3 = 0;
        OnPxyDoLayout(parameter);
      }
      break;
    case QVS_PXYACT_REDRAW: OnPxyRedraw(); break;
    default: break;
  }
}

LRESULT CQVSWndPxy::OnPxySyncAction(const tagQVSPXYACTION* record) {
  if (!record) return 0;
  switch (record->nCode) {
    case 0:
      RequestUpdate(record->dwDrawBits, record->bHasRect ? &record->rc : nullptr, record->bRelayout,
                    record->bNow, record->bPost, record->bContent);
      return 1;
    case 1: return RequestRelayout(record);
    case 2: OnPxyViewRectChanged(record); return 1;
    case 3: OnPxyVisibleRectChanged(record); return 1;
    default: return 0;
  }
}

// The caller's record may be gone when the message arrives, so a copy is queued, and lParam 0 says
// to take it with TakePostedRecord.
BOOL CQVSWndPxy::PostSyncRequest(const tagQVSPXYACTION& record) {
  auto copy = std::make_unique<tagQVSPXYACTION>(record);
  copy->nCode = 0;
  // Queued before posting, so the record is there however soon the message is handled.
  m_postedRecords.push_back(std::move(copy));
  if (PostPxyMessage(QVS_MSG_PXYSYNCACT, GetPxyId(), 0)) return TRUE;
  m_postedRecords.pop_back();  // no message will come for it
  return FALSE;
}

std::unique_ptr<tagQVSPXYACTION> CQVSWndPxy::TakePostedRecord() {
  if (m_postedRecords.empty()) return nullptr;
  // Oldest first, as posted messages arrive in the order they were posted.
  std::unique_ptr<tagQVSPXYACTION> record = std::move(m_postedRecords.front());
  m_postedRecords.pop_front();
  return record;
}

void CQVSWndPxy::RequestUpdate(DWORD drawBits, const RECT* rect, BOOL relayout, BOOL now, BOOL post,
                               BOOL content) {
  if (drawBits) {
    m_dwDrawBits |= drawBits;
    // Tests the gathered bits, so a bit left from an earlier request counts too.
    if (m_dwDrawBits & QVS_DRAW_TREE) m_dwFlags |= QVS_PXYF_NEWGEN;
    if (m_dwDrawBits & 0xF0) m_dwFlags |= QVS_PXYF_ERASE;
  }
  if (!rect)
    m_dwFlags |= QVS_PXYF_WHOLE | QVS_PXYF_ERASE;
  else if (!IsAllBits(*rect))
    UnionRect(&m_rcDirty, &m_rcDirty, rect);
  ++m_nPendingInvalidations;
  if (relayout) AddStateLayout(0xE);
  if (content) ++m_nContentChanges;
  // On hold everything above is still recorded, but nothing is drawn or posted.
  if (m_dwFlags & QVS_PXYF_HOLD) return;
  // An immediate redraw wins over a posted one; with neither set the request just waits for a
  // later one.
  if (now)
    OnPxyRedraw();
  else if (post)
    PostPxyMessage(QVS_MSG_PXYACT, GetPxyId(), QVS_PXYACT_REDRAW);
}

void CQVSWndPxy::QueueUpdate(const RECT* rect, BOOL refreshStates, BOOL fullRealize) {
  RECT request{};
  bool whole = false;
  RECT* treeDirty = m_pInstance ? &m_pInstance->DirtyRect() : nullptr;
  // The tree's own dirty area is joined in: {0, 0, 10, 10} with a rect of {20, 0, 30, 10} becomes
  // {0, 0, 30, 10}. With neither, the whole window is due.
  if (!treeDirty || IsRectEmpty(treeDirty)) {
    if (rect)
      request = *rect;
    else
      whole = true;
  } else {
    request = *treeDirty;
    if (rect) UnionRect(&request, &request, rect);
  }
  m_dwDrawBits |= 7;
  if (m_dwDrawBits & QVS_DRAW_TREE) m_dwFlags |= QVS_PXYF_NEWGEN;
  if (m_dwDrawBits & 0xF0) m_dwFlags |= QVS_PXYF_ERASE;
  if (whole)
    m_dwFlags |= QVS_PXYF_WHOLE | QVS_PXYF_ERASE;
  else
    UnionRect(&m_rcDirty, &m_rcDirty, &request);
  ++m_nPendingInvalidations;
  if (refreshStates) AddStateLayout(0xE);
  if (fullRealize) ++m_nContentChanges;
  if (!(m_dwFlags & QVS_PXYF_HOLD)) PostPxyMessage(QVS_MSG_PXYACT, GetPxyId(), QVS_PXYACT_REDRAW);
  // Emptied because its area is now in m_rcDirty; left filled, it would be added to the next
  // request again.
  if (treeDirty) SetRectEmpty(treeDirty);
}

void CQVSWndPxy::MarkFullRedraw() {
  // The erase flag depends on bits that were pending before this call, not on those added here.
  const DWORD before = m_dwDrawBits;
  m_dwDrawBits |= QVS_DRAW_BACKGROUND | QVS_DRAW_TREE | QVS_DRAW_CONTENT;
  m_dwFlags |= QVS_PXYF_NEWGEN;
  if (before & 0xF0) m_dwFlags |= QVS_PXYF_ERASE;
}

void CQVSWndPxy::PostRedraw() {
  if (!(m_dwFlags & QVS_PXYF_HOLD)) PostPxyMessage(QVS_MSG_PXYACT, GetPxyId(), QVS_PXYACT_REDRAW);
}

void CQVSWndPxy::AddWholeDirty() {
  m_dwFlags |= QVS_PXYF_WHOLE | QVS_PXYF_ERASE;
  ++m_nPendingInvalidations;
}

// An empty rectangle does not mean no change here: it asks for the whole window.
void CQVSWndPxy::AddDirty(const RECT& changed) {
  if (IsRectEmpty(&changed)) {
    AddWholeDirty();
    return;
  }
  UnionRect(&m_rcDirty, &m_rcDirty, &changed);
  ++m_nPendingInvalidations;
}

void CQVSWndPxy::AddStateLayout(DWORD bits) {
  m_dwLayoutBits |= bits;
  m_rcLayoutBand = RECT{-1, -1, -1, -1};
  ++m_nPendingLayouts;
}

// At most 1024 characters are kept. A negative count, say -1, becomes 0 and gives an empty text.
void CQVSWndPxy::GetText(CQVString& text) {
  constexpr int kMax = 1024;
  auto buffer = std::make_unique_for_overwrite<wchar_t[]>(kMax + 1);
  int n = GetPxyText(buffer.get(), kMax + 1);
  if (n < 0) n = 0;
  if (n > kMax) n = kMax;
  buffer[n] = 0;
  text.Assign(buffer.get());
}

// Null before a skin is loaded and after FreeSkinInst, so each caller has to test it.
CQVSCtrl* CQVSWndPxy::GetSkinCtrl() const { return m_pInstance ? m_pInstance->GetCtrlDef() : nullptr; }
