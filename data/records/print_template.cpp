/*
 * Gives each new template one shared creation and update time.
 */
#include "data/records/print_template.h"

#include "data/records/record_time.h"

CPrintTemplate::CPrintTemplate() { created_at = updated_at = PelkRecordNow(); }
