// The element objects' members. Each runs its work on the thread that owns
// the element's window and reads the instance there only: the instance may
// go (and the object be closed) between two members.
#include "skin/script/disp_element.h"

#include "platform/win/thread.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_types.h"
#include "skin/script/disp_pxy.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_pxy.h"

// Gives scripts members that read and change a skin element, whichever thread the script runs on.
// The dispatch maps bind the script names to the JS methods, and the maps of the derived types
// name the base whose members they extend. A method normally packs its work in a lambda for
// OnInst, which runs it on the window's thread and there looks up the instance in m_pOwner.
// PropText, PropWrite, AreaEdge and SetAreaEdge are built on OnInst and carry the text and edge
// members. Once Close has cleared m_pOwner, such calls skip their work and give the empty result
// passed to OnInst.
QV_BEGIN_DISPATCH_MAP(CQVSDispElementInst, CQVSDispObject)
QV_DISP_FUNCTION(CQVSDispElementInst, L"skin", JSGetPxy, VT_DISPATCH, VTS_NONE)
QV_DISP_FUNCTION(CQVSDispElementInst, L"getProp", JSGetProp, VT_BSTR, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispElementInst, L"setProp", JSSetProp, VT_I4, VTS_BSTR VTS_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"visible", JSGetVisible, JSSetVisible, VT_BOOL)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"index", JSGetIndex, JSSetIndex, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"left", JSGetLeft, JSSetLeft, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"top", JSGetTop, JSSetTop, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"right", JSGetRight, JSSetRight, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"bottom", JSGetBottom, JSSetBottom, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"leftpos", JSGetLeftPos, JSSetLeftPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"toppos", JSGetTopPos, JSSetTopPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"rightpos", JSGetRightPos, JSSetRightPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"bottompos", JSGetBottomPos, JSSetBottomPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"width", JSGetWidth, JSSetWidth, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"height", JSGetHeight, JSSetHeight, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"widthpos", JSGetWidthPos, JSSetWidthPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"heightpos", JSGetHeightPos, JSSetHeightPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"autoWidth", JSGetAutoWidth, JSSetAutoWidth, VT_BOOL)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"autoHeight", JSGetAutoHeight, JSSetAutoHeight, VT_BOOL)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"horzAlign", JSGetHorzAlign, JSSetHorzAlign, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"vertAlign", JSGetVertAlign, JSSetVertAlign, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"command", JSGetCommand, JSSetCommand, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"tooltip", JSGetTooltip, JSSetTooltip, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementInst, L"onclick", JSGetOnClick, JSSetOnClick, VT_DISPATCH)
QV_DISP_FUNCTION(CQVSDispElementInst, L"offsetPos", JSOffsetPos, VT_EMPTY, VTS_I4 VTS_I4)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispElementTextInst, CQVSDispElementInst)
QV_DISP_PROPERTY_EX(CQVSDispElementTextInst, L"text", JSGetText, JSSetText, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementTextInst, L"content", JSGetText, JSSetText, VT_BSTR)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispElementGroupInst, CQVSDispElementInst)
QV_DISP_FUNCTION(CQVSDispElementGroupInst, L"element", JSGetElement, VT_DISPATCH, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispElementGroupInst, L"getElementProp", JSGetElementProp, VT_VARIANT, VTS_BSTR VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispElementGroupInst, L"setElementProp", JSSetElementProp, VT_I4,
                 VTS_BSTR VTS_BSTR VTS_BSTR)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispElementMutexLayoutInst, CQVSDispElementGroupInst)
QV_DISP_PROPERTY_EX(CQVSDispElementMutexLayoutInst, L"defaultElement", JSGetDefaultElement,
                    JSSetDefaultElement, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispElementMutexLayoutInst, L"selectElement", JSGetSelectElement, JSSetSelectElement,
                    VT_BSTR)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispElementGridLayoutInst, CQVSDispElementGroupInst)
QV_END_DISPATCH_MAP()

QV_BEGIN_DISPATCH_MAP(CQVSDispElementCtrlInst, CQVSDispElementInst)
QV_DISP_FUNCTION(CQVSDispElementCtrlInst, L"ctrlSkin", JSGetCtrlPxy, VT_DISPATCH, VTS_NONE)
QV_END_DISPATCH_MAP()

