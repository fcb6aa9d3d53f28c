// CDocument: a program's data, shown by one or more views; it knows its
// file's path and title, tells its views when it changes and closes their
// frames when it closes.
#pragma once

#include <vector>

#include "platform/afx/collections.h"
#include "platform/afx/win/cmd_target.h"
#include "platform/win/cstring.h"

class CView;
class CDocTemplate;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  const CString& GetTitle() const { return m_strTitle; }
  // Also the caption of every frame showing the document.
  virtual void SetTitle(LPCWSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // The title becomes the path's file name.
  virtual void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // Views, in the order they were added.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  // OnUpdate on every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

  // A fresh document: contents deleted, not modified.
  virtual BOOL OnNewDocument();
  // The file must be readable; programs read it in their override.
  virtual BOOL OnOpenDocument(LPCWSTR lpszPathName);
  // Destroys the frames of its views; deletes the document when m_bAutoDelete.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // TRUE when the document may close (nothing here is ever saved).
  virtual BOOL SaveModified() { return TRUE; }
  virtual void OnChangedViewList();

  // Commands reach the document after its view.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

 protected:
  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_viewList;
  BOOL m_bModified = FALSE;

  friend class CDocTemplate;
};
