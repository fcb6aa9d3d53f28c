// The element instance's life, identity and the answers it gives about a
// point: hit code, command, tooltip, cursor and click. The type-to-class table.
#include "skin/instances/element_instance.h"
#include "skin/instances/layout_instances.h"
#include "skin/instances/region_instances.h"
#include "skin/instances/simple_instances.h"

#include <algorithm>
#include <array>

#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/inst_host.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_resources.h"

CQVSDrawElementInstPos::CQVSDrawElementInstPos() = default;

CQVSDrawElementInst::CQVSDrawElementInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                         CQVSCtrlInst* ctrl)
    : m_pCtrlDef(controlDefinition), m_pCtrl(ctrl) {
  // The nodes name their instance once it exists (not from the base, where
  // the instance is not yet made).
  for (int list = 0; list < QVS_LIST_COUNT; ++list) Node(static_cast<QVS_INSTLIST>(list)).m_pInst = this;
  TreeChanged();
  if (definition == nullptr) return;
  auto* group = definition->IsGroup() ? dynamic_cast<CQVSDrawElementGroup*>(definition) : nullptr;
  if (group != nullptr) {
    m_def = group->CloneWithoutChildren();
    m_pChildSource = group;
  } else {
    m_def = QvsOwnedAs<CQVSDrawElement>(definition->Clone(0));
  }
  m_pDef = m_def.get();
  if (definition->GetObjId() != 0) m_pSourceDef = definition;
  if (m_pDef == nullptr) return;
  m_pDef->AddPropertyChangeListener(this);
  if (m_pDef->m_bVisible) m_dwFlags |= QVS_INST_VISIBLE;
  m_nHoverRange = m_pDef->m_nHoverRange;
}

CQVSDrawElementInst::~CQVSDrawElementInst() {
  QvsInstanceGone(this);
  TreeChanged();
  // Instances that measure from this one forget it; this one leaves the
  // lists of those it measures from.
  for (CQVSDrawElementInst* referrer : m_referrers) {
    for (int side = 0; side < 4; ++side) {
      if (referrer->m_pAnchor[side] == this) referrer->m_pAnchor[side] = nullptr;
      if (referrer->m_pRelative[side] == this) referrer->m_pRelative[side] = nullptr;
    }
  }
  for (int side = 0; side < 4; ++side) SetAnchor(side, nullptr);
  m_pDef = nullptr;
  m_def.reset();  // the copy goes before the script object, as it always did
  ReleaseDispatch();
  while (!m_positionListeners.IsEmpty()) CQVList::FreeNode(m_positionListeners.First());
}

int CQVSDrawElementInst::CreateDispatch() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeElementObject(QvsScriptKind::kElement, this);
  return QVS_OK;
}

// The object stays for the scripts that may still hold it; it forgets this instance.
int CQVSDrawElementInst::ReleaseDispatch() {
  m_pDisp.reset();
  return QVS_OK;
}

const wchar_t* CQVSDrawElementInst::GetName() const { return m_pDef ? m_pDef->GetName().GetString() : L""; }

const wchar_t* CQVSDrawElementInst::GetPath(CQVString* out) {
  if (out == nullptr) return nullptr;
  if (m_pParent != nullptr)
    m_pParent->GetPath(out);
  else
    out->Clear();
  out->AppendChars(1, L"\\");
  if (m_pDef) out->AppendChars(m_pDef->GetId().GetLength(), m_pDef->GetId());
  return out->GetString();
}

int CQVSDrawElementInst::GetDispArea() {
  if (m_pDef != nullptr && m_pDef->m_nDispArea != 0) return m_pDef->m_nDispArea;
  return m_pParent != nullptr ? m_pParent->GetDispArea() : QVS_DISP_CLIENT;
}

BOOL CQVSDrawElementInst::IsParentVisible() {
  if (m_pParent != nullptr) return m_pParent->IsVisible();
  if (m_pCtrl == nullptr) return FALSE;
  CQVSInstHost* proxy = m_pCtrl->GetProxy();
  // The window's own show state only: a window hidden with an ancestor hears
  // nothing when that ancestor shows, so elements judged hidden then would
  // stay out of its image.
  return proxy == nullptr || proxy->HasVisibleStyle();
}

const wchar_t* CQVSDrawElementInst::GetText(CQVString* out, const wchar_t* /*path*/) {
  return out ? out->GetString() : nullptr;
}

int CQVSDrawElementInst::SetText(const wchar_t* /*text*/, const wchar_t* /*path*/, int /*hint*/) {
  return QVS_E_NOTSUPPORTED;
}

int CQVSDrawElementInst::GetImage(CQVString* /*out*/, const wchar_t* /*path*/) { return QVS_E_NOTSUPPORTED; }

int CQVSDrawElementInst::CombineReigon(HRGN /*region*/, HDC /*dc*/, int /*width*/, int /*height*/) {
  return QVS_OK;
}