namespace {

// The numbers are also indexes into the edges array of SetAreaEdge, so the order left, top, right,
// bottom must stay the same in both places.
constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

// Scripts may pass null strings; property names and values go on as "" instead.
const wchar_t* Text(const wchar_t* text) { return text ? text : L""; }
// Null and "" count alike, so a member tests a path once for both.
bool IsEmpty(const wchar_t* text) { return text == nullptr || *text == L'\0'; }

// Allocates by length, so a zero character inside the text does not cut it short. The new BSTR
// belongs to whoever receives it.
BSTR NewString(const CQVString& text) { return SysAllocStringLen(text.GetString(), text.GetLength()); }
// A member's text result: never null (a closed object gives an empty string).
BSTR NotNull(BSTR text) { return text ? text : SysAllocString(L""); }

// Bottom is the default branch: a side outside 0 to 2 reads the bottom edge.
int Edge(const RECT& area, int side) {
  switch (side) {
    case kLeft: return area.left;
    case kTop: return area.top;
    case kRight: return area.right;
    default: return area.bottom;
  }
}

// The proxy's script object, made on demand, with a reference for the caller.
IDispatch* PxyObjectRef(CQVSWndPxy* proxy) {
  // A null proxy gives a null object, so the result can go straight back to a script.
  if (proxy == nullptr) return nullptr;
  // The object has to be created before GetDispatchPxy is asked for it; the reference is then
  // added for the caller.
  proxy->CreateDispatchPxy();
  return QvsDispObjectRef(proxy->GetDispatchPxy());
}

// By value: a generated id is made on each call.
CQVString IdOf(CQVSDrawElementInst* instance) {
  // An instance without a definition has an empty id. The log calls use GetString() on the
  // returned temporary, which lives until the whole Write call has ended.
  return instance->GetDefinition() ? instance->GetDefinition()->GetId() : CQVString();
}

}  // namespace

// JSGetElement hands children to scripts through this. CreateDispatch must come before
// GetDispatch, which would otherwise have no object to give on the first request.
IDispatch* QvsElementObjectRef(CQVSDrawElementInst* instance) {
  if (instance == nullptr) return nullptr;
  instance->CreateDispatch();
  return QvsDispObjectRef(instance->GetDispatch());
}

// The instance is held as a plain pointer without a reference, so it has to call Close before it
// goes.
CQVSDispElementInst::CQVSDispElementInst(CQVSDrawElementInst* owner) : m_pOwner(owner) {}

// When Close ran first, m_pOwner is null and the instance, which may be gone by now, is not
// touched. Otherwise the instance has to forget this object here, or it would keep a pointer to
// freed memory.
CQVSDispElementInst::~CQVSDispElementInst() {
  if (m_pOwner) m_pOwner->ForgetDispatch(this);
}

const wchar_t* CQVSDispElementInst::GetObjectName() const { return GetTypeName(); }

// The order matters. The log line needs the instance pointer before it is cleared, and the base
// Close comes last because it lets go of the instance's reference, which may be the last one;
// members must not be touched after it. With m_pOwner null the destructor skips ForgetDispatch.
void CQVSDispElementInst::Close() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispElementInst::Close", __LINE__, L"m_pInst=%p,ref=%d\n",
                 m_pOwner, static_cast<int>(GetRefCount()));
  m_pOwner = nullptr;
  m_onClick.Clear();
  CQVSDispObject::Close();
}

// Reads m_onClick directly instead of through OnInst, so it must be called on the window's thread,
// where JSSetOnClick changes the handler.
BOOL CQVSDispElementInst::FireOnClick() {
  if (!m_onClick.IsSet()) return FALSE;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispElementInst::FireOnClick", __LINE__, L"invoke onclick=%p\n",
                 this);
  FireDispatch(L"onclick", m_onClick);
  return TRUE;
}

