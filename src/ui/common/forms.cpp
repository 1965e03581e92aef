/*
 * Builds the standard controls of the entry windows (line edits, code and amount boxes, masked
 * dates, read-only boxes, pick lists and rows of buttons), each given the object name that callers
 * and other helpers look it up by. Two private helpers carry the behaviours: a validator that
 * upper-cases text as it is typed, and a hook that hands a widget's events to a callback without
 * consuming them. fillCombo, selectComboKey and bindCodeToList keep a code box and its list in
 * step through the list's item data, which holds the key as text. onLeave uses the hook to run a
 * check when the focus leaves, skipping popups, window switches and a refusal in progress.
 */
#include "ui/common/forms.h"

#include "ui/common/refusal.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QValidator>

namespace fin::ui {

namespace {

// Turns what is typed into upper case as it is typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Always Acceptable: no keystroke is refused, the text is only rewritten in place; the cursor
    // position argument is left untouched.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Watches one widget's events and calls back; deleted with the widget.
class EventHook : public QObject {
public:
    // Parented to the watched widget, so Qt deletes the hook, and with it the filter, when the
    // widget goes.
    EventHook(QWidget* w, std::function<void(QEvent*)> onEvent)
        : QObject(w)
        , m_onEvent(std::move(onEvent))
    {
        w->installEventFilter(this);
    }

protected:
    // Returning false lets every event go on to the widget; the callback only observes.
    bool eventFilter(QObject*, QEvent* e) override
    {
        m_onEvent(e);
        return false;
    }

private:
    std::function<void(QEvent*)> m_onEvent;
};

} // namespace

ButtonPanel::ButtonPanel(QWidget* parent, std::initializer_list<std::pair<QString, QString>> captionsAndNames)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, name] : captionsAndNames) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // With auto-default off, Enter pressed in one of the dialog's fields does not fall through
        // to one of these buttons.
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    // The trailing stretch keeps the buttons packed at the left.
    layout->addStretch();
}

QPushButton* ButtonPanel::button(const QString& objectName) const
{
    // Searches the panel's children recursively; nullptr when no button has that name.
    return findChild<QPushButton*>(objectName);
}

ButtonPanel* entryButtons(QWidget* parent)
{
    // These object names are what other code looks the buttons up by; makeEntryWindow, for one,
    // finds "btnSalvar".
    return new ButtonPanel(parent, {{QStringLiteral("&Incluir"), QStringLiteral("btnIncluir")},
                                    {QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar")},
                                    {QStringLiteral("&Salvar"), QStringLiteral("btnSalvar")},
                                    {QStringLiteral("&Sair"), QStringLiteral("btnSair")}});
}

QLineEdit* makeEdit(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    // A maxLength of 0 or less leaves Qt's default limit in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLineEdit* makeCodeEdit(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = makeEdit(parent, objectName, 9);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 14);
    return e;
}

QComboBox* makeList(QWidget* parent, const QString& objectName, int minChars)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setMinimumContentsLength(minChars);
    // The size hint follows minChars rather than the longest item, so a long entry does not widen
    // the layout.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

void setUpperCase(QLineEdit* edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}

QLineEdit* makeUpperEdit(QWidget* parent, const QString& objectName, int maxLength)
{
    QLineEdit* e = makeEdit(parent, objectName, maxLength);
    setUpperCase(e);
    return e;
}

QLineEdit* makeAmount(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = makeEdit(parent, objectName);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 12);
    return e;
}

DateBox* makeDateEdit(QWidget* parent, const QString& objectName)
{
    auto* d = new DateBox(parent);
    d->setObjectName(objectName);
    return d;
}

QLineEdit* makeMaskedDate(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = makeEdit(parent, objectName);
    // A '9' in a Qt mask allows a digit but does not require one, which is why the box may stay
    // blank; the width leaves room for one character more than the mask.
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return e;
}

QLineEdit* makeReadOnly(QWidget* parent, const QString& objectName)
{
    auto* e = makeEdit(parent, objectName);
    e->setReadOnly(true);
    // NoFocus keeps Tab and Enter from stopping here; the Base colour copied from Window paints
    // the box like the window behind it.
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

void fillCombo(QComboBox* combo, const data::Rows& rows, const QString& keyColumn, const QStringList& textColumns)
{
    combo->clear();
    for (const data::Row& r : rows) {
        QStringList parts;
        for (const QString& c : textColumns)
            parts << r[c].toString().trimmed();
        // Example: a row with key 7 and text columns "ABC " and "X" becomes the entry "ABC - X"
        // with data "7".
        combo->addItem(parts.join(QStringLiteral(" - ")), r[keyColumn].toString());
    }
    // Nothing is selected after filling; a code typed or a choice made picks the entry later.
    combo->setCurrentIndex(-1);
}

int selectComboKey(QComboBox* combo, const QString& key)
{
    // findData gives -1 when no entry matches, and setCurrentIndex(-1) then clears the selection.
    const int i = combo->findData(key);
    combo->setCurrentIndex(i);
    return i;
}

void bindCodeToList(QLineEdit* code, QComboBox* list)
{
    // activated fires only on a user's choice, so the selectComboKey call from the box's
    // textChanged does not loop back into setText.
    QObject::connect(list, &QComboBox::activated, code, [code, list](int i) {
        code->setText(list->itemData(i).toString());
    });
    QObject::connect(code, &QLineEdit::textChanged, list, [list](const QString& text) {
        // Trimmed so that " 7" still finds "7"; an unknown code leaves the list showing nothing.
        selectComboKey(list, text.trimmed());
    });
}

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

void above(QGridLayout* g, const QString& text, QWidget* w, int row, int column, int span)
{
    // Label at row and control at row + 1, so the caller must leave row + 1 free; the label takes
    // the control's parent widget.
    g->addWidget(labelFor(text, w, w->parentWidget()), row, column, 1, span);
    g->addWidget(w, row + 1, column, 1, span);
}

void clearPromptOnClick(QLineEdit* edit, const QString& prompt)
{
    new EventHook(edit, [edit, prompt](QEvent* e) {
        // Only an exact match with the prompt clears; once the text has been edited, a click
        // leaves it alone.
        if (e->type() == QEvent::MouseButtonPress && edit->text() == prompt)
            edit->clear();
    });
}

void onLeave(QWidget* w, std::function<void()> check)
{
    new EventHook(w, [check = std::move(check)](QEvent* e) {
        // While isRefusing() is true, the focus moving away is not a user leaving, so no check
        // runs.
        if (e->type() != QEvent::FocusOut || isRefusing())
            return;
        switch (static_cast<QFocusEvent*>(e)->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            return;   // a message box or a list popup; the user did not leave
        default:
            check();
        }
    });
}

} // namespace fin::ui
