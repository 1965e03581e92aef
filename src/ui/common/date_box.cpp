/*
 * Implements the section-by-section date box. Keys are intercepted and applied to the three
 * slash-separated parts of the text, which is written back with signals blocked. syncValue copies
 * any whole, possible date into the spin box's value while leaving the text as typed. m_written
 * holds the last text the box wrote, so followText can spot text written by the calendar, setDate
 * or a step, and reset the section state. Qt's validate, fixup and parsing all go through dateOf.
 * Leaving the box either normalises the text or refuses it, and requireValidDates applies the same
 * check for commands that read the box without leaving it.
 */
#include "ui/common/date_box.h"

#include "common/brformat.h"
#include "common/errors.h"
#include "finance/common/input.h"
#include "ui/common/dates.h"
#include "ui/common/guard.h"
#include "ui/common/refusal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace fin::ui {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");
// The most digits each section takes, indexed by m_section: day 2, month 2, year 4.
constexpr int kMaxDigits[3] = {2, 2, 4};

// The date a text stands for by the rule of every typed date, within the box's range.
std::optional<QDate> dateOf(const QString& text, const QDate& min, const QDate& max)
{
    // An impossible or out-of-range text yields nothing rather than a neighbouring date.
    const auto d = common::parseDate(text);
    if (!d)
        return std::nullopt;
    const QDate q = toQDate(*d);
    if (q < min || q > max)
        return std::nullopt;
    return q;
}

bool isSeparator(const QString& text)
{
    // Any of these three keys acts as the separator; write() always puts "/" into the text.
    return text == u"/" || text == u"." || text == u"-";
}

} // namespace

base::Date toBaseDate(const QDate& d)
{
    // An invalid QDate and a null base::Date map onto each other, so an empty date stays empty in
    // both directions.
    return d.isValid() ? base::Date::fromYmd(d.year(), d.month(), d.day()) : base::Date{};
}

QDate toQDate(const base::Date& d)
{
    return d.isNull() ? QDate() : QDate(d.year(), d.month(), d.day());
}

DateBox::DateBox(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    // The filter on the inner line edit takes the mouse, so that a click selects a whole section
    // (see eventFilter).
    lineEdit()->installEventFilter(this);
    // Its undo and paste would bypass the sections.
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    // Seeding m_written keeps the first followText from taking the initial text for an outside
    // write.
    m_written = lineEdit()->text();
}

QString DateBox::typedText() const
{
    return lineEdit()->text();
}

bool DateBox::hasValidText() const
{
    return dateOf(typedText(), minimumDate(), maximumDate()).has_value();
}