// R is deduced from `empty` alone, which is why callers write BSTR(nullptr) or LONG(0): a bare
// nullptr would give the wrong type. The body captures by reference, and so do most of the
// callers' lambdas; their arguments live on the calling stack, so the carried call must not
// outlast this function.
template <class R, class F>
R CQVSDispElementInst::OnInst(const wchar_t* uiName, const wchar_t* method, R empty, F&& work) {
  auto body = [&]() -> R {
    // Read inside the body, not before it is carried: Close may run on the window's thread while
    // the call is still waiting.
    CQVSDrawElementInst* instance = m_pOwner;
    // The trace is written for a closed object too, with "" for the name, since there is no
    // instance to ask.
    CQVMlog::Write(g_pQVMlog, L'D', this, method, __LINE__, L"IN: element=%s\n",
                   instance ? instance->GetName() : L"");
    // `work` can rely on a non-null instance; the members' lambdas do not test it again.
    return instance ? work(instance) : empty;
  };
  // Scripts mostly run on the window's thread: straight there, without
  // wrapping the work for carrying.
  if (GetUIThread() == GetCurrentThreadId()) return body();
  return OnUIThread(uiName, empty, body);
}

// For work without a result. It returns a dummy 0 so that the version above can be reused; the
// number of arguments, three or four, picks between the two.
template <class F>
void CQVSDispElementInst::OnInst(const wchar_t* uiName, const wchar_t* method, F&& work) {
  OnInst(uiName, method, 0, [&](CQVSDrawElementInst* instance) {
    work(instance);
    return 0;
  });
}

// A failed GetProp and a closed object both end as null inside and leave as "", so a script cannot
// tell them from a property that is really empty.
BSTR CQVSDispElementInst::PropText(const wchar_t* uiName, const wchar_t* method, const wchar_t* prop) {
  return NotNull(OnInst(uiName, method, BSTR(nullptr), [&](CQVSDrawElementInst* instance) -> BSTR {
    CQVString value;
    return instance->GetProp(prop, &value) == QVS_OK ? NewString(value) : nullptr;
  }));
}

// A null value is written as "". The name is passed on unchanged, so it must not be null;
// JSSetProp runs Text over the script's name first.
LONG CQVSDispElementInst::PropWrite(const wchar_t* uiName, const wchar_t* method, const wchar_t* prop,
                                    const wchar_t* value) {
  return OnInst(uiName, method, LONG(0), [&](CQVSDrawElementInst* instance) -> LONG {
    return instance->SetProp(prop, Text(value), nullptr, 0);
  });
}

// An edge is a plain number, so the 0 of a closed object looks the same as an edge lying at 0.
LONG CQVSDispElementInst::AreaEdge(const wchar_t* uiName, const wchar_t* method, int side) {
  return OnInst(uiName, method, LONG(0),
                [&](CQVSDrawElementInst* instance) -> LONG { return Edge(instance->GetArea(), side); });
}

// Reads the whole rectangle, replaces one number and writes it back, so the opposite edge stays
// and the size changes. With the area 10,20,110,60, side 0 and value 30 give 30,20,110,60: the
// width goes from 100 to 80.
void CQVSDispElementInst::SetAreaEdge(const wchar_t* uiName, const wchar_t* method, int side, LONG value) {
  OnInst(uiName, method, [&](CQVSDrawElementInst* instance) {
    RECT area = instance->GetArea();
    // Indexed by side without a check, so side must be 0 to 3; the edge macros pass kLeft to
    // kBottom.
    LONG* edges[] = {&area.left, &area.top, &area.right, &area.bottom};
    *edges[side] = value;
    instance->OverwriteArea(area);
  });
}

// Gives the object of the control this element is drawn in. JSGetCtrlPxy of the control element
// gives that of the control it hosts.
IDispatch* CQVSDispElementInst::JSGetPxy() {
  return OnInst(L"UIGetPxy", L"CQVSDispElementInst::JSGetPxy", static_cast<IDispatch*>(nullptr),
                [&](CQVSDrawElementInst* instance) -> IDispatch* {
                  CQVSCtrlInst* ctrl = instance->GetCtrlInst();
                  // An instance without a control and a control without a proxy both give null
                  // here and share the error below.
                  CQVSWndPxy* proxy = ctrl ? QvsPxyOf(ctrl->GetProxy()) : nullptr;
                  if (proxy == nullptr) {
                    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispElementInst::JSGetPxy", __LINE__,
                                   L"the pxy is invalid\n");
                    return nullptr;
                  }
                  return PxyObjectRef(proxy);
                });
}

