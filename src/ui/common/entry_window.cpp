#include "ui/common/entry_window.h"

#include "ui/common/date_box.h"
#include "ui/common/guard.h"
#include "ui/common/messages.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QKeySequence>
#include <QShortcutEvent>

namespace fin::ui {

namespace {

// Watches the window's close requests and the buttons that share "&Salvar"'s mnemonic.
class EntryWindowHook : public QObject {
public:
    EntryWindowHook(QDialog* window, std::function<bool()> hasTypedData)
        : QObject(window)
        , m_window(window)
        , m_hasTypedData(std::move(hasTypedData))
    {
        window->installEventFilter(this);
        m_salvar = window->findChild<QAbstractButton*>(QStringLiteral("btnSalvar"));
        if (!m_salvar)
            return;
        m_key = QKeySequence::mnemonic(m_salvar->text());
        if (m_key.isEmpty())
            return;
        const auto buttons = window->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons)
            if (QKeySequence::mnemonic(b->text()) == m_key)
                b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close) {
            if (m_hasTypedData && m_hasTypedData() && !confirmDiscard()) {
                event->ignore();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::Shortcut) {
            const auto* shortcut = static_cast<QShortcutEvent*>(event);
            // Only an ambiguous press reaches here as such: "&Salvar" is
            // enabled (a disabled button takes no shortcut), so it wins.
            if (shortcut->isAmbiguous() && shortcut->key() == m_key && m_salvar->isEnabled()
                && m_salvar->isVisible()) {
                // The cursor stays where it is: a date box it is in has not been left.
                if (guarded(m_window, [this] { requireValidDates(m_window); }))
                    m_salvar->click();
                return true;
            }
        }
        return false;
    }

private:
    QDialog* m_window;
    std::function<bool()> m_hasTypedData;
    QAbstractButton* m_salvar = nullptr;
    QKeySequence m_key;
};

} // namespace

void makeEntryWindow(QDialog* window, std::function<bool()> hasTypedData)
{
    new EntryWindowHook(window, std::move(hasTypedData));
}

QMetaObject::Connection onSave(QAbstractButton* salvar, QWidget* window, std::function<void()> handler)
{
    return onSignal(salvar, &QAbstractButton::clicked, window, [window, handler = std::move(handler)] {
        requireValidDates(window);
        handler();
    });
}

bool confirmDiscard()
{
    return messages().askYesNo(kAppTitle, kDiscardQuestion);
}

} // namespace fin::ui
