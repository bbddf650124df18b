/*
 * Asks the system at each call, so the answer changes at midnight.
 */
#include "ServiceDateQt.h"

QDate ServiceDateQt::aujourdhui() const { return QDate::currentDate(); }