// Takes the property name from the script; a null name is looked up as "".
BSTR CQVSDispElementInst::JSGetProp(const wchar_t* name) {
  return PropText(L"UIGetProp", L"CQVSDispElementInst::JSGetProp", Text(name));
}

// Returns the code of the element's SetProp, or 0 when the object is closed.
LONG CQVSDispElementInst::JSSetProp(const wchar_t* name, const wchar_t* value) {
  return PropWrite(L"UISetProp", L"CQVSDispElementInst::JSSetProp", Text(name), value);
}

BOOL CQVSDispElementInst::JSGetVisible() {
  return OnInst(L"UIGetVisible", L"CQVSDispElementInst::JSGetVisible", BOOL(FALSE),
                [](CQVSDrawElementInst* instance) { return instance->IsVisible(); });
}

// Goes through the text property instead of a setter of the instance. A nonzero value, 1 or -1
// alike, is written as "true".
void CQVSDispElementInst::JSSetVisible(BOOL visible) {
  PropWrite(L"UISetVisible", L"CQVSDispElementInst::JSSetVisible", L"bvisible", visible ? L"true" : L"false");
}

// 0 stands for a real index of 0, for a missing definition and for a closed object alike.
LONG CQVSDispElementInst::JSGetIndex() {
  return OnInst(L"UIGetIndex", L"CQVSDispElementInst::JSGetIndex", LONG(0),
                [](CQVSDrawElementInst* instance) {
                  return instance->GetDefinition() ? LONG(instance->GetDefinition()->m_nIndex) : LONG(0);
                });
}

// Written as a property, although the getter reads m_nIndex of the definition directly.
void CQVSDispElementInst::JSSetIndex(LONG index) {
  OnInst(L"UISetIndex", L"CQVSDispElementInst::JSSetIndex",
         [&](CQVSDrawElementInst* instance) { instance->SetPropInt(L"index", index, 0, 0); });
}

// The members that are one property of the element read and written as
// text, and the edges of its laid-out area.
#define QVS_ELEMENT_TEXT_MEMBER(Name, prop)                                      \
  BSTR CQVSDispElementInst::JSGet##Name() {                                      \
    return PropText(L"UIGet" #Name, L"CQVSDispElementInst::JSGet" #Name, prop);  \
  }                                                                              \
  void CQVSDispElementInst::JSSet##Name(const wchar_t* value) {                  \
    PropWrite(L"UISet" #Name, L"CQVSDispElementInst::JSSet" #Name, prop, value); \
  }
// Name is pasted into the method names and into the strings for the log and the carried call.
// (LeftPos, kLeft) becomes JSGetLeftPos, which calls AreaEdge with side 0, and JSSetLeftPos, which
// calls SetAreaEdge with the same side.
#define QVS_ELEMENT_EDGE_MEMBER(Name, side)                                        \
  LONG CQVSDispElementInst::JSGet##Name() {                                        \
    return AreaEdge(L"UIGet" #Name, L"CQVSDispElementInst::JSGet" #Name, side);    \
  }                                                                                \
  void CQVSDispElementInst::JSSet##Name(LONG value) {                              \
    SetAreaEdge(L"UISet" #Name, L"CQVSDispElementInst::JSSet" #Name, side, value); \
  }
// "left" and "leftpos" are different things to a script: JSGetLeft returns the property as text,
// JSGetLeftPos the number from the laid-out area. The property names are lower case even where the
// script name is not, as "horzalign" for horzAlign.
QVS_ELEMENT_TEXT_MEMBER(Left, L"left")
QVS_ELEMENT_TEXT_MEMBER(Top, L"top")
QVS_ELEMENT_TEXT_MEMBER(Right, L"right")
QVS_ELEMENT_TEXT_MEMBER(Bottom, L"bottom")
QVS_ELEMENT_TEXT_MEMBER(Width, L"width")
QVS_ELEMENT_TEXT_MEMBER(Height, L"height")
QVS_ELEMENT_TEXT_MEMBER(HorzAlign, L"horzalign")
QVS_ELEMENT_TEXT_MEMBER(VertAlign, L"vertalign")
QVS_ELEMENT_TEXT_MEMBER(Command, L"command")
QVS_ELEMENT_TEXT_MEMBER(Tooltip, L"tooltip")
QVS_ELEMENT_EDGE_MEMBER(LeftPos, kLeft)
QVS_ELEMENT_EDGE_MEMBER(TopPos, kTop)
QVS_ELEMENT_EDGE_MEMBER(RightPos, kRight)
QVS_ELEMENT_EDGE_MEMBER(BottomPos, kBottom)
#undef QVS_ELEMENT_TEXT_MEMBER
#undef QVS_ELEMENT_EDGE_MEMBER

