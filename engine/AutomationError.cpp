/*
 * The destructor is the only non-inline virtual, which anchors the vtable here.
 */
#include "AutomationError.h"

AutomationError::~AutomationError() = default;
