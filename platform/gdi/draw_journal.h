// The draw journal: a record of every text run drawn, so tests check text by
// its words, place and colour instead of pixels. Off unless a test turns it on.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi {

struct TextRun {
  std::wstring text;   // as shown: prefixes taken out, before any ellipsis
  RECT rect;           // the run's box in the DC's device units
  COLORREF color;      // text colour
  const void* target;  // the tag the DC's surface was made with (null: memory DCs)
};

void EnableDrawJournal(bool on);
bool DrawJournalEnabled();
// Hands over the runs recorded so far and empties the journal.
std::vector<TextRun> TakeDrawJournal();
void RecordTextRun(TextRun run);

}  // namespace gdi
