// The value parsers of skin_values.h over UTF-8 text, as the loaders read
// attribute values from the document: the same rules as over wide text.
#pragma once

#include <memory>

#include "skin/model/skin_values.h"

int QvsLeadingInt(const char* text);
int QvsParseBool(const char* text);
bool QvsIsName(const char* text, const wchar_t* name);
int QvsParseEnum(UINT kind, const char* text);
bool QvsParseHitTest(const char* text, int* code);
DWORD QvsParseStateList(const char* text);
void QvsParseColorValue(CQVSColorValue* value, const char* text, bool keepColor = false);
void QvsParsePos(CQVSPosValue* value, const char* text, bool vertical);
void QvsParseSize(CQVSSizeValue* value, const char* text, bool vertical);
// UTF-8 text as the string's wide text.
void QvsAssignUtf8(CQVString* out, const char* text);

// While one lives on a thread, QvsAssignUtf8 gives equal short texts one
// shared buffer (the strings copy before they write): a skin repeats its ids,
// fonts, colours and commands many times, and each copy cost an allocation.
class QvsSharedTexts {
 public:
  QvsSharedTexts();
  ~QvsSharedTexts();
  QvsSharedTexts(const QvsSharedTexts&) = delete;
  QvsSharedTexts& operator=(const QvsSharedTexts&) = delete;

  struct Table;

 private:
  std::unique_ptr<Table> m_table;
  Table* m_outer;
};
