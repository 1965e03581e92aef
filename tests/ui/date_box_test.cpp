// The date box of every window, typed as a clerk types it.

#include "common/errors.h"
#include "finance/common/input.h"
#include "recording_sink.h"
#include "screenshot.h"
#include "ui/common/date_box.h"
#include "ui/common/forms.h"
#include "ui/common/guard.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace fin;
using namespace fin::ui;

namespace {

// Every Form opens on this date, so the text the box starts with is "14/03/2031". The clickAt
// positions 4 and 9 rely on that text, and aClickOnCancelarOrADateSetLeavesNoRefusal sets this
// same date again.
const QDate kStart(2031, 3, 14);

// A window with the box between two other controls.
struct Form {
    // The dialog must be declared first. Members are built in declaration order, so it exists
    // before the controls that take it as their parent, and it owns and deletes all of them.
    QDialog w;
    // The controls are created in the order before, box, after, and that order becomes the Tab
    // order. Tab from edtAntes therefore lands in the box, and Tab from the box lands in
    // edtDepois.
    QLineEdit* before = new QLineEdit(&w);
    DateBox* box = makeDateEdit(&w, QStringLiteral("dtpData"));
    QLineEdit* after = new QLineEdit(&w);
    QPushButton* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &w);
    QPushButton* salvar = new QPushButton(QStringLiteral("&Salvar"), &w);
    // The tests read what was shown during the Form's life through its shown list and texts().
    test::RecordingSink sink;

    Form()
    {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after),
                           static_cast<QWidget*>(cancelar), static_cast<QWidget*>(salvar)})
            l->addWidget(c);
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        salvar->setObjectName(QStringLiteral("btnSalvar"));
        before->setObjectName(QStringLiteral("edtAntes"));
        after->setObjectName(QStringLiteral("edtDepois"));
        box->setDate(kStart);
        w.show();
        // Keys sent to an inactive window may be lost, so the test stops here rather than fail
        // later for an unrelated reason.
        if (!QTest::qWaitForWindowActive(&w))
            qFatal("window not active");
    }
    // Into the box with Tab, as from the field before it.
    void tabIn()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
    }
    // This is the box's inner line edit. Tests read the displayed text from it, apart from the
    // parsed date().
    QLineEdit* text() const { return box->findChild<QLineEdit*>(); }
    // Clicks the box's text at character position `pos`.
    void clickAt(int pos)
    {
        QLineEdit* e = text();
        // Scans the line edit pixel by pixel along its vertical middle until the cursor position
        // under x equals pos, then clicks there. This keeps the click independent of font and
        // style. For "14/03/2031", position 4 lies between the 0 and the 3 of the month.
        for (int x = 0; x < e->width(); ++x)
            if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == pos) {
                QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(x, e->height() / 2));
                return;
            }
        // A position that no pixel reaches, for example one past the end of the text, aborts the
        // test.
        qFatal("no position %d", pos);
    }
    // Gives the focused widget's object name, or an empty string when nothing has focus, so
    // comparisons never dereference null.
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

} // namespace

