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
class CPreviewView;
struct CPrintInfo;
struct CPrintPreviewState;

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

  // Printing (view_print.cpp). A run: OnPreparePrinting (which calls
  // DoPreparePrinting for the printer and its DC), OnBeginPrinting, for each
  // page OnPrepareDC then OnPrint, OnEndPrinting. Preview runs the same on an
  // information context with m_bPreview set.
  //
  // The pages and printer for a run; FALSE cancels it. The default prepares
  // with DoPreparePrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  // Direct runs (m_bDirect) take the application's printer setup, without a
  // dialog; others show the print dialog and take its choice (the
  // application's setup follows it); preview measures the application's
  // printer. A DC already in pInfo->m_pPD->m_pd.hDC is used as it is. FALSE
  // when the dialog is cancelled or no printer or DC can be had.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  // One page into pInfo->m_rectDraw; the default draws OnDraw.
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // The preview closed: the view is shown again (the default activates it).
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

  // Runs a whole print job: IDOK once the printer has the job, IDCANCEL when
  // it was declined (the dialog cancelled, OnPreparePrinting FALSE without
  // m_dwPrepareError), IDABORT when no printer or DC could be had or the job
  // failed. bDirect: ID_FILE_PRINT_DIRECT.
  int DoFilePrint(BOOL bDirect);
  // Puts a preview view of pPreviewViewClass (null: CPreviewView) in this
  // view's place, showing pPrintView's pages; pState (null: one of its own)
  // keeps this view's place. FALSE when the preview cannot be made.
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                      CPrintPreviewState* pState);

  // Command handlers for the program's view to map: ON_COMMAND(ID_FILE_PRINT,
  // OnFilePrint), the same for ID_FILE_PRINT_DIRECT, and
  // ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview). A failed
  // job shows "打印失败。" in a box.
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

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
