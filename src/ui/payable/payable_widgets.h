#pragma once

// The boxes the payable windows first had of their own now serve every window
// from ui/common; these names stay for the windows that use them.

#include "ui/common/dates.h"
#include "ui/common/forms.h"

namespace fin::ui::payable {

using ui::clearPromptOnClick;
using ui::makeAmount;
using ui::makeMaskedDate;
using ui::makeUpperEdit;
using ui::onLeave;
using ui::toBaseDate;
using ui::toQDate;

} // namespace fin::ui::payable
