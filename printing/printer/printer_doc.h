// The printer program's document: the print object of one print file. Every
// object loaded stays alive until the program ends (a file opened later only
// changes which one is shown), as the print objects' drawing may still hold on
// to what they loaded.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/win/document.h"
#include "platform/win/types.h"
#include "printing/print_object.h"

class CPrinterLayout;

class CPelkPrinterDoc : public CDocument {
  DECLARE_DYNCREATE(CPelkPrinterDoc)

 public:
  CPelkPrinterDoc() = default;
  ~CPelkPrinterDoc() override;

  // Reads the print file through the print manager; on success the object is
  // the document's and its page size is logged. FALSE when it does not load
  // (the reason is on the log): the object shown before stays.
  BOOL LoadPrintFile(LPCTSTR lpszPath);
  // The object's printer and paper handed to a layout.
  void ApplyPage(CPrinterLayout& layout) const;

  // A window's open: the file loaded, each view given its page; a file that
  // does not load says "打印数据载入失败！" in a message box and fails.
  BOOL OnOpenDocument(LPCWSTR lpszPathName) override;

  // Takes an object as the document's (what a loaded file gives).
  void SetPrintObject(std::unique_ptr<CPrintObject> pObject);
  // Borrowed; null until a file is open.
  CPrintObject* GetPrintObject() const { return m_pObject; }

  static constexpr wchar_t kLoadFailed[] = L"打印数据载入失败！";

 private:
  CPrintObject* m_pObject = nullptr;
  std::vector<std::unique_ptr<CPrintObject>> m_loaded;
};
