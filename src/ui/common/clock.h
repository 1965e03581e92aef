#pragma once

#include <QDateTime>

#include <optional>

namespace fin::ui {

// "Now" and "today" of the workstation, as the current session's services
// give them (Session::current()); tests fix them.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(std::optional<QDateTime> moment);
};

} // namespace fin::ui
