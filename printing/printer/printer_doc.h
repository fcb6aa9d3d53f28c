// The printer program's document: the print object of one print file, kept
// until the program ends.
#pragma once

#include <memory>

#include "platform/win/types.h"
#include "printing/print_object.h"

class CPelkPrinterView;

class CPelkPrinterDoc {
 public:
  CPelkPrinterDoc() = default;
  ~CPelkPrinterDoc();
  CPelkPrinterDoc(const CPelkPrinterDoc&) = delete;
  CPelkPrinterDoc& operator=(const CPelkPrinterDoc&) = delete;

  // Reads the print file through the print manager and hands the object's
  // printer and paper to the view. FALSE when it does not load: the reason is
  // on the log and "打印数据载入失败！" on the log and standard error.
  BOOL OnOpenDocument(LPCTSTR lpszPath, CPelkPrinterView& view);

  // Takes an object as the document's (what a loaded file gives).
  void SetPrintObject(std::unique_ptr<CPrintObject> pObject) { m_pObject = std::move(pObject); }
  // Borrowed; null until a file is open.
  CPrintObject* GetPrintObject() const { return m_pObject.get(); }

 private:
  std::unique_ptr<CPrintObject> m_pObject;
};
