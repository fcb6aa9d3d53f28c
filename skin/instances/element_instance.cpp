// Skeleton: every operation answers its empty value until it is written.
#include "skin/instances/element_instance.h"

#include <array>

#include "skin/elements/draw_element.h"

CQVSDrawElementInstPos::CQVSDrawElementInstPos() {
  for (CQVSInstNode& node : m_nodes) node.m_pInst = static_cast<CQVSDrawElementInst*>(this);
}
CQVSDrawElementInst::CQVSDrawElementInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                         CQVSCtrlInst* ctrl)
    : m_pDef(definition), m_pCtrlDef(controlDefinition), m_pCtrl(ctrl) {}
CQVSDrawElementInst::~CQVSDrawElementInst() {}
int CQVSDrawElementInst::CreateDispatch() { return {}; }
int CQVSDrawElementInst::ReleaseDispatch() { return {}; }
void CQVSDrawElementInst::ApplyChange(const QVSINSTCHANGE& /*change*/) {}
int CQVSDrawElementInst::DeleteProp(const wchar_t* /*name*/, int /*hint*/) { return {}; }
int CQVSDrawElementInst::GetElmInfo(QVSELMINFO* /*info*/) { return {}; }
int CQVSDrawElementInst::GetProp(const wchar_t* /*name*/, CQVString* /*out*/) { return {}; }
int CQVSDrawElementInst::GetPropInt(const wchar_t* /*name*/, int* /*out*/) { return {}; }
BOOL CQVSDrawElementInst::GetPropBool(const wchar_t* /*name*/, BOOL /*defaultValue*/) { return {}; }
int CQVSDrawElementInst::SetElmTxtInfo(const QVSELMTXTINFO* /*info*/, int /*hint*/) { return {}; }
int CQVSDrawElementInst::SetElmInfo(const QVSELMINFO* /*info*/, int /*hint*/) { return {}; }
int CQVSDrawElementInst::SetPropVar(const wchar_t* /*name*/, const VARIANT* /*value*/, int /*ignored*/,
                                    int /*hint*/) {
  return {};
}
int CQVSDrawElementInst::SetProp(const wchar_t* /*name*/, const wchar_t* /*value*/, int /*ignored*/,
                                 int /*hint*/) {
  return {};
}
int CQVSDrawElementInst::SetVisible(BOOL /*show*/, int /*ignored1*/, int /*ignored2*/) { return {}; }
const wchar_t* CQVSDrawElementInst::GetText(CQVString* /*out*/, int /*ignored*/) { return {}; }
int CQVSDrawElementInst::SetText(const wchar_t* /*text*/, int /*ignored1*/, int /*ignored2*/) { return {}; }
int CQVSDrawElementInst::GetImage(CQVString* /*out*/, int /*ignored*/) { return {}; }
int CQVSDrawElementInst::CheckArea(CQVSWndPxy* /*proxy*/, HDC /*dc*/, const RECT* /*reference*/,
                                   int /*ignored*/, int /*hintX*/, int /*hintY*/, DWORD /*placement*/,
                                   int /*extra*/) {
  return {};
}
int CQVSDrawElementInst::GetFixedSize(CQVSWndPxy* /*proxy*/, HDC /*dc*/, const RECT* /*rect*/,
                                      BOOL /*autoWidth*/, BOOL* /*widthFixed*/, int* /*width*/,
                                      BOOL /*autoHeight*/, BOOL* /*heightFixed*/, int* /*height*/) {
  return {};
}
int CQVSDrawElementInst::RealizeArea(CQVSWndPxy* /*proxy*/, HDC /*dc*/, RECT* /*update*/,
                                     const RECT* /*reference*/, const wchar_t* /*part*/, int /*hintX*/,
                                     int /*hintY*/, DWORD /*placement*/, int /*extra*/) {
  return {};
}
int CQVSDrawElementInst::RealizeChangedArea(CQVSWndPxy* /*proxy*/, HDC /*dc*/, RECT* /*update*/,
                                            const RECT* /*reference*/, int /*extra*/) {
  return {};
}
int CQVSDrawElementInst::CombineReigon(HRGN /*region*/, HDC /*dc*/, int /*width*/, int /*height*/) {
  return {};
}
int CQVSDrawElementInst::GetFlags(DWORD* /*flags*/, int /*ignored*/) { return {}; }
BOOL CQVSDrawElementInst::SetMouseState(CQVSWndPxy* /*proxy*/, DWORD /*mouseState*/, int /*x*/, int /*y*/,
                                        RECT* /*update*/, const RECT* /*within*/) {
  return {};
}
BOOL CQVSDrawElementInst::SetStateFlags(DWORD /*mouseState*/) { return {}; }
int CQVSDrawElementInst::SetChangedMouseState(CQVSWndPxy* /*proxy*/, DWORD /*mouseState*/, POINT /*point*/,
                                              RECT* /*update*/) {
  return {};
}
BOOL CQVSDrawElementInst::HitTest(int /*x*/, int /*y*/, int* /*code*/) { return {}; }
BOOL CQVSDrawElementInst::GetCmdId(int /*x*/, int /*y*/, int /*displayMask*/, UINT* /*cmd*/,
                                   CQVSResCmd** /*cmdObject*/, CQVSDrawElementInst** /*instance*/) {
  return {};
}
BOOL CQVSDrawElementInst::GetTooltip(int /*ignored1*/, int /*ignored2*/, int /*ignored3*/,
                                     CQVSDrawElementInst** /*instance*/, CQVString* /*text*/) {
  return {};
}
HCURSOR CQVSDrawElementInst::GetCursor(int /*x*/, int /*y*/) { return {}; }
BOOL CQVSDrawElementInst::SaveBackground(CQVSWndPxy* /*ignored*/, HDC /*dc*/, const RECT* /*rect*/) {
  return {};
}
BOOL CQVSDrawElementInst::RestoreBackground(CQVSWndPxy* /*ignored*/, HDC /*dc*/, const RECT* /*rect*/) {
  return {};
}
int CQVSDrawElementInst::Draw(CQVSWndPxy* /*proxy*/, HDC /*dc*/, const RECT* /*rect*/, DWORD /*stamp*/,
                              const RECT* /*clip*/) {
  return {};
}
void CQVSDrawElementInst::DrawBackground(HDC /*dc*/, const RECT* /*rect*/) {}
BOOL CQVSDrawElementInst::DrawBorder(HDC /*dc*/, const CQVSBorderValue* /*border*/, const RECT* /*rect*/) {
  return {};
}
BOOL CQVSDrawElementInst::OnClick(int /*x*/, int /*y*/, int /*displayMask*/, UINT* /*cmd*/,
                                  CQVSResCmd** /*cmdObject*/, CQVSDrawElementInst** /*instance*/) {
  return {};
}
void CQVSDrawElementInst::OnPropertyChanged(const QVS_PROPCHANGE& /*change*/) {}
void CQVSDrawElementInst::OnPropertyDeleted(const QVS_PROPCHANGE& /*change*/) {}
CQVSDrawElementInst* CQVSDrawElementInst::GetRelativeInst(const CQVSPosValue& /*position*/) { return {}; }
BOOL CQVSDrawElementInst::GetRelativeValue(int /*checkMode*/, const CQVSPosValue& /*position*/,
                                           int* /*value*/, const RECT* /*reference*/) {
  return {};
}
int CQVSDrawElementInst::CalcArea(int /*checkMode*/, CQVSWndPxy* /*proxy*/, HDC /*dc*/,
                                  const RECT* /*reference*/, int /*hintX*/, int /*hintY*/,
                                  DWORD /*placement*/, int /*extra*/, RECT* /*out*/) {
  return {};
}
int CQVSDrawElementInst::GetDispArea() { return {}; }
BOOL CQVSDrawElementInst::IsParentVisible() { return {}; }
void CQVSDrawElementInst::CountDependents(CQVSDrawElementInst* /*skip*/) {}
const wchar_t* CQVSDrawElementInst::GetPath(CQVString* /*out*/) { return {}; }
int CQVSDrawElementInst::OffsetPos(int /*dx*/, int /*dy*/) { return {}; }
int CQVSDrawElementInst::GetClientRect(RECT* /*out*/, int /*ignored*/, BOOL /*unscale*/) { return {}; }
int CQVSDrawElementInst::SetPropInt(const wchar_t* /*name*/, int /*value*/, int /*ignored1*/,
                                    int /*ignored2*/) {
  return {};
}
int CQVSDrawElementInst::SetPropBool(const wchar_t* /*name*/, BOOL /*value*/, int /*ignored1*/,
                                     int /*ignored2*/) {
  return {};
}
int CQVSDrawElementInst::ToggleProp(const wchar_t* /*name*/, int /*ignored1*/, int /*ignored2*/) {
  return {};
}
const wchar_t* CQVSDrawElementInst::GetName() const { return m_pDef ? m_pDef->GetName().GetString() : L""; }
CQVSDrawElementGroupInst::CQVSDrawElementGroupInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                   CQVSCtrlInst* ctrl, CQVSObject* ref)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl), m_pRef(ref) {}
CQVSDrawElementGroupInst::~CQVSDrawElementGroupInst() {}
CQVSDrawElementInst* CQVSDrawElementGroupInst::FindChild(const wchar_t* /*name*/) { return {}; }
void CQVSDrawElementGroupInst::ApplyOverrides(const CQVList2& /*overrides*/) {}
int CQVSDrawElementGroupInst::RequestRealize(CQVSDrawElementInst* /*child*/, BOOL /*relayout*/) { return {}; }
int CQVSDrawElementGroupInst::RequestRealizeDependents(CQVSDrawElementInst* /*child*/) { return {}; }
int CQVSDrawElementGroupInst::UpdateCmdUI(CQVSWndPxy* /*proxy*/, BOOL /*disableIfNoHandler*/) { return {}; }
void CQVSDrawElementGroupInst::ClearRadioGroup(const wchar_t* /*group*/, CQVSDrawElementInst* /*selected*/) {}

