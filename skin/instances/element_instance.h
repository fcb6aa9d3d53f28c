// CQVSDrawElementInst: the base of every live element instance of a skinned
// window. It keeps a private copy of its definition and follows its changes,
// resolves its area from the position properties, decides its visibility from
// the mouse and window state, answers hit tests, commands and tooltips, saves
// and restores the background under it and fills its background colour.
// CQVSDrawElementGroupInst holds a group's children in its own container.
// All coordinates are skin coordinates of the owning window.
#pragma once

#include <memory>
#include <vector>

#include "skin/instances/instance_container.h"
#include "skin/model/element_info.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_object.h"
#include "skin/toolkit/qv_dc.h"
#include "skin/toolkit/qv_list.h"
#include "skin/toolkit/qv_string.h"

class CQVSDrawElement;
class CQVSCtrl;
class CQVSCtrlInst;
class CQVSInstHost;
class CQVSResCmd;
class CQVSPosValue;
struct CQVSBorderValue;
class CQVSDispElementInst;
class CQVSDrawElementGroup;
class CQVSDrawElementGroupInst;
namespace qvs_layout {
struct Repaint;
}
struct tagQVSCMDUI;

// Instance state flags.
constexpr DWORD QVS_INST_VISIBLE = 0x1;
constexpr DWORD QVS_INST_NEEDDRAW = 0x2;
constexpr DWORD QVS_INST_EXPANDED = 0x4;
constexpr DWORD QVS_INST_DISABLED = 0x40;
constexpr DWORD QVS_INST_CHECKED = 0x80;
constexpr DWORD QVS_INST_SELECTED = 0x100;

// The mouse-state word handed to SetMouseState.
constexpr DWORD QVS_MS_OVER = 0x1;
constexpr DWORD QVS_MS_DOWN = 0x2;
constexpr DWORD QVS_MS_NOHOVER = 0x10;
constexpr DWORD QVS_MS_RECOLOUR = 0x20;
constexpr DWORD QVS_MS_DISABLED = 0x40;
constexpr DWORD QVS_MS_CHECKED = 0x80;
constexpr DWORD QVS_MS_SELECTED = 0x100;
constexpr DWORD QVS_MS_ICONIC = 0x200;
constexpr DWORD QVS_MS_MAXIMIZED = 0x400;
constexpr DWORD QVS_MS_EXPANDED = 0x1000;
constexpr DWORD QVS_MS_COLLAPSED = 0x2000;
constexpr DWORD QVS_MS_FOCUS = 0x4000;

// Change flags of property writers.
constexpr DWORD QVS_CHG_STATE = 0x1;
constexpr DWORD QVS_CHG_LAYOUT = 0x2;
constexpr DWORD QVS_CHG_SIZE = 0x4;
constexpr DWORD QVS_CHG_PAINTHIDDEN = 0x8;
constexpr DWORD QVS_CHG_STATEREL = 0x10;

// Placement flags of the area rule.
constexpr DWORD QVS_PLACE_LEFT = 0x1;
constexpr DWORD QVS_PLACE_RIGHT = 0x2;
constexpr DWORD QVS_PLACE_TOP = 0x4;
constexpr DWORD QVS_PLACE_BOTTOM = 0x8;

// Display-area bits.
constexpr int QVS_DISP_CLIENT = 1;
constexpr int QVS_DISP_NONCLIENT = 2;

// What ApplyChange takes: a property name (empty when several changed at
// once), its value, the change flags and the caller's hint.
struct QVSINSTCHANGE {
  const wchar_t* name;
  const wchar_t* value;
  DWORD flags;
  int hint;
};

// What an instance tells its event listeners; kind 4: its area changed.
constexpr DWORD QVS_INSTEVENT_POSITION = 4;
struct QVSINSTEVENT {
  DWORD kind;
  CQVSDrawElementInst* instance;
  DWORD reserved;
  DWORD flags;  // 0x1 the size is unchanged, 0x2 the top-left corner is unchanged
  RECT oldArea;
  RECT newArea;
};

