#pragma once

// Shared by the payable window tests.

#include "sql.h"
#include "ui_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace fin::test::payable_ui {

// The workstation's moment in these tests; the demo rows are dated by the server.
inline const QDateTime kNow(QDate(2031, 3, 14), QTime(10, 30));

inline QString focused()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(nenhum)");
}

// Puts the cursor in the box, replaces its text by typing.
inline void type(QLineEdit* e, const QString& text)
{
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

// Leaves the focused control with Tab, as the user does.
inline void leave()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// The controls Tab visits from the focused one, each named once.
inline QStringList tabWalk(int controls)
{
    QStringList out;
    for (int i = 0; i < controls * 4 && out.size() < controls; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        if (out.isEmpty() || out.last() != name)
            out << name;
    }
    return out;
}

using test::Params;
using test::WindowFixture;
using test::child;
using test::labelTexts;
using test::count;
using test::exec;
using test::query;

} // namespace fin::test::payable_ui
