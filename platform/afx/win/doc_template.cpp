/*
 * Ties a resource id to a document, frame and view class and creates those objects on demand.
 * CDocTemplate matches paths and walks documents through GetFirstDocPosition and GetNextDoc, which
 * CSingleDocTemplate answers for its one document, m_pOnlyDoc. Opening reuses that document and
 * its frame or makes new ones, then loads the content, and shows the frame last. GetDocString
 * finds text only after LoadTemplate has run.
 */
#include "platform/afx/win/doc_template.h"

#include <cstdint>

#include "platform/afx/win/app.h"
#include "platform/afx/win/document.h"
#include "platform/afx/win/frame_wnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace afx {

CString LoadResourceString(UINT nID) {
  for (HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself. That text
    // need not end in a null, so the returned length must be used.
    const int length = ::LoadStringW(module, nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (length > 0 && text != nullptr) return CString(text, length);
  }
  return CString();
}

}  // namespace afx

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty()) m_strDocStrings = afx::LoadResourceString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  // Skips one newline per index. In "A\nB\nC" index 2 moves start to 2, then 4, and the rest, "C",
  // is the answer. An empty part gives FALSE, just like a missing one.
  for (int line = 0; line < index; ++line) {
    start = m_strDocStrings.Find(L'\n', start);
    if (start < 0) return FALSE;
    ++start;
  }
  const int end = m_strDocStrings.Find(L'\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  // A document that has since joined another template keeps that link.
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* object = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = dynamic_cast<CDocument*>(object);
  if (doc == nullptr) {
    // The class made something that is not a document; nobody else holds it yet, so it is freed
    // here.
    delete object;
    return nullptr;
  }
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  // Lives only for this call, so whatever LoadFrame creates must not keep a pointer to it.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* object = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (frame == nullptr) {
    delete object;
    return nullptr;
  }
  // A frame whose window was made and failed has deleted itself (PostNcDestroy).
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

namespace {

bool EndsWithNoCase(const CString& text, const CString& end) {
  // An empty ending is refused, since it would match any path. With ".txt", "notes.TXT" matches.
  return !end.IsEmpty() && text.GetLength() >= end.GetLength() &&
         text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

}  // namespace

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCWSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  const CString path = lpszPathName != nullptr ? lpszPathName : L"";
  POSITION pos = GetFirstDocPosition();
  while (pos != nullptr) {
    CDocument* doc = GetNextDoc(pos);
    // Documents without a path are passed over; otherwise an empty path would match one never
    // saved.
    if (doc != nullptr && !doc->GetPathName().IsEmpty() && doc->GetPathName() == path) {
      rpDocMatch = doc;
      return yesAlreadyOpen;
    }
  }
  CString extension;
  if (GetDocString(extension, filterExt) && EndsWithNoCase(path, extension)) return yesAttemptNative;
  // No path is refused outright, so even an unknown file type gets an attempt.
  return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos != nullptr) {
    CDocument* doc = GetNextDoc(pos);
    if (doc != nullptr && doc->IsModified() && !doc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION pos = GetFirstDocPosition();
  while (pos != nullptr) {
    // The position moves on before the document is closed, because closing may delete the
    // document.
    CDocument* doc = GetNextDoc(pos);
    if (doc != nullptr) doc->OnCloseDocument();
  }
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  // This has to happen here rather than in the base destructor, where m_pOnlyDoc and the
  // RemoveDocument override no longer exist.
  if (m_pOnlyDoc != nullptr) m_pOnlyDoc->OnCloseDocument();
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  // The 1 is a mere non-null marker and is not dereferenced. GetNextDoc sets it to null, so a walk
  // runs at most once.
  return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* doc = rPos != nullptr ? m_pOnlyDoc : nullptr;
  rPos = nullptr;
  return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  if (!GetDocString(title, docName)) title = L"Untitled";
  pDocument->SetTitle(title);
}

namespace {

CFrameWnd* FrameOf(CDocument* doc) {
  POSITION pos = doc->GetFirstViewPosition();
  CView* view = doc->GetNextView(pos);
  // Null tells OpenDocumentFile to make a new frame for the document.
  return view != nullptr ? view->GetParentFrame() : nullptr;
}

}  // namespace

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = m_pOnlyDoc;
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (doc != nullptr) {
    // A refusal leaves the current document and its frame as they were.
    if (!doc->SaveModified()) return nullptr;
    frame = FrameOf(doc);
  } else {
    doc = CreateNewDocument();
    if (doc == nullptr) return nullptr;
    created = true;
  }
  bool frameCreated = false;
  if (frame == nullptr) {
    // The frame's view must not delete the document if making the frame fails half way.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    frame = CreateNewFrame(doc, nullptr);
    // Put back before the result is tested, so a reused document has its own setting again on
    // failure too.
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
      // Only a document made by this call is deleted; one that was already open survives.
      if (created) delete doc;
      return nullptr;
    }
    frameCreated = true;
  }
  const BOOL wasModified = doc->IsModified();
  // Cleared so that, after a failed open, a set flag shows that loading had already changed the
  // document. The old value is kept to be restored if it had not.
  doc->SetModifiedFlag(FALSE);
  BOOL opened;
  if (lpszPathName == nullptr) {
    SetDefaultTitle(doc);
    if (!bMakeVisible) doc->m_bEmbedded = TRUE;
    opened = doc->OnNewDocument();
  } else {
    opened = doc->OnOpenDocument(lpszPathName);
  }
  if (!opened) {
    if (frameCreated) {
      frame->DestroyWindow();  // its view goes, and the new document with it
    } else if (!doc->IsModified()) {
      doc->SetModifiedFlag(wasModified);  // the document shown before is untouched
    } else {
      SetDefaultTitle(doc);  // half read: it starts afresh
      doc->OnNewDocument();
    }
    return nullptr;
  }
  // The path is recorded only after a successful open, so a failed one leaves the earlier path in
  // place.
  if (lpszPathName != nullptr) doc->SetPathName(lpszPathName);
  CWinThread* thread = AfxGetThread();
  // The first frame becomes the main window; an existing main window is not replaced.
  if (frameCreated && thread != nullptr && thread->m_pMainWnd == nullptr) thread->m_pMainWnd = frame;
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
