// Notification-area icon exports: the host starts and stops the icon of a
// tray control and drives what it shows through tasks (tagQVSTRAYTASK).
// Every export answers QVS_E_NULLARG (11) for a null control and
// QVS_E_NOTFOUND (18) for a handle that names no live tray control;
// qvsTrayNewTask answers these in place of an id.
#pragma once

#include "skin/api/qvs_types.h"
#include "skin/windowed/tray/tray_wnd_task.h"

// Makes the main task (id 1) and shows its icon: QVS_OK.
int qvsTrayStart(void* control);
// Removes the icon and every task: QVS_OK.
int qvsTrayStop(void* control);
// A new task; its id (from 2 up).
DWORD qvsTrayNewTask(void* control, int type, DWORD param, LONG signedParam);
// Copies the task's fields: QVS_OK; 11 for a null out-pointer, 18 for an id that names no task.
int qvsTrayGetTask(void* control, DWORD id, tagQVSTRAYTASK* task);
// Queues the task: QVS_OK; 11 for id 0, 18 for an id that names no task.
int qvsTrayStartTask(void* control, DWORD id);
// Takes the task from the queue, ending it when current; codes as qvsTrayStartTask.
int qvsTrayStopTask(void* control, DWORD id);
// As qvsTrayStopTask, then deletes the task (the main task stays).
int qvsTrayDeleteTask(void* control, DWORD id);
// The next step of the task at once when it is the current one: QVS_OK; 11 for id 0.
int qvsTrayUpdateTask(void* control, DWORD id);
// The same for the main task.
int qvsTrayUpdateMainTask(void* control);