class CQVSDrawElementInstEventListener {
 public:
  virtual void OnEvent(const QVSINSTEVENT& event) = 0;

 protected:
  ~CQVSDrawElementInstEventListener() = default;
};

// Hosted controls implement OnPositionChanged to follow their element's area.
class CQVSDrawElementInstPositionListener : public CQVSDrawElementInstEventListener {
 public:
  void OnEvent(const QVSINSTEVENT& event) override {
    if (event.kind == QVS_INSTEVENT_POSITION) OnPositionChanged(event);
  }
  virtual void OnPositionChanged(const QVSINSTEVENT& /*event*/) {}

 protected:
  ~CQVSDrawElementInstPositionListener() = default;
};

// One list node of an instance: which instance it belongs to.
class CQVSInstNode : public CQVListNode {
 public:
  CQVSDrawElementInst* m_pInst = nullptr;
};

// The list-node part of an instance: one node per container list.
class CQVSDrawElementInstPos {
 public:
  CQVSDrawElementInstPos();
  virtual ~CQVSDrawElementInstPos() = default;
  CQVSInstNode& Node(QVS_INSTLIST which) { return m_nodes[which]; }
  // The instance of a node of any container list, or null.
  static CQVSDrawElementInst* FromNode(CQVListNode* node) {
    return node ? static_cast<CQVSInstNode*>(node)->m_pInst : nullptr;
  }

 private:
  CQVSInstNode m_nodes[QVS_LIST_COUNT];
};

