#pragma once

#include "base/date.h"

#include <QDate>

namespace fin::ui {

// A calendar date between the windows (QDate) and the operations (base::Date);
// an invalid date and a null one stand for each other.
base::Date toBaseDate(const QDate& d);
QDate toQDate(const base::Date& d);

} // namespace fin::ui
