#pragma once

#include <QDateEdit>

#include <array>

namespace fin::ui {

// The date box of every window: typed and shown dd/mm/yyyy, with a calendar.
// Typing goes section by section: a "/" moves to the next section (and is
// skipped right after a section filled up by itself), digits alone
// ("20032027") fill day, month and year, a click selects the section under
// the mouse so that typing replaces it. An impossible date ("31/02/2026") is
// never turned into another one: leaving the box refuses it with
// "Data inválida: 31/02/2026" and the cursor stays in the box. Tab and Enter
// leave the box at once instead of walking its sections.
//
// date() is the last whole, possible date typed; hasValidText() says whether
// the text still shows it (a command that reads the box without the cursor
// leaving it, as Alt+S does, first calls requireValidDates()). Only a click on
// "&Cancelar" or "&Sair" leaves an impossible date unrefused.
class DateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // Whether the text is a whole, possible date.
    bool hasValidText() const;
    // The text as typed.
    QString typedText() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Parts = std::array<QString, 3>;
    Parts parts() const;
    void write(const Parts& p, int cursor);
    void selectSection(int section);
    void typeDigit(QChar digit);
    void typeSeparator();
    void erase(bool backwards);
    // A whole, possible date typed becomes the box's date; the text stays as typed.
    void syncValue();
    // Follows a text someone else wrote (a date set, the calendar, a step).
    void followText();

    int m_section = 0;        // the section being typed: day, month, year
    int m_typed = 0;          // digits typed into it since it was entered
    bool m_filled = false;    // it was entered because the previous one filled up
    QString m_written;        // the text this box last wrote
};

// Refuses the first date box of `window` (visible and enabled) whose text is
// not a whole, possible date: common::UserError "Data inválida: " + the text,
// naming the box, so the guard puts the cursor there.
void requireValidDates(QWidget* window);

} // namespace fin::ui
