// The UI state machine: 2 states (UNLOCKED, LOCKED) by the 12 UI event ids,
// run on the GUI thread by the UI manager's event window.
#pragma once

#include "foundation/framework/matrix.h"

class CMyUIManager;
class CEventManager;

enum EFormState : int { FORM_STATE_UNLOCKED = 0, FORM_STATE_LOCKED = 1, FORM_STATE_COUNT = 2 };

class CMatrixForm : public CMatrix {
 public:
  CMatrixForm(CMyUIManager* pManager, CEventManager* pEventManager);
  ~CMatrixForm() override;
};
