/*
 * Shows every message box of the program through QMessageBox, unless the current session's
 * services hold another sink. BoxSink::showWithDetails does the work for both of BoxSink's entry
 * points. The first time it runs with an application object, it installs a translator that gives
 * the box's details toggle Portuguese captions. It then builds the box with Portuguese buttons and
 * maps the clicked button, or a close without one, back to an Answer. messages() picks the sink at
 * each call, so a sink set or removed through setMessageSink applies from the next message on.
 */
#include "ui/common/messages.h"

#include "common/errors.h"
#include "ui/common/session.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace fin::ui {

namespace {

// The message box's own captions in Portuguese, without Qt's translation files.
class BoxTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Reports itself non-empty because it loads no translation file and answers from code alone.
    bool isEmpty() const override { return false; }
    // Answers only two texts of the QMessageBox context; every other lookup returns a null string,
    // so Qt keeps the original text or asks the next translator.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(sourceText, "Show Details...") == 0)
            return QStringLiteral("Mostrar detalhes");
        if (qstrcmp(sourceText, "Hide Details...") == 0)
            return QStringLiteral("Ocultar detalhes");
        return {};
    }
};

void installBoxTexts()
{
    // The pointer is also the once-only flag; the translator is parented to qApp, so the
    // application object owns it and deletes it.
    static BoxTexts* texts = nullptr;
    // Before an application object exists there is nothing to parent to or install on; the install
    // is simply tried again at the next box.
    if (texts || !qApp)
        return;
    texts = new BoxTexts(qApp);
    QCoreApplication::installTranslator(texts);
}

} // namespace

// The same box as showWithDetails with empty details, so both paths look alike.
MessageSink::Answer BoxSink::show(const QString& caption, const QString& text, Icon icon, Buttons buttons)
{
    return showWithDetails(caption, text, {}, icon, buttons);
}

MessageSink::Answer BoxSink::showWithDetails(const QString& caption, const QString& text, const QString& details,
                                             Icon icon, Buttons buttons)
{
    // Called on every box; after the first successful install it returns at once.
    installBoxTexts();
    // Parented to the window active at the moment of the call, or to none when no window is
    // active.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    // Empty details add no "Mostrar detalhes" toggle at all.
    if (!details.isEmpty())
        box.setDetailedText(details);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    // Warning and Exclamation both map to Qt's single warning icon.
    case Icon::Warning:
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    // Portuguese captions on the buttons, whatever the system's language.
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    // Ok uses Qt's standard button; YesNo and OkCancel add buttons whose pointers are kept for
    // mapping the answer.
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        // Yes is the default button for Enter and No the escape button, so Esc answers No.
        box.setDefaultButton(static_cast<QPushButton*>(yes));
        box.setEscapeButton(no);
        break;
    case Buttons::OkCancel:
        // The OK button's pointer is not kept: clicking it falls through to Answer::Ok at the end.
        box.addButton(QMessageBox::Ok);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    box.exec();
    // Compared by pointer with the buttons this call added; with Buttons::Ok none were kept, so
    // any outcome ends as Ok.
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return Answer::Yes;
    if (clicked && clicked == no)
        return Answer::No;
    if (clicked && clicked == cancel)
        return Answer::Cancel;
    // Closed without a button: the escape answer.
    if (!clicked && no)
        return Answer::No;
    if (!clicked && cancel)
        return Answer::Cancel;
    // Reached by either OK button and by any close of a box that offered only OK.
    return Answer::Ok;
}

// One BoxSink serves every session that installed no sink; the session's own sink is read afresh
// at each call.
MessageSink& messages()
{
    static BoxSink boxes;
    MessageSink* sink = services().sink;
    return sink ? *sink : boxes;
}

void setMessageSink(MessageSink* sink)
{
    // Stored in the services in force, the current session's or else the program's, so it lasts
    // only while that session is current.
    services().sink = sink;
}

void InfoAndAbort(const QString& text)
{
    messages().info(text);
    // Thrown only after the box is closed, so the user reads the message before the action ends.
    throw common::SilentAbort();
}

} // namespace fin::ui
