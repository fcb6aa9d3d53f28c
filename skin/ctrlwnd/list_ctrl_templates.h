// The item templates and layouts of the header and list controls: a group element of the
// control's skin named by an item description or by the skin's default
// template (its object id resolved once and kept), and the window
// description the group shows. Both controls build items silently: a
// template that cannot be used gives null without a log line.
#pragma once

#include <memory>

#include "platform/ui/window.h"
#include "skin/elements/layout_elements.h"

class CQVSSet;
class CQVSCtrl;
class CQVSObject;
class CQVSDrawElementGroup;
class CQVString;

// The group named `name` (when not empty) or the default template
// `defaultName` (a leading '#' skipped; its id cached in *cachedId).
CQVSDrawElementGroup* QvsFindItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name,
                                          const CQVString& defaultName, DWORD* cachedId);

// The window description of a template: null without one; *failed when the
// group names a window that is missing or is no control info.
CQVSObject* QvsFindTemplateWindow(CQVSSet* set, CQVSDrawElementGroup* group, bool* failed);

// A temporary linear layout definition named "layout" (`direction` "horzlr"
// or "verttb", no space, at the top left) for a container of items; the
// instance made from it keeps its own copy.
std::unique_ptr<CQVSDrawElementLineLearLayout> QvsMakeLineLayout(CQVSSet* set, const wchar_t* direction);