// Whatever is typed stays as typed: this box judges the date when it is left,
// instead of the spin box's parser turning "31/02" into "28/02" meanwhile.
QValidator::State DateBox::validate(QString& input, int&) const
{
    const auto d = dateOf(input, minimumDate(), maximumDate());
    // Only the exact canonical text of a possible date is Acceptable. Anything else is
    // Intermediate, never Invalid, so Qt keeps the text rather than rejecting keys. For example,
    // "1/2/2026" is possible but Intermediate, since its canonical form is "01/02/2026".
    return d && d->toString(kFormat) == input ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateBox::fixup(QString& input) const
{
    // Only a possible date is reformatted, e.g. "1/2/2026" to "01/02/2026"; an impossible text
    // stays as typed.
    if (const auto d = dateOf(input, minimumDate(), maximumDate()))
        input = d->toString(kFormat);
}

QDateTime DateBox::dateTimeFromText(const QString& text) const
{
    const auto d = dateOf(text, minimumDate(), maximumDate());
    // Unparseable text keeps the current date and time instead of letting the spin box guess one.
    return d ? QDateTime(*d, time()) : dateTime();
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Bypasses the spin box's override, so Tab moves focus out instead of to the next section.
    return QWidget::focusNextPrevChild(next);
}

DateBox::Parts DateBox::parts() const
{
    // When the text does not split into exactly three parts, the parts are rebuilt from date(), so
    // typing always has three sections to work on.
    const QStringList l = typedText().split(u'/');
    if (l.size() != 3)
        return {date().toString(QStringLiteral("dd")), date().toString(QStringLiteral("MM")),
                date().toString(QStringLiteral("yyyy"))};
    return {l[0], l[1], l[2]};
}

void DateBox::write(const Parts& p, int cursor)
{
    // The text is written with signals blocked and recorded in m_written, so followText later
    // recognises it as the box's own.
    const QString text = p[0] + u'/' + p[1] + u'/' + p[2];
    const QSignalBlocker quiet(lineEdit());
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
    m_written = text;
}

void DateBox::selectSection(int section)
{
    const Parts p = parts();
    int start = 0;
    // A section starts after the earlier parts plus one slash each. For "5/03/2026", section 2
    // starts at (1+1)+(2+1) = 5.
    for (int i = 0; i < section; ++i)
        start += int(p[std::size_t(i)].size()) + 1;
    write(p, start);
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setSelection(start, int(p[std::size_t(section)].size()));
    // Entering a section resets the digit count, so the next digit replaces the whole selected
    // part.
    m_section = section;
    m_typed = 0;
    m_filled = false;
}

void DateBox::followText()
{
    if (typedText() == m_written)
        return;
    m_written = typedText();
    const int cursor = lineEdit()->cursorPosition();
    // The section is the number of slashes left of the cursor; a cursor just after "12/0" gives
    // section 1.
    m_section = int(typedText().left(cursor).count(u'/'));
    m_typed = 0;
    m_filled = false;
}

void DateBox::typeDigit(QChar digit)
{
    Parts p = parts();
    QString& part = p[std::size_t(m_section)];
    const int max = kMaxDigits[m_section];
    // The first digit in a section, or a digit when the part is already full, starts the part
    // afresh; later digits append. Typing "2" then "0" in the day gives "2", then "20".
    if (m_typed == 0 || part.size() >= max) {
        part = digit;
        m_typed = 1;
    } else {
        part += digit;
        ++m_typed;
    }
    int cursor = 0;
    for (int i = 0; i < m_section; ++i)
        cursor += int(p[std::size_t(i)].size()) + 1;
    write(p, cursor + int(part.size()));
    // A day from 4 and a month from 2 take no second digit.
    const bool full = part.size() >= max || (m_typed == 1 && m_section == 0 && digit > u'3')
        || (m_typed == 1 && m_section == 1 && digit > u'1');
    // Each digit tries to commit, so date() follows the typing as soon as the text forms a whole,
    // possible date.
    syncValue();
    // A full day or month moves on and sets m_filled, so a "/" typed right after is swallowed;
    // "20032027" and "20/03/2027" therefore end the same. The year is last and never advances.
    if (full && m_section < 2) {
        selectSection(m_section + 1);
        m_filled = true;
    }
}

void DateBox::typeSeparator()
{
    // m_typed is zero only right after the automatic move, before any digit is typed in the new
    // section.
    if (m_typed == 0 && m_filled) {
        m_filled = false;   // the "/" after a section that filled up by itself
        return;
    }
    // A separator in the year does nothing. In the day or month it moves on even when the part is
    // short, so "5/" leaves the day as "5".
    if (m_section < 2)
        selectSection(m_section + 1);
}

void DateBox::erase(bool backwards)
{
    Parts p = parts();
    QString& part = p[std::size_t(m_section)];
    // Backspace in an empty section steps back and selects the previous section whole.
    if (backwards && part.isEmpty() && m_section > 0) {
        selectSection(m_section - 1);
        return;
    }
    // Backspace after digits typed here drops the last digit. Delete, or Backspace on a freshly
    // entered section, clears the whole part.
    if (backwards && m_typed > 0)
        part.chop(1);
    else
        part.clear();
    m_typed = int(part.size());
    int cursor = 0;
    for (int i = 0; i < m_section; ++i)
        cursor += int(p[std::size_t(i)].size()) + 1;
    write(p, cursor + int(part.size()));
    m_filled = false;
}

void DateBox::syncValue()
{
    const auto d = dateOf(typedText(), minimumDate(), maximumDate());
    // Only a whole, possible date that differs from the current one is committed; anything else
    // leaves date() at the last good date.
    if (!d || *d == date())
        return;
    const QString text = typedText();
    const int cursor = lineEdit()->cursorPosition();
    const bool selected = lineEdit()->hasSelectedText();
    const int selStart = lineEdit()->selectionStart();
    const int selLength = int(lineEdit()->selectedText().size());
    {
        const QSignalBlocker quiet(lineEdit());
        setDate(*d);   // the value, and so dateChanged; the text is written back as typed
        // setDate rewrote the text in canonical form, so the typed text, the cursor and the
        // selection are put back.
        lineEdit()->setText(text);
        if (selected)
            lineEdit()->setSelection(selStart, selLength);
        else
            lineEdit()->setCursorPosition(cursor);
    }
    m_written = text;
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    // Picks up text written from outside before the key is applied, so the section counters match
    // what is shown.
    followText();
    // Shift and the keypad do not count as modifiers, so Shift+Tab stays a plain Backtab and
    // keypad digits still type.
    const auto mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods != Qt::NoModifier)
            break;
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    case Qt::Key_Left:
        if (mods == Qt::NoModifier) {
            selectSection(qMax(0, m_section - 1));
            return;
        }
        break;
    case Qt::Key_Right:
        if (mods == Qt::NoModifier) {
            selectSection(qMin(2, m_section + 1));
            return;
        }
        break;
    case Qt::Key_Home:
        selectSection(0);
        return;
    case Qt::Key_End:
        selectSection(2);
        return;
    case Qt::Key_Backspace:
        erase(true);
        return;
    case Qt::Key_Delete:
        erase(false);
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The window's meaning (Cancelar, the next field); never a silent correction.
        if (hasValidText())
            syncValue();
        // Ignored so that the key travels up to the window, which acts on it.
        event->ignore();
        return;
    default:
        break;
    }
    if (mods == Qt::NoModifier && text.size() == 1 && text[0].isDigit()) {
        typeDigit(text[0]);
        return;
    }
    if (mods == Qt::NoModifier && isSeparator(text)) {
        typeSeparator();
        return;
    }
    if (mods == Qt::NoModifier && !text.isEmpty() && text[0].isPrint())
        return;   // nothing else belongs in a date
    // Steps, the calendar and other commands work on a whole date only.
    if (!hasValidText()) {
        event->ignore();
        return;
    }
    syncValue();
    // The spin box is told the current section, so a step changes the selected day, month or year.
    // The section is reselected whenever the step rewrote the text.
    const int section = m_section;
    setCurrentSectionIndex(section);
    QDateEdit::keyPressEvent(event);
    if (typedText() != m_written) {
        m_written = typedText();
        selectSection(section);
    }
}

