#include "ctlCCAM_K4.h"

ctlCCAM_K4::ctlCCAM_K4(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlCCAM_K4"));
}
