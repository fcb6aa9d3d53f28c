// The database layer's public interface in one include: the manager and its
// listener, query objects, record masks, column tables, SQL builders and
// the date-time, escaping and address helpers.
#pragma once

#include "database/connection_manager.h"
#include "database/date_time.h"
#include "database/db_codes.h"
#include "database/db_module.h"
#include "database/escape.h"
#include "database/field_define.h"
#include "database/query_filter.h"
#include "database/qv_stream.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