void DateBox::wheelEvent(QWheelEvent* event)
{
    if (!hasValidText()) {
        event->ignore();
        return;
    }
    QDateEdit::wheelEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    // The spin box's own handling would rewrite the text from the last date.
    QCoreApplication::sendEvent(lineEdit(), event);
    // QWidget's handler is called instead of the spin box's, so the typed text is kept.
    QWidget::focusInEvent(event);
    followText();
    switch (event->reason()) {
    case Qt::MouseFocusReason:        // the click chooses the section
    case Qt::PopupFocusReason:        // back from the calendar
    case Qt::ActiveWindowFocusReason: // back from a message or another window
        break;
    default:
        // Keyboard focus, such as Tab, starts at the day with it selected whole.
        selectSection(0);
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    // Same bypass as on focus in, so leaving does not rewrite the text from date().
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;   // the user has not left the box
    const QWidget* to = QApplication::focusWidget();
    // Focus going nowhere, or to another window, leaves the text unjudged.
    if (!to || to->window() != window())
        return;   // the window is closing or another one took over
    if (hasValidText()) {
        syncValue();
        // Valid text is normalised on leaving, e.g. "1/2/2026" becomes "01/02/2026", before
        // editingFinished is emitted.
        if (typedText() != date().toString(kFormat)) {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(date().toString(kFormat));
            m_written = typedText();
        }
        emit editingFinished();
        return;
    }
    // A click on "&Cancelar" or "&Sair" throws the typing away: nothing to refuse.
    if (reason == Qt::MouseFocusReason && qobject_cast<const QAbstractButton*>(to)
        && (to->objectName() == u"btnCancelar" || to->objectName() == u"btnSair"))
        return;
    // No second refusal starts while isRefusing() is true.
    if (isRefusing())
        return;
    // The message carries the typed text, e.g. "Data inválida: 31/02/2026", and points at this
    // box.
    refuseAt(finance::InputTexts::invalidDate + typedText(), this);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit())
        return QDateEdit::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Mouse buttons other than the left one are swallowed.
        if (mouse->button() != Qt::LeftButton)
            return true;
        // A click into an unfocused box first takes focus with the mouse reason, which
        // focusInEvent leaves to this click.
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        followText();
        const int at = lineEdit()->cursorPositionAt(mouse->position().toPoint());
        // The clicked section is the count of slashes left of the click. Returning true keeps the
        // line edit from placing its own cursor.
        selectSection(int(typedText().left(at).count(u'/')));
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;   // no drag selection across the sections
    default:
        return false;
    }
}

void requireValidDates(QWidget* window)
{
    const auto boxes = window->findChildren<DateBox*>();
    for (DateBox* box : boxes) {
        // Hidden or disabled boxes are skipped, as is any box whose text is a possible date.
        if (!box->isVisibleTo(window) || !box->isEnabled() || box->hasValidText())
            continue;
        // Throws at the first failing box in findChildren order, so each call names one box only.
        throw common::UserError(finance::InputTexts::invalidDate + box->typedText(), fieldOf(box));
    }
}

} // namespace fin::ui
