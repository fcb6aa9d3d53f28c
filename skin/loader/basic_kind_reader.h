// The reader of the button, edit and calendar kinds and of the window-class
// kinds (animation, dialog, scroll bar, static, slider). The load readers take
// the "window" node as main element and search its children forward; the data
// readers read the reader's current child element; the element readers read
// an element-tree node after the control element's own attributes.
#pragma once

#include "platform/xml/markup.h"
#include "skin/loader/kind_reader.h"

class CQVSObject;
class CQVSButtonInfo;
class CQVSButtonInfoData;
class CQVSDrawElementButton;
class CQVSEdit;
class CQVSEditInfoData;
class CQVSDrawElementEditCtrl;
class CQVSCalendarInfo;
class CQVSCalendarInfoData;
class CQVSDrawElementCalendar;
class CQVSAnimation;
class CQVSDialog;
class CQVSScrollBar;
class CQVSStatic;
class CQVSSlider;
class QvsChildAttrs;

class CQVSBasicKindReader : public CQVSKindReader {
 public:
  using CQVSKindReader::CQVSKindReader;

  // Buttons (button_reader.cpp).
  int _LoadButtonInfo(CMarkup* reader, CQVSButtonInfo* info);
  int _ReadButtonInfoData(CMarkup* reader, CQVSButtonInfoData* data);
  void ReadButtonInfoData(const QvsChildAttrs& attrs, CQVSButtonInfoData* data);
  // LoadCtrlElement, then the button data of the element's node.
  int LoadButtonElement(CMarkup* reader, CQVSDrawElementButton* element, CQVSObject* owner);

  // Edits and calendars (edit_reader.cpp, calendar_reader.cpp).
  int _LoadEditInfo(CMarkup* reader, CQVSEdit* info);
  int _ReadEditInfoData(CMarkup* reader, CQVSEditInfoData* data);
  int LoadEditElement(CMarkup* reader, CQVSDrawElementEditCtrl* element, CQVSObject* owner);
  int _LoadCalendarInfo(CMarkup* reader, CQVSCalendarInfo* info);
  int _ReadCalendarInfoData(CMarkup* reader, CQVSCalendarInfoData* data);
  int LoadCalendarElement(CMarkup* reader, CQVSDrawElementCalendar* element, CQVSObject* owner);

  // The window-class kinds (window_class_readers.cpp): the _Read readers take
  // the info child found by the caller as current child, the _Load readers
  // search for it (18 when none).
  int _ReadAnimateInfoData(CMarkup* reader, CQVSAnimation* info);
  int _ReadDialogInfoData(CMarkup* reader, CQVSDialog* info);
  int _LoadScrollBarInfo(CMarkup* reader, CQVSScrollBar* info);
  int _ReadStaticInfoData(CMarkup* reader, CQVSStatic* info);
  int _LoadSliderInfo(CMarkup* reader, CQVSSlider* info);
};