BOOL CQVSDrawElementInst::HitTest(int x, int y, int* code) {
  const POINT point{x, y};
  if (m_pDef == nullptr || m_pDef->m_nHit == -300 || !PtInRect(&m_rcArea, point)) return FALSE;
  if (code) *code = m_pDef->m_nHit;
  return TRUE;
}

BOOL CQVSDrawElementInst::GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                   CQVSDrawElementInst** instance) {
  if (m_pDef == nullptr || !IsVisible() || (m_dwFlags & QVS_INST_DISABLED) || !m_pDef->m_bEnable)
    return FALSE;
  const POINT point{x, y};
  if ((GetDispArea() & displayMask) == 0 || !PtInRect(&m_rcArea, point)) return FALSE;
  CQVSResCmd* object = nullptr;
  const int id = m_pDef->GetCmdId(&object);
  if (id == 0 && object == nullptr) return FALSE;
  if (cmd) *cmd = static_cast<UINT>(id);
  if (cmdObject) *cmdObject = object;
  if (instance) *instance = this;
  return TRUE;
}

BOOL CQVSDrawElementInst::GetTooltip(int /*ignored1*/, int /*ignored2*/, int /*ignored3*/,
                                     CQVSDrawElementInst** instance, CQVString* text) {
  if (m_pDef == nullptr) return FALSE;
  const CQVString* tooltip = &m_pDef->m_strTooltip;
  if (tooltip->IsEmpty()) {
    CQVSResCmd* command = m_pDef->GetCmd();
    if (command == nullptr || command->m_strTooltip.IsEmpty()) return FALSE;
    tooltip = &command->m_strTooltip;
  }
  if (text) *text = *tooltip;
  if (instance) *instance = this;
  return TRUE;
}

HCURSOR CQVSDrawElementInst::GetCursor(int /*x*/, int /*y*/) {
  return m_pDef ? m_pDef->GetCursor() : nullptr;
}

BOOL CQVSDrawElementInst::OnClick(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                  CQVSDrawElementInst** instance) {
  const BOOL found = GetCmdId(x, y, displayMask, cmd, cmdObject, instance);
  if (FireScriptClick(cmd, cmdObject, instance)) return TRUE;
  return found;
}

// The handler takes the click instead of the command: none is given, even
// when the handler failed or deleted this instance.
BOOL CQVSDrawElementInst::FireScriptClick(UINT* cmd, CQVSResCmd** cmdObject, CQVSDrawElementInst** instance) {
  if (!CQVSScriptHooks::Get().FireClick(m_pDisp.get())) return FALSE;
  if (cmd) *cmd = 0;
  if (cmdObject) *cmdObject = nullptr;
  if (instance) *instance = nullptr;
  return TRUE;
}

namespace {

// Groups and layouts take the referenced info; the drawn kinds do not.
template <class Group>
std::unique_ptr<CQVSDrawElementInst> MakeGroup(CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i,
                                               CQVSObject* r) {
  return std::make_unique<Group>(d, c, i, r);
}

template <class Kind>
std::unique_ptr<CQVSDrawElementInst> Make(CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i, CQVSObject*) {
  return std::make_unique<Kind>(d, c, i);
}

// The drawn kinds, regions and layouts have their own classes, groups are
// group instances; 16 and 40 have none. The control elements (23 to 38) hold
// windows: their floor enters them when the library loads.
std::array<QvsInstanceFactory, 44>& Table() {
  static std::array<QvsInstanceFactory, 44> table = [] {
    std::array<QvsInstanceFactory, 44> t{};
    t[QVS_OBJ_LINE] = Make<CQVSDrawElementLineInst>;
    t[QVS_OBJ_RECT] = Make<CQVSDrawElementRectInst>;
    t[QVS_OBJ_TEXT] = Make<CQVSDrawElementTextInst>;
    t[QVS_OBJ_IMAGEELM] = Make<CQVSDrawElementImageInst>;
    t[QVS_OBJ_REGIONS] = Make<CQVSDrawElementRgnsInst>;
    t[QVS_OBJ_REGION] = Make<CQVSDrawElementRgnInst>;
    t[39] = MakeGroup<CQVSDrawElementGroupInst>;
    t[41] = MakeGroup<CQVSDrawElementLineLearLayoutInst>;
    t[42] = MakeGroup<CQVSDrawElementMutexLayoutInst>;
    t[43] = MakeGroup<CQVSDrawElementGridLayoutInst>;
    return t;
  }();
  return table;
}

}  // namespace

bool QvsIsGroupType(UINT type) { return type == 39 || (type >= 41 && type <= 43); }

void QvsSetInstanceClass(UINT type, QvsInstanceFactory factory) {
  if (type < Table().size()) Table()[type] = factory;
}

std::unique_ptr<CQVSDrawElementInst> QvsCreateInstance(CQVSDrawElement* definition,
                                                       CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                                       CQVSObject* ref) {
  if (definition == nullptr || definition->GetType() >= Table().size()) return nullptr;
  const QvsInstanceFactory factory = Table()[definition->GetType()];
  return factory ? factory(definition, controlDefinition, ctrl, ref) : nullptr;
}
