#pragma once

// A window under test on a fresh database, with what the window tests ask of it.

#include "recording_sink.h"
#include "ui/common/grid.h"
#include "ui_session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace fin::test {

template <class T>
T* child(QWidget* parent, const QString& name)
{
    T* c = parent->findChild<T*>(name);
    if (!c)
        qFatal("no control named %s", qPrintable(name));
    return c;
}

// The texts of the labels of `w` that are not hidden, in creation order.
inline QStringList labelTexts(QWidget* w)
{
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->isHidden())
            out << l->text();
    return out;
}

// Window `W` opened on the session's database; the messages go to `sink`.
template <class W>
struct WindowFixture {
    UiSession s;
    RecordingSink sink;
    W w{s.session};

    QLineEdit* edit(const char* name) { return child<QLineEdit>(&w, QString::fromUtf8(name)); }
    QComboBox* combo(const char* name) { return child<QComboBox>(&w, QString::fromUtf8(name)); }
    QPushButton* button(const char* name) { return child<QPushButton>(&w, QString::fromUtf8(name)); }
    QRadioButton* radio(const char* name) { return child<QRadioButton>(&w, QString::fromUtf8(name)); }
    void press(const char* name) { button(name)->click(); }
    bool show()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
    data::Database& db() { return s.session.db(); }
};

// A title query window ("pgcPaginas" over "grdConsulta") and its three actions.
template <class W>
struct QueryWindowFixture : WindowFixture<W> {
    QTabWidget* pages() { return child<QTabWidget>(&this->w, QStringLiteral("pgcPaginas")); }
    ui::ReadOnlyGrid* grid() { return child<ui::ReadOnlyGrid>(&this->w, QStringLiteral("grdConsulta")); }
    // The read-only title box of one page.
    QString titleBox(int page, const char* name)
    {
        return child<QLineEdit>(pages()->widget(page), QString::fromUtf8(name))->text();
    }
    // The action buttons enabled, of "btnAlterarVencimento", "btnBaixar", "btnAlterarValor".
    QStringList enabledActions()
    {
        QStringList out;
        for (const char* name : {"btnAlterarVencimento", "btnBaixar", "btnAlterarValor"})
            if (this->button(name)->isEnabled())
                out << QString::fromUtf8(name);
        return out;
    }
};

// What the menu command `handler` of `main` opens: "objectName|windowTitle" of
// the window it shows modally (left at once as cancelled); empty when none.
template <class MainWindow>
QString windowOpenedBy(UiSession& s, MainWindow& main, const QString& handler)
{
    QString name;
    s.modal.next = [&](QDialog& d) {
        name = d.objectName() + u'|' + d.windowTitle();
        return int(QDialog::Rejected);
    };
    main.runCommand(handler);
    s.modal.next = {};
    return name;
}

} // namespace fin::test
