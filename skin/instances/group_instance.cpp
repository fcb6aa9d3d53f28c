// The group instance: its item skin copy, loading its children, and the
// property operations that reach a child through a path.
#include <cwchar>
#include <memory>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/group_internal.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/simple_instances.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

using qvs_group::GroupDef;
using qvs_group::HasPath;

// m_pRef keeps the pointer that was passed in, m_itemSkin owns the clone, and m_pItemSkin is a
// plain pointer to that clone. With a null item skin there is no clone, which is why the methods
// below test m_pItemSkin before they use it.
CQVSDrawElementGroupInst::CQVSDrawElementGroupInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                   CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl), m_pRef(itemSkin) {
  // A private copy: the group's writes (SetGroupProp) stay its own.
  if (itemSkin != nullptr) {
    m_itemSkin = QvsOwnedAs<CQVSCtrl>(itemSkin->Clone(itemSkin->GetObjId()));
    m_pItemSkin = m_itemSkin.get();
  }
}

// The children are deleted in the destructor body, while the group's own members, the item skin
// copy among them, still exist.
CQVSDrawElementGroupInst::~CQVSDrawElementGroupInst() { m_children.DeleteAllInstances(); }

int CQVSDrawElementGroupInst::CreateDispatch() {
  // The script object is made on the first call and kept; later calls find it and change nothing.
  if (m_pDisp == nullptr)
    m_pDisp = CQVSScriptHooks::Get().MakeElementObject(QvsScriptKind::kGroupElement, this);
  return QVS_OK;
}

// The path operations and ApplyOverrides find their child here, and each of them tests the result
// for null.
CQVSDrawElementInst* CQVSDrawElementGroupInst::FindChild(const wchar_t* name) {
  return m_children.FindInstance(name);
}

// The line comes from __LINE__ in the setter macro, which expands to the line where the macro is
// used, so the log entry points at the setter that failed and not at this method.
void CQVSDrawElementGroupInst::LogMissingChild(const wchar_t* method, int line, const wchar_t* path) {
  CQVMlog::Write(g_pQVMlog, L'E', this, method, line, L"sub element not find:id=%s,path=%s\n",
                 m_pDef ? m_pDef->GetId().GetString() : L"", path);
}

// Each operation with a path hands the call, without the path, to the child
// it names; a setter logs a path that names nothing.
#define QVS_FORWARD_GET(call)                     \
  if (HasPath(path)) {                            \
    CQVSDrawElementInst* child = FindChild(path); \
    return child ? child->call : QVS_E_NOTFOUND;  \
  }
// Both macros return from the enclosing method once there is a path, so the code after them deals
// with the group alone. They rely on a parameter called path. The child is called with a null
// path, so one call resolves one name and the child then acts on itself.
#define QVS_FORWARD_SET(method, call)             \
  if (HasPath(path)) {                            \
    CQVSDrawElementInst* child = FindChild(path); \
    if (child != nullptr) return child->call;     \
    LogMissingChild(method, __LINE__, path);      \
    return QVS_E_NOTFOUND;                        \
  }

// A null and an empty path both mean the group itself, and the base class gets null in either
// case. A path such as L"icon" goes to the child of that name, or gives QVS_E_NOTFOUND with the
// output left alone.
int CQVSDrawElementGroupInst::GetProp(const wchar_t* name, CQVString* out, const wchar_t* path) {
  QVS_FORWARD_GET(GetProp(name, out, nullptr));
  return CQVSDrawElementInst::GetProp(name, out, nullptr);
}

int CQVSDrawElementGroupInst::GetPropInt(const wchar_t* name, int* out, const wchar_t* path) {
  QVS_FORWARD_GET(GetPropInt(name, out, nullptr));
  return CQVSDrawElementInst::GetPropInt(name, out, nullptr);
}

BOOL CQVSDrawElementGroupInst::GetPropBool(const wchar_t* name, BOOL defaultValue, const wchar_t* path) {
  if (HasPath(path)) {
    CQVSDrawElementInst* child = FindChild(path);
    // A BOOL result has no room for an error code, so a path that names nothing gives the caller's
    // default; the forwarding macro would return QVS_E_NOTFOUND here instead.
    return child ? child->GetPropBool(name, defaultValue, nullptr) : defaultValue;
  }
  return CQVSDrawElementInst::GetPropBool(name, defaultValue, nullptr);
}