class CQVSDrawElementInst : public CQVSDrawElementInstPos, public CQVSPropertyChangeListener {
 public:
  // Made by the skin set; the instance clones the definition (object id 0).
  CQVSDrawElementInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl);
  ~CQVSDrawElementInst() override;
  CQVSDrawElementInst(const CQVSDrawElementInst&) = delete;
  CQVSDrawElementInst& operator=(const CQVSDrawElementInst&) = delete;

  virtual int CreateDispatch();
  // What a control element (a floor above) adds: the window it holds; its
  // control looked up or made once the instance sits in the tree; its control
  // moved to its current area (a group does it for its children).
  virtual HWND GetHeldWindow() const { return nullptr; }
  virtual void OnPlacedInTree() {}
  virtual void AdjustCtrlPositions() {}
  virtual int ReleaseDispatch();
  CQVSDispElementInst* GetDispatch() const { return m_pDisp.get(); }
  // The script object is being freed under the instance (engine stop).
  void ForgetDispatch(CQVSDispElementInst* object) {
    if (m_pDisp.get() == object) static_cast<void>(m_pDisp.release());
  }
  virtual void ApplyChange(const QVSINSTCHANGE& change);
  virtual CQVSDrawElementInst* FindChild(const wchar_t* /*name*/) { return nullptr; }
  virtual BOOL NeedSaveBackground() { return FALSE; }
  virtual int DeleteProp(const wchar_t* name, int hint);
  virtual int GetElmInfo(QVSELMINFO* info);
  virtual int GetProp(const wchar_t* name, CQVString* out, const wchar_t* path = nullptr);
  virtual int GetPropInt(const wchar_t* name, int* out, const wchar_t* path = nullptr);
  virtual BOOL GetPropBool(const wchar_t* name, BOOL defaultValue, const wchar_t* path = nullptr);
  virtual int SetElmTxtInfo(const QVSELMTXTINFO* info, int hint, const wchar_t* path = nullptr);
  virtual int SetElmInfo(const QVSELMINFO* info, int hint, const wchar_t* path = nullptr);
  virtual int SetPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* path, int hint);
  virtual int SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* path, int hint);
  // 15 when "visible" already has that value.
  virtual int SetVisible(BOOL show, const wchar_t* path, int ignored);
  virtual const wchar_t* GetText(CQVString* out, const wchar_t* path);
  virtual int SetText(const wchar_t* text, const wchar_t* path, int hint);
  virtual int GetImage(CQVString* out, const wchar_t* path);
  virtual BOOL IsLoaded() { return FALSE; }
  virtual BOOL Load(HDC /*dc*/) { return FALSE; }
  virtual int CheckArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int ignored, int hintX, int hintY,
                        DWORD placement, int extra);
  virtual int GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth, BOOL* widthFixed,
                           int* width, BOOL autoHeight, BOOL* heightFixed, int* height);
  // 1 when a part name is given that is not this instance's "ctlpart".
  virtual int RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                          const wchar_t* part, int hintX, int hintY, DWORD placement, int extra);
  virtual int RealizeChangedArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference, int extra);
  virtual int CombineReigon(HRGN region, HDC dc, int width, int height);
  virtual int GetFlags(DWORD* flags, const wchar_t* path);
  // TRUE when the instance must be repainted; the area then joins *update.
  virtual BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                             const RECT* within);
  virtual BOOL SetStateFlags(DWORD mouseState);
  virtual int SetChangedMouseState(CQVSInstHost* proxy, DWORD mouseState, POINT point, RECT* update);
  virtual BOOL HitTest(int x, int y, int* code);
  virtual BOOL GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                        CQVSDrawElementInst** instance);
  virtual BOOL GetTooltip(int ignored1, int ignored2, int ignored3, CQVSDrawElementInst** instance,
                          CQVString* text);
  virtual HCURSOR GetCursor(int x, int y);
  virtual BOOL SaveBackground(CQVSInstHost* ignored, HDC dc, const RECT* rect);
  virtual BOOL RestoreBackground(CQVSInstHost* ignored, HDC dc, const RECT* rect);
  virtual int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip);
  virtual void DrawBackground(HDC dc, const RECT* rect);
  virtual BOOL DrawBorder(HDC dc, const CQVSBorderValue* border, const RECT* rect);
  virtual BOOL OnClick(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                       CQVSDrawElementInst** instance);

  void OnPropertyChanged(const QVS_PROPCHANGE& change) override;
  void OnPropertyDeleted(const QVS_PROPCHANGE& change) override;

  // Non-virtual operations.
  CQVSDrawElementInst* GetRelativeInst(const CQVSPosValue& position);
  BOOL GetRelativeValue(int checkMode, const CQVSPosValue& position, int* value, const RECT* reference);
  int CalcArea(int checkMode, CQVSInstHost* proxy, HDC dc, const RECT* reference, int hintX, int hintY,
               DWORD placement, int extra, RECT* out);
  int GetDispArea();
  BOOL IsParentVisible();
  void CountDependents(CQVSDrawElementInst* skip);
  const wchar_t* GetPath(CQVString* out);
  int OffsetPos(int dx, int dy);
  int GetClientRect(RECT* out, int ignored, BOOL unscale);
  int SetPropInt(const wchar_t* name, int value, int ignored1, int ignored2);
  int SetPropBool(const wchar_t* name, BOOL value, int ignored1, int ignored2);
  int ToggleProp(const wchar_t* name, int ignored1, int ignored2);
  // OnClick's last step: fires the script object's click handler; when one
  // ran, the click is handled and gives no command (TRUE).
  BOOL FireScriptClick(UINT* cmd, CQVSResCmd** cmdObject, CQVSDrawElementInst** instance);

  // Position listeners: each at most once, not owned; told after the area changed.
  void AddPositionListener(CQVSDrawElementInstEventListener* listener);
  void RemovePositionListener(CQVSDrawElementInstEventListener* listener);
  void NotifyEventListeners(QVSINSTEVENT* event);
  void NotifyPositionChanged(const RECT& oldArea, const RECT& newArea);

  // Fills the four relative instances from "left", "top", "right" and
  // "bottom" (null where a side is not written or names "default").
  void ResolveRelatives();
  CQVSDrawElementInst* GetRelative(int side) const { return m_pRelative[side]; }
  DWORD GetDependents() const { return m_nDependents; }

  CQVSDrawElement* GetDefinition() const { return m_pDef; }
  CQVSDrawElement* GetSourceDefinition() const { return m_pSourceDef; }
  // A group's definition whose children the instance's children are made
  // from (its own copy has none); given once, then forgotten, since the
  // definition need not outlive the making.
  CQVSDrawElementGroup* TakeChildSource() {
    CQVSDrawElementGroup* source = m_pChildSource;
    m_pChildSource = nullptr;
    return source;
  }
  CQVSCtrl* GetCtrlDefinition() const { return m_pCtrlDef; }
  CQVSCtrlInst* GetCtrlInst() const { return m_pCtrl; }
  CQVSDrawElementGroupInst* GetParent() const { return m_pParent; }
  void SetParent(CQVSDrawElementGroupInst* parent) { m_pParent = parent; }
  DWORD GetStateFlags() const { return m_dwFlags; }
  BOOL IsVisible() const { return (m_dwFlags & QVS_INST_VISIBLE) != 0; }
  const RECT& GetArea() const { return m_rcArea; }
  // Scripts overwrite the laid-out area; nothing moves or redraws until the
  // next layout computes it again.
  void OverwriteArea(const RECT& area) { m_rcArea = area; }
  const RECT& GetCheckArea() const { return m_rcCheckArea; }
  int GetHoverRange() const { return m_nHoverRange; }
  const wchar_t* GetName() const;

 protected:
  friend class CQVSDrawElementInstContainer;
  friend class CQVSCtrlInst;
  friend class CQVSDrawElementGroupInst;
  // The layouts run the group's passes over their children in their own way.
  friend class CQVSDrawElementLineLearLayoutInst;
  friend class CQVSDrawElementMutexLayoutInst;
  friend class CQVSDrawElementGridLayoutInst;
  friend class CQVSCtrlRealtimeLayout;
  // A stacking plan places plain children itself, as the area rule would.
  friend class CQVSStackPlan;

  std::unique_ptr<CQVSDrawElement> m_def;  // the private copy
  // What a layout pass reads and writes of every element, kept together in
  // one cache line of its own (the block is under 64 bytes): a pass over a
  // thousand elements that a resize has pushed out of the caches then loads
  // one line of each, not two for most. The definition pointer leads it,
  // since every pass reads the definition through it.
  alignas(64) CQVSDrawElement* m_pDef = nullptr;  // m_def, for look-ups
  RECT m_rcArea{};
  RECT m_rcReference{};
  DWORD m_dwFlags = 0;
  int m_bNeedRealize = 1;
  int m_bAppearanceChanged = 1;
  int m_bRelayout = 0;       // set with the dirty-list entry
  bool m_bListened = false;  // m_positionListeners holds any

 private:
  signed char m_nPlainSize = -1;  // the base size rule is the kind's own (1), or not (0); -1 not asked yet
  bool m_anchorNamed[4] = {};     // whether the texts below name an instance
  const wchar_t* m_anchorRef[4] = {};      // the position texts the anchors were looked up for
  CQVSDrawElementInst* m_pAnchor[4] = {};  // the area rule's lookups, left, top, right, bottom

 protected:
  CQVSDrawElement* m_pSourceDef = nullptr;         // the definition it was made from (object id not 0)
  CQVSDrawElementGroup* m_pChildSource = nullptr;  // see TakeChildSource
  CQVSCtrl* m_pCtrlDef;
  CQVSCtrlInst* m_pCtrl;
  CQVSDrawElementGroupInst* m_pParent = nullptr;
  int m_bRecolourable = 0;
  DWORD m_dwPendingState = 0;
  RECT m_rcCheckArea{};
  int m_nHoverRange = 0;
  DWORD m_dwDrawStamp = 0;
  DWORD m_dwPartCookie = 0;
  CQVList m_positionListeners;
  QvsScriptObjectPtr<CQVSDispElementInst> m_pDisp;
  CQVSDrawElementInst* m_pRelative[4] = {};  // left, top, right, bottom
  DWORD m_nDependents = 0;
  std::unique_ptr<CQVMemDC> m_pSavedBackground;

 private:
  void SetAnchor(int side, CQVSDrawElementInst* instance);
  // The instance a position names, without logging; null for "default".
  CQVSDrawElementInst* FindRelative(const CQVSPosValue& position);
  // The anchor of one side for the area rule (named: the position names an
  // instance): kept between passes while the position and the anchor's name
  // stay. An instance that goes away clears itself from the anchors (and
  // relative instances) of those that measure from it, so neither dangles.
  // Inline in the area rule's files: a pass runs it for every written side.
  inline CQVSDrawElementInst* AnchorOf(int side, const CQVSPosValue& position, bool* named);
  // Looks the anchor of a side up again for AnchorOf.
  void LookUpAnchor(int side, const CQVSPosValue& position, const wchar_t* ref);
  // The value of one written side for the area rule (side: 0 left, 1 top, 2
  // right, 3 bottom): the chosen edge of the anchor's area, or of base when
  // the position names no instance, plus the scaled offset.
  inline int SideValue(int checkMode, int side, const CQVSPosValue& position, const RECT& base);
  // The area rule (see CalcArea) on a definition that exists: the written
  // sides, the size, the alignments, the hints and the title bar.
  inline RECT AreaRule(int checkMode, CQVSInstHost* proxy, HDC dc, const RECT& base, int hintX, int hintY,
                       DWORD placement);
  // Whether the size rule is the base one (rectangles and lines): asked once.
  inline bool PlainSize();
  // The last step of a placement: the area kept, the listeners told (see area_rule.h).
  inline bool TakeArea(RECT& area, RECT* old);
  // The next pass looks the anchors up again.
  void ForgetAnchors();
  void CountFrom(CQVSDrawElementInst* skip, DWORD mark);
  // Both listener operations: a change (or deletion) of the private copy is
  // applied, one of the source definition is copied into the private copy.
  void Follow(const QVS_PROPCHANGE& change, bool deleted);
  // Applies a change once with the caller's hint: the definition's own
  // notification of a write made by a setter here is not applied again.
  int ApplyWritten(int code, const wchar_t* name, const wchar_t* value, DWORD flags, int hint);

  std::vector<CQVSDrawElementInst*> m_referrers;  // instances whose anchors include this one
  DWORD m_dwCountMark = 0;                        // the CountDependents pass that last reached it
  DWORD m_dwMissStamp = 0;                        // the tree stamp at which a named anchor was last not found

 public:
  // Counts every change that can make a name findable or not: an instance
  // made, placed in a tree or gone, a property of one changed. A name not
  // found is looked up (and logged) again only when it moved on.
  static void TreeChanged() { ++s_dwTreeStamp; }

 private:
  static DWORD s_dwTreeStamp;
  int m_bWriting = 0;  // a setter here is writing the definition
};

