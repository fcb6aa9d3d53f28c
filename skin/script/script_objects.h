// Every script object class, for the runtime parts that make, close and fire them.
#pragma once

#include "skin/script/disp_application.h"
#include "skin/script/disp_element.h"
#include "skin/script/disp_object.h"
#include "skin/script/disp_pxy.h"
#include "skin/script/disp_window.h"