LONG CQVSDispElementInst::JSGetWidthPos() {
  // Computed on each call from the current area: left 10 and right 110 give 100.
  return OnInst(L"UIGetWidthPos", L"CQVSDispElementInst::JSGetWidthPos", LONG(0),
                [](CQVSDrawElementInst* instance) -> LONG {
                  // Not clamped: a right edge lying left of the left one gives a negative width.
                  return instance->GetArea().right - instance->GetArea().left;
                });
}
// The size follows the edges; scripts change those instead.
void CQVSDispElementInst::JSSetWidthPos(LONG) {}
// The vertical counterpart: top 20 and bottom 60 give 40, and a closed object gives 0.
LONG CQVSDispElementInst::JSGetHeightPos() {
  return OnInst(L"UIGetHeightPos", L"CQVSDispElementInst::JSGetHeightPos", LONG(0),
                [](CQVSDrawElementInst* instance) -> LONG {
                  return instance->GetArea().bottom - instance->GetArea().top;
                });
}
// The dispatch map's property entry names a setter, so one has to exist; assigning heightpos from
// a script changes nothing.
void CQVSDispElementInst::JSSetHeightPos(LONG) {}

// The definition's size flags: read from it, written as its property.
#define QVS_ELEMENT_FLAG_MEMBER(Name, flag, prop)                                             \
  BOOL CQVSDispElementInst::JSGet##Name() {                                                   \
    return OnInst(L"UIGet" #Name, L"CQVSDispElementInst::JSGet" #Name, BOOL(FALSE),           \
                  [](CQVSDrawElementInst* instance) -> BOOL {                                 \
                    return instance->GetDefinition() && instance->GetDefinition()->flag;      \
                  });                                                                         \
  }                                                                                           \
  void CQVSDispElementInst::JSSet##Name(BOOL value) {                                         \
    OnInst(L"UISet" #Name, L"CQVSDispElementInst::JSSet" #Name,                               \
           [&](CQVSDrawElementInst* instance) { instance->SetPropBool(prop, value, 0, 0); }); \
  }
// The second argument is the definition's field that the getter reads, the third the property name
// that the setter writes, so both must name the same flag. Without a definition the getter gives
// FALSE.
QVS_ELEMENT_FLAG_MEMBER(AutoWidth, m_bAutoWidth, L"autowidth")
QVS_ELEMENT_FLAG_MEMBER(AutoHeight, m_bAutoHeight, L"autoheight")
#undef QVS_ELEMENT_FLAG_MEMBER

// The holder is fired on the window's thread: it is read and changed there
// too. A closed object keeps no handler (nothing would fire it).
IDispatch* CQVSDispElementInst::JSGetOnClick() {
  // The instance itself is not used; going through OnInst brings the change to the window's thread
  // and makes a closed object answer null.
  return OnInst(L"UIGetOnClick", L"CQVSDispElementInst::JSGetOnClick", static_cast<IDispatch*>(nullptr),
                [&](CQVSDrawElementInst*) { return m_onClick.Get(); });
}
void CQVSDispElementInst::JSSetOnClick(IDispatch* handler) {
  OnInst(L"UISetOnClick", L"CQVSDispElementInst::JSSetOnClick",
         [&](CQVSDrawElementInst*) { m_onClick.Set(handler); });
}

// Takes distances, not a position, and returns nothing, so a script gets no sign when the object
// was already closed.
void CQVSDispElementInst::JSOffsetPos(LONG dx, LONG dy) {
  OnInst(L"UIOffsetPos", L"CQVSDispElementInst::JSOffsetPos",
         [&](CQVSDrawElementInst* instance) { instance->OffsetPos(dx, dy); });
}

