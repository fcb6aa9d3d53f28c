/*
 * Links a document to its views and carries title, update and close requests across that link.
 * AddView and RemoveView keep both ends in step: the list entry and the view's m_pDocument. When
 * the last view leaves while m_bAutoDelete is set, OnChangedViewList closes the document, and
 * OnCloseDocument ends by deleting it. After either call the document may therefore be gone.
 */
#include "platform/afx/win/document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/afx/win/doc_template.h"
#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/view.h"
#include "platform/win/codepage.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument() {
  // Views outliving their document must not reach it.
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR lpszTitle) {
  m_strTitle = lpszTitle != nullptr ? lpszTitle : L"";
  for (CView* view : m_viewList) {
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName != nullptr ? lpszPathName : L"";
  // ReverseFind gives -1 without a slash, so Mid(0) keeps the whole name; for docs/a.txt it gives
  // 4 and the title is a.txt.
  const int slash = m_strPathName.ReverseFind(L'/');
  SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* pView) {
  if (pView == nullptr || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

// A position is the view's index plus one; null past the last.
POSITION CDocument::GetFirstViewPosition() const {
  return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// With two views the positions run 1, 2, null: position 1 yields view 0 and moves on to 2, which
// yields view 1 and ends the walk.
CView* CDocument::GetNextView(POSITION& rPosition) const {
  const auto index = reinterpret_cast<uintptr_t>(rPosition) - 1;
  if (rPosition == nullptr || index >= m_viewList.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
  return m_viewList[index];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A copy is walked because OnUpdate may add or remove views, which would invalidate iterators
  // into m_viewList.
  for (CView* view : std::vector<CView*>(m_viewList)) {
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName) {
  // The file is opened only to prove it readable; on failure the present contents stay untouched.
  std::FILE* file = lpszPathName != nullptr ? std::fopen(win::ToUtf8(lpszPathName).c_str(), "rb") : nullptr;
  if (file == nullptr) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::fclose(file);
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Destroying the frames destroys the views, which leave the list.
  const BOOL autoDelete = m_bAutoDelete;
  // Each RemoveView ends in OnChangedViewList, which would start a second close and delete the
  // document inside this loop if the flag stayed set.
  m_bAutoDelete = FALSE;
  while (!m_viewList.empty()) {
    CView* view = m_viewList.front();
    CFrameWnd* frame = view->GetParentFrame();
    if (frame != nullptr) {
      frame->DestroyWindow();
    } else {
      view->DestroyWindow();
    }
    // A view still at the front is unlinked by hand, or the loop would meet it again.
    if (!m_viewList.empty() && m_viewList.front() == view) RemoveView(view);
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

void CDocument::OnChangedViewList() {
  if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
