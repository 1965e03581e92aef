#pragma once

#include <QString>

class QWidget;

namespace fin::ui {

// Shows a refusal made when the user leaves a field and puts the cursor back
// in that field. Putting it back makes the control the user went to lose the
// focus: while that happens no other field is checked, or two refused fields
// would pull the cursor back and forth.
void refuseAt(const QString& message, QWidget* field);
// Whether a refusal is putting the cursor back right now.
bool isRefusing();

} // namespace fin::ui