int CQVSDrawElementGroupInst::GetFlags(DWORD* flags, const wchar_t* path) {
  QVS_FORWARD_GET(GetFlags(flags, nullptr));
  return CQVSDrawElementInst::GetFlags(flags, nullptr);
}

int CQVSDrawElementGroupInst::GetImage(CQVString* out, const wchar_t* path) {
  // A child answers for its own image (an image child gives its "picfile").
  QVS_FORWARD_GET(GetImage(out, nullptr));
  return QVS_E_NOTSUPPORTED;
}

int CQVSDrawElementGroupInst::SetElmTxtInfo(const QVSELMTXTINFO* info, int hint, const wchar_t* path) {
  QVS_FORWARD_SET(L"CQVSDrawElementGroupInst::SetElmTxtInfo", SetElmTxtInfo(info, hint, nullptr));
  return CQVSDrawElementInst::SetElmTxtInfo(info, hint, nullptr);
}

int CQVSDrawElementGroupInst::SetElmInfo(const QVSELMINFO* info, int hint, const wchar_t* path) {
  QVS_FORWARD_SET(L"CQVSDrawElementGroupInst::SetElmInfo", SetElmInfo(info, hint, nullptr));
  return CQVSDrawElementInst::SetElmInfo(info, hint, nullptr);
}

int CQVSDrawElementGroupInst::SetPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* path,
                                         int hint) {
  QVS_FORWARD_SET(L"CQVSDrawElementGroupInst::SetPropVar", SetPropVar(name, value, nullptr, hint));
  return CQVSDrawElementInst::SetPropVar(name, value, nullptr, hint);
}

int CQVSDrawElementGroupInst::SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* path,
                                      int hint) {
  QVS_FORWARD_SET(L"CQVSDrawElementGroupInst::SetProp", SetProp(name, value, nullptr, hint));
  return CQVSDrawElementInst::SetProp(name, value, nullptr, hint);
}

int CQVSDrawElementGroupInst::SetVisible(BOOL show, const wchar_t* path, int ignored) {
  QVS_FORWARD_SET(L"CQVSDrawElementGroupInst::SetVisible", SetVisible(show, nullptr, ignored));
  return CQVSDrawElementInst::SetVisible(show, nullptr, ignored);
}

int CQVSDrawElementGroupInst::SetText(const wchar_t* text, const wchar_t* path, int hint) {
  QVS_FORWARD_SET(L"CQVSDrawElementGroupInst::SetText", SetText(text, nullptr, hint));
  // The group's own text is written as the "text" property. The null path makes SetProp skip its
  // forwarding and go straight to the base class.
  return SetProp(L"text", text, nullptr, hint);
}

// The first source that applies wins: the group definition, the control definition, the parent,
// then the window. A path that names nothing clears the output and returns null, which lets a
// caller tell it from a text that is merely empty. Otherwise the returned pointer comes from the
// caller's string, so it must not be used after that string changes or goes away.
const wchar_t* CQVSDrawElementGroupInst::GetText(CQVString* out, const wchar_t* path) {
  if (out == nullptr) return nullptr;
  if (HasPath(path)) {
    CQVSDrawElementInst* child = FindChild(path);
    if (child == nullptr) {
      out->Clear();
      return nullptr;
    }
    return child->GetText(out, nullptr);
  }
  constexpr ULONGLONG kGroupTextSet = 0x40;
  constexpr ULONGLONG kCtrlTextSet = 0x20000;
  const CQVSDrawElementGroup* def = GroupDef(this);
  // The set bit decides, not the text: a group whose text was set to an empty string ends the
  // search here and does not take over its parent's text.
  if (def != nullptr && (def->m_ullGroupBits & kGroupTextSet)) {
    *out = def->m_strText;
  } else if (m_pCtrlDef != nullptr && (m_pCtrlDef->m_ullInfoBits & kCtrlTextSet)) {
    *out = m_pCtrlDef->m_strText;
  } else if (m_pParent != nullptr) {
    return m_pParent->GetText(out, nullptr);
  } else {
    // The window's own text.
    out->Clear();
    CQVSInstHost* proxy = m_pCtrl ? m_pCtrl->GetProxy() : nullptr;
    // Without a control or a proxy the length is 0 and the output stays empty.
    const int length = proxy ? proxy->GetPxyTextLength() : 0;
    if (length > 0) {
      // One character more than the length, for the terminator: a length of 5 allocates 6, and the
      // terminator goes to index 5. The buffer starts uninitialised, so it is read only after
      // GetPxyText has reported success.
      auto buffer = std::make_unique_for_overwrite<wchar_t[]>(static_cast<size_t>(length) + 1);
      if (proxy->GetPxyText(buffer.get(), length + 1) >= 0) {
        buffer[static_cast<size_t>(length)] = L'\0';
        *out = buffer.get();
      }
    }
  }
  return out->GetString();
}

