#pragma once

#include <QObject>

class QWidget;

namespace fin::ui {

// Enter moves the focus to the next control, as Tab would, in every window
// of the program; on a push button it presses the button; grids, memos and
// message boxes keep Enter.
class EnterNavigation : public QObject {
    Q_OBJECT

public:
    explicit EnterNavigation(QObject* parent = nullptr);
    static void install();
    // Whether Enter pressed on `focus` moves the focus.
    static bool movesFocus(const QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Marks a control on which Enter keeps its own meaning (a button is pressed
// by Enter anyway).
void markBitmapButton(QWidget* button);

} // namespace fin::ui
