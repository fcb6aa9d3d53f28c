// CDocManager: the application's document templates, File New and File
// Open (the open-file dialog with the templates' file types), and opening
// a file by path with the template that suits it.
#pragma once

#include <vector>

#include "platform/win/cstring.h"

class CDocTemplate;
class CDocument;

class CDocManager {
 public:
  CDocManager() = default;
  // Deletes the templates (and so closes their documents).
  ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  void AddDocTemplate(CDocTemplate* pTemplate);
  int GetDocumentCount() const;
  // An open document of the same path is only brought up; null on failure.
  CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
  void OnFileNew();
  void OnFileOpen();
  // The open-file dialog; FALSE when cancelled.
  BOOL DoPromptFileName(CString& fileName, UINT lFlags);
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);

 private:
  std::vector<CDocTemplate*> m_templateList;
};
