// The skin toolkit's exceptions: heap objects thrown by pointer. A handler
// that catches one calls Delete, which frees it when it was made to be freed.
#pragma once

#include "platform/win/oleauto.h"
#include "platform/win/types.h"

class CQVException {
 public:
  explicit CQVException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  virtual ~CQVException() = default;
  CQVException(const CQVException&) = delete;
  CQVException& operator=(const CQVException&) = delete;
  // Frees the exception when its auto-delete flag is set.
  void Delete();

  BOOL m_bAutoDelete;
};

// A call failed with an HRESULT; a dispatch member raising it makes the
// status the result of the call.
class CQVOleException : public CQVException {
 public:
  explicit CQVOleException(SCODE sc) : m_sc(sc) {}
  SCODE m_sc;
};

// A size or index argument out of range.
class CQVInvalidArguementException : public CQVException {};

[[noreturn]] void QvThrowInvalidArgument();
[[noreturn]] void QvThrowOleException(SCODE sc);
