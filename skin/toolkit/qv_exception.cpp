/*
 * Throws the toolkit's exceptions from plain functions, so callers need no throw expression.
 */
#include "skin/toolkit/qv_exception.h"

void QvThrowInvalidArgument() { throw CQVInvalidArguementException(); }

void QvThrowOleException(SCODE sc) { throw CQVOleException(sc); }
