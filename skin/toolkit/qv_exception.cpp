#include "skin/toolkit/qv_exception.h"

void CQVException::Delete() {
  if (m_bAutoDelete) delete this;
}

void QvThrowInvalidArgument() { throw new CQVInvalidArguementException(); }

void QvThrowOleException(SCODE sc) { throw new CQVOleException(sc); }