// The content read straight from the definition: scripts poll texts often.
BSTR CQVSDispElementTextInst::JSGetText() {
  return NotNull(OnInst(L"UIGetText", L"CQVSDispElementTextInst::JSGetText", BSTR(nullptr),
                        [](CQVSDrawElementInst* instance) -> BSTR {
                          CQVSDrawElement* def = instance->GetDefinition();
                          // The static_cast below is unchecked, so the type has to be tested
                          // first; a definition of another type reads as "".
                          if (def == nullptr || def->GetType() != QVS_OBJ_TEXT) return nullptr;
                          return NewString(static_cast<CQVSDrawElementText*>(def)->m_strContent);
                        }));
}

// Both script names, "text" and "content", end here. A null text is written as "".
void CQVSDispElementTextInst::JSSetText(const wchar_t* text) {
  PropWrite(L"UISetText", L"CQVSDispElementTextInst::JSSetText", L"content", text);
}

// Gives null for an empty path, a path that finds no child and a closed object; the log tells the
// first two apart.
IDispatch* CQVSDispElementGroupInst::JSGetElement(const wchar_t* path) {
  constexpr const wchar_t* kMethod = L"CQVSDispElementGroupInst::JSGetElement";
  return OnInst(L"UIGetElement", kMethod, static_cast<IDispatch*>(nullptr),
                [&](CQVSDrawElementInst* instance) -> IDispatch* {
                  // Tested inside the work, so the message is logged on the window's thread and a
                  // closed object returns before the path is looked at.
                  if (IsEmpty(path)) {
                    CQVMlog::Write(g_pQVMlog, L'E', this, kMethod, __LINE__, L"element path was empty!\n");
                    return nullptr;
                  }
                  CQVSDrawElementInst* child = instance->FindChild(path);
                  if (child == nullptr) {
                    CQVMlog::Write(g_pQVMlog, L'E', this, kMethod, __LINE__,
                                   L"element was not find by path=%s\n", path);
                    return nullptr;
                  }
                  CQVMlog::Write(g_pQVMlog, L'I', this, kMethod, __LINE__,
                                 L"success find element:id=%s,type=%s\n", child->GetName(),
                                 child->GetDefinition() ? child->GetDefinition()->GetTypeName() : L"");
                  // The child's object is made on the first request and comes with a reference
                  // that passes to the script.
                  return QvsElementObjectRef(child);
                });
}

// The result has two shapes: VT_NULL for an empty path, otherwise a VT_BSTR, which is "" when the
// property cannot be read or the object is closed.
VARIANT CQVSDispElementGroupInst::JSGetElementProp(const wchar_t* path, const wchar_t* name) {
  constexpr const wchar_t* kMethod = L"CQVSDispElementGroupInst::JSGetElementProp";
  VARIANT result;
  VariantInit(&result);
  // VariantInit leaves VT_EMPTY, which a script sees as undefined, so the null type is set
  // explicitly.
  result.vt = VT_NULL;
  if (IsEmpty(path)) {
    // This call serves the trace and the error line alone; the result is already settled as
    // VT_NULL.
    OnInst(L"UIGetElementProp", kMethod, [&](CQVSDrawElementInst*) {
      CQVMlog::Write(g_pQVMlog, L'E', this, kMethod, __LINE__, L"element path was empty!");
    });
    return result;
  }
  result.vt = VT_BSTR;
  result.bstrVal =
      NotNull(OnInst(L"UIGetElementProp", kMethod, BSTR(nullptr), [&](CQVSDrawElementInst* instance) -> BSTR {
        CQVString value;
        // The path goes to GetProp as its third argument, so the instance finds the child itself.
        // JSSetElementProp looks the child up first and can report a missing one with its own
        // code.
        return instance->GetProp(Text(name), &value, path) == QVS_OK ? NewString(value) : nullptr;
      }));
  return result;
}

