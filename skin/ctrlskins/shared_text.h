// One shared text per literal: the kinds' type and tag names and the default
// names their data starts with are the same for every object, and a copy of
// the literal cost each control made by the loader an allocation. The strings
// copy before they write, so a member that starts from the shared text and is
// changed later gets its own buffer then.
#pragma once

#include <cstddef>

#include "skin/toolkit/qv_string.h"

template <size_t N>
struct QvsLiteral {
  consteval QvsLiteral(const wchar_t (&literal)[N]) {  // NOLINT: written as a literal
    for (size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  wchar_t text[N];
};

// Never freed: objects destroyed late at exit may still copy it.
template <QvsLiteral Literal>
const CQVString& QvsSharedText() {
  static const CQVString* const shared = new CQVString(Literal.text);
  return *shared;
}
