#pragma once

#include <QString>

namespace fin::ui {

inline const QString kAppTitle = QStringLiteral("Financeiro");

// Every message box of the program goes through a sink: production shows
// QMessageBox; tests record and answer.
class MessageSink {
public:
    enum class Icon { None, Information, Warning, Critical, Question, Exclamation };
    enum class Buttons { Ok, YesNo, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~MessageSink() = default;
    virtual Answer show(const QString& caption, const QString& text, Icon icon, Buttons buttons) = 0;
    // A box with `details` under "Mostrar detalhes" (the engine's own text of
    // an error). A sink that cannot show details shows the text alone.
    virtual Answer showWithDetails(const QString& caption, const QString& text, const QString& /*details*/, Icon icon,
                                   Buttons buttons)
    {
        return show(caption, text, icon, buttons);
    }

    // A plain information box with the application title.
    void info(const QString& text) { show(kAppTitle, text, Icon::Information, Buttons::Ok); }
    // The standard error box: application title, error icon, a Portuguese
    // sentence of what failed and, under "Mostrar detalhes", the engine's text.
    void error(const QString& text, const QString& details = {})
    {
        if (details.isEmpty())
            show(kAppTitle, text, Icon::Critical, Buttons::Ok);
        else
            showWithDetails(kAppTitle, text, details, Icon::Critical, Buttons::Ok);
    }
    bool askYesNo(const QString& caption, const QString& text, Icon icon = Icon::Question)
    {
        return show(caption, text, icon, Buttons::YesNo) == Answer::Yes;
    }
};

class BoxSink : public MessageSink {
public:
    Answer show(const QString& caption, const QString& text, Icon icon, Buttons buttons) override;
    Answer showWithDetails(const QString& caption, const QString& text, const QString& details, Icon icon,
                           Buttons buttons) override;
};

// The sink of the current session (Session::current()); a BoxSink unless a
// test installs another. Null restores the message boxes.
MessageSink& messages();
void setMessageSink(MessageSink* sink);

// Shows the message (application title, information icon, OK) and ends the
// current user action silently.
[[noreturn]] void InfoAndAbort(const QString& text);

} // namespace fin::ui
