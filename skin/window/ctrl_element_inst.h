// CQVSDrawElementCtrlInst: the instance of a control element. It hosts a real
// child window of the skinned window (found by its text and id, or created
// from a window skin) or one of the engine's windowless controls, skins it,
// keeps it at the element's area and in step with the element's visibility,
// enable state and text, and hands property changes on to the control's skin.
// It draws nothing itself.
//
// The per-kind classes below only let the control kind be told from the
// instance's class; all behaviour is the control element instance's.
#pragma once

#include "skin/instances/element_instance.h"

class CQVSWndless;
class CQVSWndPxy;
class CQVSWndData;
class CQVSDrawElementCtrl;

class CQVSDrawElementCtrlInst : public CQVSDrawElementInst {
 public:
  CQVSDrawElementCtrlInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl);
  // Destroys the window or deletes the windowless control when it made it.
  ~CQVSDrawElementCtrlInst() override;

  int CreateDispatch() override;
  // Identity changes ("wndname", "wndid", "create", "wndless", "window") find
  // or create the control again; "text" and "enable" go to the control; any
  // other named property goes to the control's skin. Then the base's handling.
  void ApplyChange(const QVSINSTCHANGE& change) override;
  // "text" when written, else the control's own text.
  const wchar_t* GetText(CQVString* out, const wchar_t* path) override;
  // 19 when the text is unchanged (with case), else stores it and applies it; 0.
  int SetText(const wchar_t* text, const wchar_t* path, int hint) override;
  int GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth, BOOL* widthFixed,
                   int* width, BOOL autoHeight, BOOL* heightFixed, int* height) override;
  // The base's area, then the control placed there (looked up when none is held).
  int RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference, const wchar_t* part,
                  int hintX, int hintY, DWORD placement, int extra) override;
  // The base's answer, after the control's visibility is brought in step.
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;
  // 1: the control draws itself.
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;

  // Hands the element's definition to the control's proxy (CopySkinInfoTo).
  virtual int AttachCtrlPxy(CQVSWndPxy* proxy);
  // The control's proxy goes away: a windowless control held is forgotten.
  virtual void OnCtrlPxyDestroy(CQVSWndPxy* proxy);

  // Finds or creates the control: QVS_OK (also when an existing control was
  // attached), 17 without the window skin, 18 when not found, or the
  // creation's code.
  int InitCtrl();
  // The window held; InitCtrl first when nothing (or a destroyed window) is held.
  HWND GetCtrlWindow();
  // 11 for null; "text" takes the window's text; holds the window only.
  int SetCtrlWindow(HWND hwnd);
  // 11 for null; records "wndless" and "pxyid"; holds the control only.
  int SetCtrlWndless(CQVSWndless* control);
  // The windowless control, else the window's proxy, else null (logged).
  CQVSWndPxy* GetCtrlPxy();
  // The window's skin data; null for a windowless control or nothing held.
  CQVSWndData* GetCtrlSkinData();
  // Shows or hides (and enables) the control to match the element.
  void CheckWindowVisible();
  // Moves the control to the element's current area (looked up when none is held).
  void AdjustPosition();

  HWND GetHeldWindow() const override { return m_hWnd; }
  void OnPlacedInTree() override { InitCtrl(); }
  void AdjustCtrlPositions() override { AdjustPosition(); }
  CQVSWndless* GetHeldWndless() const { return m_pWndless; }
  BOOL IsCreated() const { return m_bCreated; }
  BOOL IsWidthFromSkin() const { return m_bWidthFromSkin; }
  BOOL IsHeightFromSkin() const { return m_bHeightFromSkin; }

 protected:
  // The control element definition (the instance's private copy), or null.
  CQVSDrawElementCtrl* CtrlDef() const;
  // Looks the control up without creating it: a windowless control by
  // "text" in the host window's panel, a window through the host proxy by
  // "text" and "wndid". Holds what it finds; TRUE when something is held.
  BOOL LookupCtrl();
  // LookupCtrl without its log lines (for callers that log their own).
  BOOL FindCtrl();
  // Places the held control at the area with the visibility given.
  void PlaceCtrl(BOOL visible);
  // Shows the window held when visible and the area is not empty, else hides it.
  void ShowAsElement(BOOL visible);
  // Forgets the control held, destroying it when this instance made it.
  void DropCtrl();
  // InitCtrl's steps for each kind of control; `copy` is the window skin copy or null.
  int InitWndless(CQVSWndPxy* host, CQVSObject* copy, CQVSWndPxy** made);
  int InitWindow(CQVSWndPxy* host, CQVSObject* copy, CQVSWndPxy** made);
  // Step 5: the proxy learns the element's path, takes the definition and the overrides.
  void BindCtrlPxy(CQVSWndPxy* proxy);
  // The id a created window gets when "wndid" is 0: one per instance, kept.
  UINT OwnCtrlId();

  HWND m_hWnd = nullptr;
  CQVSWndless* m_pWndless = nullptr;
  BOOL m_bCreated = FALSE;
  BOOL m_bWidthFromSkin = TRUE;
  BOOL m_bHeightFromSkin = TRUE;
  UINT m_nOwnCtrlId = 0;
  BOOL m_bBinding = FALSE;  // SetCtrlWindow/SetCtrlWndless writing their properties
};

// The control kinds, by definition type id (24 to 38).
#define QVS_CTRL_ELEMENT_KIND(Name)                                                    \
  class Name : public CQVSDrawElementCtrlInst {                                        \
   public:                                                                             \
    Name(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl) \
        : CQVSDrawElementCtrlInst(definition, controlDefinition, ctrl) {}              \
    ~Name() override;                                                                  \
  }
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementButtonInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementEditCtrlInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementComboboxInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementGridInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementHeaderInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementListViewInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementListBoxInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementCalendarInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementPanelInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementProgressInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementToolbarInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementTrayInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementTreeInst);
QVS_CTRL_ELEMENT_KIND(CQVSDrawElementSplitterInst);
#undef QVS_CTRL_ELEMENT_KIND

// The tab control's element is a tool bar element.
class CQVSDrawElementTabInst : public CQVSDrawElementToolbarInst {
 public:
  CQVSDrawElementTabInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl)
      : CQVSDrawElementToolbarInst(definition, controlDefinition, ctrl) {}
  ~CQVSDrawElementTabInst() override;
};
