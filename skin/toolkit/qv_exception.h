// The skin toolkit's exceptions, thrown by value and caught by reference.
#pragma once

#include "platform/win/oleauto.h"
#include "platform/win/types.h"

class CQVException {
 public:
  virtual ~CQVException() = default;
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
