// The reader of the pane kinds: pane control and grid button panel (windows
// only, pane_reader.cpp), grid, panel, splitter, progress and tray
// (<kind>_reader.cpp). The item readers read the following children of that
// name of the main element.
#pragma once

#include "platform/xml/markup.h"
#include "skin/loader/kind_reader.h"

// Declares the reader that fills the model objects of seven kinds from a CMarkup reader, each
// object being passed in by the caller. In the panel and progress kinds a window enters through
// the info loader, which finds the info child and passes it to the data method, while an element
// enters through its element loader, which runs the same data method on its own node.
class CQVSObject;
class CQVList2;
class CQVSPaneCtrlInfo;
class CQVSGridBtnPanel;
class CQVSGridInfo;
class CQVSGridInfoData;
class CQVSDrawElementGrid;
class CQVSPanelInfo;
class CQVSPanelInfoData;
class CQVSDrawElementPanel;
class CQVSSplitterInfo;
class CQVSSplitterInfoData;
class CQVSDrawElementSplitter;
class CQVSProgress;
class CQVSProgressInfoData;
class CQVSDrawElementProgress;
class CQVSTrayInfo;
class CQVSTrayInfoData;
class CQVSDrawElementTray;

class CQVSPaneKindReader : public CQVSKindReader {
 public:
  using CQVSKindReader::CQVSKindReader;

  // A window without "panectrl" still gets its panes and QVS_OK.
  int _LoadPaneCtrlInfo(CMarkup* reader, CQVSPaneCtrlInfo* info);
  int _ReadPaneItems(CMarkup* reader, CQVSPaneCtrlInfo* info);
  // Gives QVS_E_NOTFOUND for a null argument or a missing info child.
  int _LoadGridBtnPanelInfo(CMarkup* reader, CQVSGridBtnPanel* info);

  int _LoadGridInfo(CMarkup* reader, CQVSGridInfo* info);
  int _ReadGridInfoData(CMarkup* reader, CQVSGridInfoData* data);
  int _ReadGridItems(CMarkup* reader, CQVList2* items);
  int LoadGridElement(CMarkup* reader, CQVSDrawElementGrid* element, CQVSObject* owner);

  int _LoadPanelInfo(CMarkup* reader, CQVSPanelInfo* info);
  // Reads the reader's current node, so the caller must position it first.
  int _ReadPanelInfoData(CMarkup* reader, CQVSPanelInfoData* data);
  int LoadPanelElement(CMarkup* reader, CQVSDrawElementPanel* element, CQVSObject* owner);

  int _LoadSplitterInfo(CMarkup* reader, CQVSSplitterInfo* info);
  int _ReadSplitterInfoData(CMarkup* reader, CQVSSplitterInfoData* data);
  int LoadSplitterElement(CMarkup* reader, CQVSDrawElementSplitter* element, CQVSObject* owner);

  int _LoadProgressInfo(CMarkup* reader, CQVSProgress* info);
  int _ReadProgressInfoData(CMarkup* reader, CQVSProgressInfoData* data);
  // Null arguments give QVS_E_CREATEFAILED.
  int LoadProgressElement(CMarkup* reader, CQVSDrawElementProgress* element, CQVSObject* owner);

  int _LoadTrayInfo(CMarkup* reader, CQVSTrayInfo* info);
  int _ReadTrayInfoData(CMarkup* reader, CQVSTrayInfoData* data);
  int LoadTrayElement(CMarkup* reader, CQVSDrawElementTray* element, CQVSObject* owner);
};
