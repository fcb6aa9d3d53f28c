// CView: a child window of a frame that shows its document (OnDraw) and
// gets commands before the document and the frame.
#pragma once

#include "platform/afx/win/dc.h"
#include "platform/afx/win/document_commands.h"
#include "platform/afx/win/window_dc.h"
#include "platform/afx/win/wnd.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;
struct CPrintInfo;  // printing comes with the printer program's windows

// What a frame is being made for: the view class to create in it and the
// document that view shows (the lpCreateParams of frame and view).
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CDocument* GetDocument() const { return m_pDocument; }
  // The nearest frame among the parents, or null.
  CFrameWnd* GetParentFrame() const;

  virtual void OnDraw(CDC* pDC) = 0;
  // Sets the DC up for OnDraw (mapping, origin); pInfo is null on screen.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  // The first showing of a document: OnUpdate with no hint.
  virtual void OnInitialUpdate();
  // The document changed: the view repaints.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  // The view first, then its document.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

 protected:
  CView() = default;
  ~CView() override;
  // Views are made by their frames and go with their windows.
  void PostNcDestroy() override { delete this; }

  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

  CDocument* m_pDocument = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocument;
};

namespace afx {
// The window class of frames and views (double clicks, redrawn on resize,
// the window colour behind), registered on first use.
LPCWSTR FrameOrViewClass();
}  // namespace afx