// A group element's instance: its children sit in its own container. The
// container's operations work on it as on the window's top level. A group
// made for a "window" carries an item skin: a private copy of that control
// info, which gives it a stacking layout, a command, a tooltip, a font, a
// background and a colour key for its images. The property operations take a
// child path: with one, the named child answers instead of the group.
class CQVSDrawElementGroupInst : public CQVSDrawElementInst {
 public:
  // itemSkin: the window or control info the group's definition refers to,
  // or null; the group keeps its own copy.
  CQVSDrawElementGroupInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                           CQVSObject* itemSkin);
  ~CQVSDrawElementGroupInst() override;

  // The group object; the layouts with a kind of their own override it again.
  int CreateDispatch() override;

  // A child by name (without case, from the last child), or a path of names
  // separated by backslashes or slashes through the children's own FindChild.
  CQVSDrawElementInst* FindChild(const wchar_t* name) override;

  // With a path: the child's answer, 18 when there is none.
  int GetProp(const wchar_t* name, CQVString* out, const wchar_t* path = nullptr) override;
  int GetPropInt(const wchar_t* name, int* out, const wchar_t* path = nullptr) override;
  // With a path that names no child: the default.
  BOOL GetPropBool(const wchar_t* name, BOOL defaultValue, const wchar_t* path = nullptr) override;
  int SetElmTxtInfo(const QVSELMTXTINFO* info, int hint, const wchar_t* path = nullptr) override;
  int SetElmInfo(const QVSELMINFO* info, int hint, const wchar_t* path = nullptr) override;
  int SetPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* path, int hint) override;
  int SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* path, int hint) override;
  int SetVisible(BOOL show, const wchar_t* path, int ignored) override;
  int GetFlags(DWORD* flags, const wchar_t* path) override;
  // Without a path: the group's "text", else the window skin's, else the
  // parent's, else the window's own text.
  const wchar_t* GetText(CQVString* out, const wchar_t* path) override;
  int SetText(const wchar_t* text, const wchar_t* path, int hint) override;
  // 19: a group shows no image of its own.
  int GetImage(CQVString* out, const wchar_t* path) override;

  BOOL IsLoaded() override { return m_bLoaded; }
  BOOL Load(HDC dc) override;

  int CheckArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int ignored, int hintX, int hintY,
                DWORD placement, int extra) override;
  int GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth, BOOL* widthFixed,
                   int* width, BOOL autoHeight, BOOL* heightFixed, int* height) override;
  int RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference, const wchar_t* part,
                  int hintX, int hintY, DWORD placement, int extra) override;
  int RealizeChangedArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                         int extra) override;

  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;
  BOOL SetStateFlags(DWORD mouseState) override;
  int SetChangedMouseState(CQVSInstHost* proxy, DWORD mouseState, POINT point, RECT* update) override;
  BOOL HitTest(int x, int y, int* code) override;
  BOOL GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                CQVSDrawElementInst** instance) override;
  // x and y are the point the tooltip is asked for.
  BOOL GetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance, CQVString* text) override;
  HCURSOR GetCursor(int x, int y) override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
  void DrawBackground(HDC dc, const RECT* rect) override;
  BOOL OnClick(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
               CQVSDrawElementInst** instance) override;

  // Lets a derived kind map a point into its children's coordinates.
  virtual void AdjustPoint(POINT* point);
  // CheckArea on the children; bounds: the box of their check areas.
  virtual int CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int extra, RECT* bounds);
  // Lays the children out in the content rectangle: stacked from an edge
  // when the item skin's "layout" is 1 to 4, else free.
  virtual int RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content, int extra);
  // The topmost visible child under the point in the display areas of the
  // mask; mode 1 takes only children whose definition takes part in hit tests.
  virtual CQVSDrawElementInst* ChildFromPoint(int x, int y, int displayMask, int mode);
  // SetMouseState on the children (only those meeting within when given).
  virtual BOOL SetChildrenMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                     const RECT* within);
  // The code of the topmost child under the point that answers one other than -1.
  virtual BOOL ChildHitTest(int x, int y, int* code);

  // Takes in a child made for this group and marks it for layout; with
  // updateNow the window is asked for an update. The child placed.
  CQVSDrawElementInst* AddChildInstance(std::unique_ptr<CQVSDrawElementInst> child,
                                        CQVSDrawElementInst* after, BOOL updateNow);
  // Marks a child for re-layout within the group (and the group within its parent).
  virtual int RequestRealize(CQVSDrawElementInst* child, BOOL relayout);
  virtual int RequestRealizeDependents(CQVSDrawElementInst* child);
  // Queues a child for the next state pass, with the group in its parent.
  void MarkStateUpdate(CQVSDrawElementInst* child, DWORD mask);
  // Writes a property of the item skin copy; 19 without one.
  int SetGroupProp(const wchar_t* name, const wchar_t* value, int ignored);
  // The registered info the item skin was copied from, or null.
  CQVSObject* LookupInfoEntry();
  // The first child group of that radio group that is checked.
  CQVSDrawElementInst* GetCheckedInGroup(const wchar_t* group);
  // Checks a child group and unchecks the rest of its radio group; 18 when
  // the child is not a group.
  int CheckRadioItem(CQVSDrawElementInst* child);
  // Unchecks the radio group among the children, searching child groups
  // without a group name too (selected keeps its check).
  void ClearRadioGroup(const wchar_t* group, CQVSDrawElementInst* selected);
  // The command-UI pass over the group's children; 1 when anything changed.
  virtual int UpdateChildCmdUI(CQVSInstHost* proxy, BOOL disableIfNoHandler);

  // Applies the overrides (CQVSGroupElement entries) in list order, skipping
  // entries without a name.
  void ApplyOverrides(const CQVList2& overrides);
  // Moves the controls of the control elements among the children, and in
  // child groups, to their elements' current areas.
  void AdjustCtrlPositions() override;

  CQVSDrawElementInstContainer& Children() { return m_children; }
  CQVSObject* GetRef() const { return m_pRef; }
  CQVSCtrl* GetItemSkin() const { return m_pItemSkin; }
  int GetPendingRelayouts() const { return m_nPendingRelayouts; }

 protected:
  // The item skin's stacking mode, 1 to 4; 0 for free layout.
  int StackMode() const;
  // The area less the four paddings.
  RECT ContentRect() const;
  // The mouse-state word with the group's own disabled, checked, selected
  // and expanded state, as its children see it.
  DWORD ChildMouseState(DWORD mouseState);
  // Logs a setter's path that names no child.
  void LogMissingChild(const wchar_t* method, int line, const wchar_t* path);
  // For a layout that works out a child's area itself (layout_internal.h):
  // the child placed there with what RealizeArea does once its area rule
  // has answered; what to repaint is gathered for the layout to add to the
  // update rectangle once.
  static inline void PlaceChildAt(CQVSDrawElementInst* child, const RECT& reference, RECT area,
                                  qvs_layout::Repaint* repaint);

  CQVSDrawElementInstContainer m_children;
  CQVSObject* m_pRef;                    // the info the item skin was copied from
  std::unique_ptr<CQVSCtrl> m_itemSkin;  // the private copy
  CQVSCtrl* m_pItemSkin = nullptr;       // m_itemSkin, for look-ups
  BOOL m_bLoaded = FALSE;
  int m_nPendingRelayouts = 0;
};