class DateBoxTest : public QObject {
    Q_OBJECT

private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        // Each row gives the keys typed, the expected date and the expected text. Single digits
        // are padded, so "3/3/2027" is shown as "03/03/2027". A two-digit year falls in the 2000s,
        // so "01/02/29" gives 2029. In "1552030" the lone 5 becomes month 05.
        QTest::newRow("com barras") << "20/03/2027" << QDate(2027, 3, 20) << "20/03/2027";
        QTest::newRow("só dígitos") << "20032027" << QDate(2027, 3, 20) << "20/03/2027";
        QTest::newRow("um dígito e barra") << "3/3/2027" << QDate(2027, 3, 3) << "03/03/2027";
        QTest::newRow("dia de 4 em diante") << "5/11/2030" << QDate(2030, 11, 5) << "05/11/2030";
        QTest::newRow("mês de 2 em diante") << "1552030" << QDate(2030, 5, 15) << "15/05/2030";
        QTest::newRow("ano com dois dígitos") << "01/02/29" << QDate(2029, 2, 1) << "01/02/2029";
        QTest::newRow("29/02 de ano bissexto") << "29/02/2028" << QDate(2028, 2, 29) << "29/02/2028";
    }
    void typedDates()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        Form f;
        f.tabIn();
        QCOMPARE(f.focused(), QStringLiteral("dtpData"));
        QTest::keyClicks(f.box, keys);
        QCOMPARE(f.box->date(), date);   // read while the cursor is still in the box
        // Leaving with Tab must keep the same date, move on to edtDepois and show no message.
        QTest::keyClick(f.box, Qt::Key_Tab);
        QCOMPARE(f.focused(), QStringLiteral("edtDepois"));
        QCOMPARE(f.box->date(), date);
        QCOMPARE(f.text()->text(), shown);
        QVERIFY(f.sink.shown.empty());
    }

    void impossibleDatesAreRefusedWhereTheyWereTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // In every row the shown text is the keys with slashes inserted. The impossible text stays
        // as typed; it is never clamped or rolled to a nearby valid date.
        QTest::newRow("31/02") << "31/02/2026" << "31/02/2026";
        QTest::newRow("31 antes do mês") << "31022026" << "31/02/2026";
        QTest::newRow("29/02 de ano comum") << "29/02/2027" << "29/02/2027";
        QTest::newRow("mês 13") << "10/13/2026" << "10/13/2026";
        QTest::newRow("dia zero") << "00/05/2026" << "00/05/2026";
        QTest::newRow("ano incompleto") << "10/05/202" << "10/05/202";
    }
    void impossibleDatesAreRefusedWhereTheyWereTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Form f;
        f.tabIn();
        QTest::keyClicks(f.box, keys);
        QCOMPARE(f.text()->text(), shown);   // never turned into another date
        QTest::keyClick(f.box, Qt::Key_Tab);
        // Exactly one refusal is expected, made of the invalidDate text followed by what was
        // shown. The focus must stay in the box.
        QCOMPARE(f.sink.texts(), QStringList{finance::InputTexts::invalidDate + shown});
        QCOMPARE(f.focused(), QStringLiteral("dtpData"));
        QCOMPARE(f.text()->text(), shown);
        QVERIFY(!f.box->hasValidText());
        // A command reading the box refuses it too, naming the box.
        try {
            requireValidDates(&f.w);
            QFAIL("accepted");
        } catch (const common::UserError& e) {
            QCOMPARE(e.message(), "Data inválida: " + shown);
            // fieldControl maps the error's field back to a control, and the test expects that
            // control to be the box itself.
            QCOMPARE(fieldControl(&f.w, e.field()), f.box);
        }
        // Typed again, the day is replaced and the box is left.
        f.sink.clear();
        // Because the focus stayed in the box, new keys overwrite the bad date, and this time Tab
        // leaves without a message.
        QTest::keyClicks(f.box, "01052026");
        QTest::keyClick(f.box, Qt::Key_Tab);
        QVERIFY(f.sink.shown.empty());
        QCOMPARE(f.box->date(), QDate(2026, 5, 1));
        QCOMPARE(f.focused(), QStringLiteral("edtDepois"));
    }

    void aClickChoosesTheSectionThatTypingReplaces()
    {
        Form f;
        f.after->setFocus();
        f.clickAt(4);   // inside the month of "14/03/2031"
        QCOMPARE(f.focused(), QStringLiteral("dtpData"));
        QTest::keyClicks(f.box, "11");
        QCOMPARE(f.text()->text(), QStringLiteral("14/11/2031"));
        QCOMPARE(f.box->date(), QDate(2031, 11, 14));
        // Position 9 lies inside "2031", so the four digits typed replace the year.
        f.clickAt(9);   // the year
        QTest::keyClicks(f.box, "2029");
        QCOMPARE(f.box->date(), QDate(2029, 11, 14));
        // Left and Backspace stay inside the box.
        QTest::keyClick(f.box, Qt::Key_Left);
        QTest::keyClicks(f.box, "1");
        QTest::keyClick(f.box, Qt::Key_Backspace);
        QTest::keyClicks(f.box, "08");
        QCOMPARE(f.text()->text(), QStringLiteral("14/08/2029"));
        QCOMPARE(f.focused(), QStringLiteral("dtpData"));
        // A picture of the window is saved under this name.
        test::screenshot(&f.w, "date_box");
    }

    void aClickOnCancelarOrADateSetLeavesNoRefusal()
    {
        Form f;
        f.tabIn();
        QTest::keyClicks(f.box, "31/02/2026");
        // A click on "&Cancelar" throws the typing away: no refusal on the way.
        f.cancelar->setFocus(Qt::MouseFocusReason);
        QVERIFY(f.sink.shown.empty());
        QCOMPARE(f.text()->text(), QStringLiteral("31/02/2026"));
        // A date set by the window replaces what was typed, even when it is the same date as before.
        f.box->setDate(kStart);
        QCOMPARE(f.text()->text(), QStringLiteral("14/03/2031"));
        QVERIFY(f.box->hasValidText());
        // Passing means the call returns without throwing.
        requireValidDates(&f.w);
    }

    void aClickOnAnotherCommandRefusesTheDateFirst()
    {
        Form f;
        f.tabIn();
        QTest::keyClicks(f.box, "31/02/2026");
        // Unlike Cancelar, focus moving to Salvar triggers the refusal, and the focus is taken
        // back to the box.
        f.salvar->setFocus(Qt::MouseFocusReason);
        QCOMPARE(f.sink.texts(), QStringList{"Data inválida: 31/02/2026"});
        QCOMPARE(f.focused(), QStringLiteral("dtpData"));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DateBoxTest)
#include "date_box_test.moc"
