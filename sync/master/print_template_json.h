// The cloud's print template object, shared by the cashier and printer
// tasks: reading it into a CPrintTemplate, writing one for the set call, and
// storing it by GUID (and business, when the template belongs to one).
#pragma once

#include <json/value.h>

#include "data/records/print_template.h"

// Reads the object into the record, setting the bit of each column read;
// texts only when not empty with nonEmptyText set. A non-zero "bid" makes
// ptBusinessId bid, 0 or none makes it 0 (its bit always set).
void PelkReadPrintTemplate(const Json::Value& object, CPrintTemplate& record, UINT bid, BOOL nonEmptyText);
// The template's members the set call sends.
void PelkWritePrintTemplate(Json::Value& object, const CPrintTemplate& record);
// Finds the template by GUID (and business when not 0): adds it with every
// column but id when missing (the record takes its new id), else writes the
// columns of updateMask by id; a failed look-up leaves the id 0. The result
// of the last data call; taskId labels the log lines.
DWORD PelkStorePrintTemplate(CPrintTemplate& record, ULONGLONG updateMask, UINT taskId);
