#include "ctlCCAM_K4.h"

void ctlCCAM_K4::Start()
{
    throw AutomationError(AutomationError::MethodeNonDisponible, QStringLiteral("Start n'est pas encore disponible"));
}