// One step of the command-UI pass for a group element among a tree's or a
// group's children: hands the element's command to the host through the
// proxy (record: scratch space for it) and takes back "enable", "check" and
// "text"; an enabled group then runs the pass over its own children. TRUE
// when anything changed. A tree's element takes any text the host gives as
// its "text" property, a group's item (groupItem) as its text; either counts
// as a change even when the text is the one shown.
BOOL QvsUpdateElementCmdUI(CQVSInstHost* proxy, CQVSDrawElementInst* element, BOOL disableIfNoHandler,
                           tagQVSCMDUI* record, bool groupItem = false);

// The instance class of a definition type: made from (definition, control
// definition, control instance, referenced info for groups and layouts).
using QvsInstanceFactory = std::unique_ptr<CQVSDrawElementInst> (*)(CQVSDrawElement* definition,
                                                                    CQVSCtrl* controlDefinition,
                                                                    CQVSCtrlInst* ctrl, CQVSObject* ref);
// Replaces the class of a type (each instance kind registers its own).
void QvsSetInstanceClass(UINT type, QvsInstanceFactory factory);
// An instance of the definition's type, not yet in any tree; null for a type
// without a class.
std::unique_ptr<CQVSDrawElementInst> QvsCreateInstance(CQVSDrawElement* definition,
                                                       CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                                       CQVSObject* ref);
// Whether the type's instances are groups (39 group and the layouts 41 to 43).
bool QvsIsGroupType(UINT type);

// Moves the control of every control element among the children to its
// element's area, descending into child groups (a group's and the window's
// top level alike).
void QvsAdjustCtrlPositions(CQVSDrawElementInstContainer& children);
