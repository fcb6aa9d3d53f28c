/*
 * Draws a print object into memory and records its texts, or passes it through markup text into a
 * second object, so tests can compare the results.
 */
#include "printing/tests/bill_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace print_test {

std::vector<std::wstring> BillDrawing::Texts() const {
  std::vector<std::wstring> texts;
  for (const TextRun& run : runs) texts.push_back(run.text);
  return texts;
}

BillDrawing DrawBill(CPrintObject& object, int width, int height, int pages) {
  // The max gives height 0 or less one pixel row per page; OnDraw still gets the height as passed.
  ImagePage page(width, std::max(height, 1) * pages);
  TextRunRecorder recorder;
  BillDrawing drawing;
  object.OnDraw(nullptr, page.dc(), CRect(0, 0, width, height), drawing.size);
  drawing.runs = recorder.Take();
  return drawing;
}

void SaveAndLoad(CPrintObject& from, CPrintObject& into) {
  CMarkup xml;
  ASSERT_EQ(0u, from.Save(xml));
  CMarkup back;
  ASSERT_TRUE(back.SetDoc(xml.GetDoc()));
  ASSERT_EQ(0u, into.Load(back));
}

}  // namespace print_test
