/*
 * Adds window-wide shortcuts that move a QTabWidget to the next or previous page, skipping pages
 * that are disabled or hidden.
 */
#include "ui/common/page_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace fin::ui {

namespace {

void step(QTabWidget* pages, int delta)
{
    const int n = pages->count();
    int page = pages->currentIndex();
    // At most n tries: with every page unusable the current page stays, and with no pages the loop
    // never runs, so the modulo never sees zero.
    for (int tried = 0; tried < n; ++tried) {
        // Adding n keeps the index non-negative going back: from page 0 of 4, (0 - 1 + 4) % 4 = 3.
        page = (page + delta + n) % n;
        if (pages->isTabEnabled(page) && pages->isTabVisible(page)) {
            pages->setCurrentIndex(page);
            return;
        }
    }
}

} // namespace

void addPageKeys(QWidget* window, QTabWidget* pages)
{
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [key, delta] : keys) {
        auto* shortcut = new QShortcut(key, window);
        // The shortcut belongs to window; the slot's context is pages, so the connection ends when
        // the tab widget is destroyed.
        QObject::connect(shortcut, &QShortcut::activated, pages, [pages, delta = delta] { step(pages, delta); });
    }
}

} // namespace fin::ui