// The write goes to the private item skin copy, not to the group's definition, so a group without
// an item skin refuses it.
int CQVSDrawElementGroupInst::SetGroupProp(const wchar_t* name, const wchar_t* value, int /*ignored*/) {
  if (m_pItemSkin == nullptr) return QVS_E_NOTSUPPORTED;
  DWORD flags = 0;
  const int code = m_pItemSkin->SetProp(name, value, L"API", &flags);
  // SetProp fills the flags that describe the change, so ApplyChange has to come after it, and a
  // rejected write changes nothing in the instance.
  if (code == QVS_OK) ApplyChange(QVSINSTCHANGE{name, value, flags, 0});
  return code;
}

CQVSObject* CQVSDrawElementGroupInst::LookupInfoEntry() {
  if (m_pItemSkin == nullptr || m_pItemSkin->GetSet() == nullptr) return nullptr;
  // The search uses the object id of the copy, which was cloned under the id of its source.
  return m_pItemSkin->GetSet()->FindObject(m_pItemSkin->GetObjId());
}

// The loaded mark is set first and withdrawn if a child fails, so a later call tries again. That
// call passes over the children that report themselves loaded: if the second of three failed, only
// it is loaded again.
BOOL CQVSDrawElementGroupInst::Load(HDC dc) {
  if (m_bLoaded) return TRUE;
  m_bLoaded = TRUE;
  // The item skin's colour key goes to the images before they load.
  constexpr ULONGLONG kClipColorSet = 0x1;
  const bool handClip = m_pItemSkin != nullptr && (m_pItemSkin->m_ullInfoBits & kClipColorSet);
  // The 0 is only a filler; without the set bit no image receives it.
  const COLORREF clip = handClip ? m_pItemSkin->m_clipColor.GetColor() : 0;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (child->IsLoaded()) continue;
    if (handClip) {
      if (auto* image = dynamic_cast<CQVSDrawElementImageInst*>(child)) image->SetParentClipColor(clip);
    }
    // A failure does not end the loop, so the remaining children still get their chance to load.
    if (!child->Load(dc)) m_bLoaded = FALSE;
  }
  return m_bLoaded;
}

// The values go into the children's definitions, not through the instances' SetProp. The list must
// hold nothing but CQVSGroupElement nodes, as the cast is unchecked. Entries apply in list order,
// so a later one for the same property is written last. An entry without an id, or one whose child
// is not found, is passed over without a log entry.
void CQVSDrawElementGroupInst::ApplyOverrides(const CQVList2& overrides) {
  for (CQVListNode* node = overrides.GetHead(); node != nullptr; node = node->GetNext()) {
    const auto* item = static_cast<const CQVSGroupElement*>(node);
    if (item->m_strId.IsEmpty()) continue;
    CQVSDrawElementInst* child = FindChild(item->m_strId);
    if (child != nullptr && child->GetDefinition() != nullptr)
      child->GetDefinition()->SetProp(item->m_strProp, item->m_strValue, L"SourceObject", nullptr);
  }
}
