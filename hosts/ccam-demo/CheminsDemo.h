#pragma once

#include <QString>

// Where the demo finds the sample configuration: beside the build tree's
// bin/ (../sample/SESAM.ini), then where the install rules put it. The first
// existing file wins; the build-tree path when none exists.
QString IniExemple();
