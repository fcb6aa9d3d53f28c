// The registry of print types: the type name a print file carries ("OrderBill",
// "KitchenBill", ...) to the run-time class that reads it back. The print
// manager fills it; the printer program makes each file's object through it.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"
#include "platform/xml/markup.h"

class CPrintObject;

class CPrintObjectFactory {
 public:
  // Registers the class under the type name, replacing an earlier class of the
  // name. FALSE for an empty name or a class that is not a dynamically
  // creatable print object.
  static BOOL Register(LPCTSTR lpszTypeName, CRuntimeClass* pClass);
  // Null when no class has the name (names compare exactly).
  static CRuntimeClass* Find(LPCTSTR lpszTypeName);
  // A new object of the registered class, owned by the caller; null for an
  // unknown type or when it cannot be made.
  static CPrintObject* Create(LPCTSTR lpszTypeName);

  // A new object of the class that the "print" element at the markup's
  // position names, read from it; null on failure with the code in *pResult:
  // RESULT_INVALID_FORMAT without "print", RESULT_NOT_EXIST for an
  // unregistered type, RESULT_OUT_OF_MEMORY, or what the object's Load answers.
  static CPrintObject* Load(CMarkup& xml, DWORD* pResult = nullptr);
  // The same from text or a print file (RESULT_FILE_ERROR for a file that is
  // missing or empty); the object from a file knows its path.
  static CPrintObject* LoadXml(LPCWSTR lpszXml, DWORD* pResult = nullptr);
  static CPrintObject* LoadXml(const char* lpszUtf8, DWORD* pResult = nullptr);
  static CPrintObject* LoadFile(LPCTSTR lpszPath, DWORD* pResult = nullptr);
};
