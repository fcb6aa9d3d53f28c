// The engine's own control windows: each kind's constructor entered in the
// control tables under its window class, once when the engine starts.
#pragma once

void QvsRegisterCtrlKinds();
