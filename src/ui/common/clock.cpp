/*
 * Returns the session services' fixed moment when one is set, and otherwise the current local
 * time.
 */
#include "ui/common/clock.h"

#include "ui/common/session.h"

namespace fin::ui {

QDateTime Clock::now()
{
    const std::optional<QDateTime>& fixed = services().fixedNow;
    return fixed ? *fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(std::optional<QDateTime> moment)
{
    services().fixedNow = std::move(moment);
}

} // namespace fin::ui