namespace {

CQVSDrawElementInst* MakeLeaf(CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i, CQVSObject*) {
  return new CQVSDrawElementInst(d, c, i);
}

CQVSDrawElementInst* MakeGroup(CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i, CQVSObject* r) {
  return new CQVSDrawElementGroupInst(d, c, i, r);
}

// Plain instances for the leaves, group instances for groups and layouts
// until each kind registers its own class; 16 and 40 have none.
std::array<QvsInstanceFactory, 44>& Table() {
  static std::array<QvsInstanceFactory, 44> table = [] {
    std::array<QvsInstanceFactory, 44> t{};
    for (UINT type = QVS_OBJ_LINE; type <= 38; ++type) t[type] = MakeLeaf;
    for (UINT type : {39u, 41u, 42u, 43u}) t[type] = MakeGroup;
    return t;
  }();
  return table;
}

}  // namespace

bool QvsIsGroupType(UINT type) { return type == 39 || (type >= 41 && type <= 43); }

void QvsSetInstanceClass(UINT type, QvsInstanceFactory factory) {
  if (type < Table().size()) Table()[type] = factory;
}

CQVSDrawElementInst* QvsCreateInstance(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                       CQVSCtrlInst* ctrl, CQVSObject* ref) {
  if (definition == nullptr || definition->GetType() >= Table().size()) return nullptr;
  const QvsInstanceFactory factory = Table()[definition->GetType()];
  return factory ? factory(definition, controlDefinition, ctrl, ref) : nullptr;
}
