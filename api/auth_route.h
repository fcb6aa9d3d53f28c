// /auth: checks an employee's user name (or employee number) and password and
// answers the API's own access token for that employee.
#pragma once

#include "api/client_action.h"

class CClientAuthAction : public CClientAction {
  DECLARE_DYNCREATE(CClientAuthAction)

 public:
  BOOL Execute() override;
  BOOL RequiresToken() const override { return FALSE; }
};
