/*
 * Keeps the application's document templates and passes New, Open, save and close requests on to
 * them. A path goes to the template that reports the best match, unless a document already has it
 * open. The manager owns each template from AddDocTemplate until its destructor. The CWinApp calls
 * at the end forward here and have no effect until a first template has created the manager.
 */
#include "platform/afx/win/doc_manager.h"

#include <string>

#include "platform/afx/win/app.h"
#include "platform/afx/win/doc_template.h"
#include "platform/afx/win/document.h"
#include "platform/afx/win/frame_wnd.h"

CDocManager::~CDocManager() {
  for (CDocTemplate* docTemplate : m_templateList) delete docTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate == nullptr) return;
  // The strings are loaded before the template is listed, since the file filter and the extension
  // match read them.
  pTemplate->LoadTemplate();
  m_templateList.push_back(pTemplate);
}

int CDocManager::GetDocumentCount() const {
  int count = 0;
  for (CDocTemplate* docTemplate : m_templateList) {
    POSITION pos = docTemplate->GetFirstDocPosition();
    while (pos != nullptr) count += docTemplate->GetNextDoc(pos) != nullptr ? 1 : 0;
  }
  return count;
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR lpszFileName) {
  if (lpszFileName == nullptr || *lpszFileName == L'\0') return nullptr;
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocument* open = nullptr;
  for (CDocTemplate* docTemplate : m_templateList) {
    CDocument* match = nullptr;
    const CDocTemplate::Confidence confidence = docTemplate->MatchDocType(lpszFileName, match);
    // Only a strictly better answer replaces the earlier one, so on a tie the template added first
    // wins.
    if (confidence > bestMatch) {
      bestMatch = confidence;
      best = docTemplate;
      open = match;
    }
  }
  if (bestMatch == CDocTemplate::yesAlreadyOpen && open != nullptr) {
    POSITION pos = open->GetFirstViewPosition();
    // A document without a view or frame is still returned, just not brought to the front.
    if (CView* view = open->GetNextView(pos)) {
      if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame();
    }
    return open;
  }
  return best != nullptr ? best->OpenDocumentFile(lpszFileName) : nullptr;
}

void CDocManager::OnFileNew() {
  // A null path asks for a new document; only the first template is used, whatever others are
  // listed.
  if (!m_templateList.empty()) m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString fileName;
  if (!DoPromptFileName(fileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST)) return;
  OpenDocumentFile(fileName);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT lFlags) {
  // "Type (*.ext)\0*.ext\0" per template with an extension, then all files.
  std::wstring filter;
  for (CDocTemplate* docTemplate : m_templateList) {
    CString name;
    CString extension;
    // A template lacking either string gets no entry. The extension must carry its own dot, as
    // only the star is added: ".txt" gives "*.txt".
    if (docTemplate->GetDocString(name, CDocTemplate::filterName) &&
        docTemplate->GetDocString(extension, CDocTemplate::filterExt)) {
      filter += name.GetString();
      filter += L'\0';
      filter += L'*';
      filter += extension.GetString();
      filter += L'\0';
    }
  }
  filter += L"*.*";
  filter += L'\0';
  filter += L"*.*";
  filter += L'\0';
  // Nulls are appended as single characters because appending a literal stops at its first null.
  // This one follows the null closing the last pattern and so ends the list.
  filter += L'\0';
  wchar_t path[MAX_PATH] = {};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  CWnd* main = AfxGetMainWnd();
  ofn.hwndOwner = main != nullptr ? main->m_hWnd : nullptr;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  // The zeroed buffer makes the dialog start with no file name. A selection that does not fit in
  // MAX_PATH characters makes the call fail, which reads as a cancel.
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.Flags = lFlags;
  if (!::GetOpenFileNameW(&ofn)) return FALSE;
  fileName = path;
  return TRUE;
}

BOOL CDocManager::SaveAllModified() {
  for (CDocTemplate* docTemplate : m_templateList) {
    // The first refusal stops the walk; documents saved before it stay saved.
    if (!docTemplate->SaveAllModified()) return FALSE;
  }
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  for (CDocTemplate* docTemplate : m_templateList) docTemplate->CloseAllDocuments(bEndSession);
}

// The application's document calls, on its document manager (made with the first template).

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (m_pDocManager == nullptr) m_pDocManager = new CDocManager;
  m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName) {
  return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew() {
  if (m_pDocManager != nullptr) m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
  if (m_pDocManager != nullptr) m_pDocManager->OnFileOpen();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  if (m_pDocManager != nullptr) m_pDocManager->CloseAllDocuments(bEndSession);
}