// The code tells the cases apart: QVS_E_NOTFOUND for an empty path, QVS_E_WNDNOTFOUND when no
// child matches, otherwise what the child's SetProp returned. A closed object gives 0.
LONG CQVSDispElementGroupInst::JSSetElementProp(const wchar_t* path, const wchar_t* name,
                                                const wchar_t* value) {
  constexpr const wchar_t* kMethod = L"CQVSDispElementGroupInst::JSSetElementProp";
  return OnInst(L"UISetElementProp", kMethod, LONG(0), [&](CQVSDrawElementInst* instance) -> LONG {
    if (IsEmpty(path)) {
      CQVMlog::Write(g_pQVMlog, L'E', this, kMethod, __LINE__, L"element path was empty!");
      return QVS_E_NOTFOUND;
    }
    CQVSDrawElementInst* child = instance->FindChild(path);
    if (child == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, kMethod, __LINE__, L"element was not find by path=%s\n", path);
      return QVS_E_WNDNOTFOUND;
    }
    // The write goes to the child found above, so no path is passed along with the name and value.
    return child->SetProp(Text(name), Text(value), nullptr, 0);
  });
}

BSTR CQVSDispElementMutexLayoutInst::JSGetDefaultElement() {
  constexpr const wchar_t* kMethod = L"CQVSDispElementMutexLayoutInst::JSGetDefaultElement";
  BSTR value = PropText(L"UIGetDefaultElement", kMethod, L"defaultelement");
  // Logged after OnInst has returned, so on the calling thread. The string is only read here; the
  // same BSTR goes on to the caller and must not be freed.
  CQVMlog::Write(g_pQVMlog, L'I', this, kMethod, __LINE__, L"default element=%s\n", value);
  return value;
}
void CQVSDispElementMutexLayoutInst::JSSetDefaultElement(const wchar_t* value) {
  PropWrite(L"UISetDefaultElement", L"CQVSDispElementMutexLayoutInst::JSSetDefaultElement", L"defaultelement",
            value);
}
// Like the default element, the selection is read as a property by name, so a property that cannot
// be read and a closed object both give "".
BSTR CQVSDispElementMutexLayoutInst::JSGetSelectElement() {
  constexpr const wchar_t* kMethod = L"CQVSDispElementMutexLayoutInst::JSGetSelectElement";
  BSTR value = PropText(L"UIGetSelectElement", kMethod, L"selectelement");
  CQVMlog::Write(g_pQVMlog, L'I', this, kMethod, __LINE__, L"select element=%s\n", value);
  return value;
}
// The code returned by PropWrite is dropped: a script that assigns a selection the element refuses
// gets no error.
void CQVSDispElementMutexLayoutInst::JSSetSelectElement(const wchar_t* value) {
  PropWrite(L"UISetSelectElement", L"CQVSDispElementMutexLayoutInst::JSSetSelectElement", L"selectelement",
            value);
}

// Null covers an instance of another kind, a control element without a proxy, and a closed object;
// the first two log an error with the element's id.
IDispatch* CQVSDispElementCtrlInst::JSGetCtrlPxy() {
  constexpr const wchar_t* kMethod = L"CQVSDispElementCtrlInst::JSGetCtrlPxy";
  return OnInst(L"UIGetCtrlPxy", kMethod, static_cast<IDispatch*>(nullptr),
                [&](CQVSDrawElementInst* instance) -> IDispatch* {
                  // m_pOwner has the base type and its kind is not known here, so the cast is
                  // checked; a mismatch gives null and is handled like a missing proxy.
                  auto* element = dynamic_cast<CQVSDrawElementCtrlInst*>(instance);
                  CQVSWndPxy* proxy = element ? element->GetCtrlPxy() : nullptr;
                  if (proxy == nullptr) {
                    CQVMlog::Write(g_pQVMlog, L'E', this, kMethod, __LINE__,
                                   L"controlled skinpxy was not find: ID=%s\n", IdOf(instance).GetString());
                    return nullptr;
                  }
                  CQVMlog::Write(g_pQVMlog, L'I', this, kMethod, __LINE__,
                                 L"success find controled skinpxy=%p,ID=%s\n", proxy,
                                 IdOf(instance).GetString());
                  // Made on demand as in JSGetPxy, with a reference for the caller.
                  return PxyObjectRef(proxy);
                });
}
