// The values a route stores from a request, each with the columns it goes
// to. A value longer than one of its columns or out of a column's range is
// refused (10006) before the route runs: SQLite would store it whole and a
// strict MySQL refuse or cut it, and an unsigned field would turn -5 into
// 4294967291.
#pragma once

#include <initializer_list>
#include <vector>

#include "data/column_limits.h"
#include "platform/win/types.h"

class CClientAction;

struct API_STORED_INPUT {
  // The parameter's name; in a JSON body a member path: "receiverDetail.mobile",
  // "products[].count" (each element of the array).
  const char* path;
  // "table.column" of each column the value is written to; null ends the list.
  LPCWSTR columns[4];
};

struct API_STORED_INPUTS {
  bool jsonBody = false;
  std::vector<API_STORED_INPUT> inputs;
};

// The inputs of a form route.
API_STORED_INPUTS ApiFormInputs(std::initializer_list<API_STORED_INPUT> inputs);
// The inputs of a JSON route, from one or more lists.
API_STORED_INPUTS ApiJsonInputs(std::initializer_list<std::vector<API_STORED_INPUT>> lists);

// The strictest bound of the input's columns; FALSE when the schema bounds
// none of them as named (a misspelt "table.column").
BOOL ApiStoredInputLimit(const API_STORED_INPUT& input, PELK_COLUMN_LIMIT& limit);

// TRUE when every stored value fits its columns (a value of the wrong kind is
// left to the route); else 10006 "无效的参数:<member>" has been sent. A body that
// is no JSON is left to the route too.
BOOL ApiCheckStoredInputs(CClientAction& route);
