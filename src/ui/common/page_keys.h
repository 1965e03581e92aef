#pragma once

class QTabWidget;
class QWidget;

namespace fin::ui {

// The page keys of a window with pages: Ctrl+Tab and Ctrl+PgDn show the next
// enabled page, Ctrl+Shift+Tab and Ctrl+PgUp the previous one, wherever the
// cursor is in `window`.
void addPageKeys(QWidget* window, QTabWidget* pages);

} // namespace fin::ui
