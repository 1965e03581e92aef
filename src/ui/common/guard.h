#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace fin::ui {

// Runs one command handler: a silent abort ends it quietly; a refused input
// shows its message and puts the cursor in its field (looked up by object
// name under `window`); any other error shows the standard error box.
// Returns true when the handler ran to its end.
bool guarded(QWidget* window, const std::function<void()>& handler);

// Ties a control to the name an operation gives its field (common::UserError
// field(), a domain name such as "vlrTitulo"): a refused input puts the cursor
// there. A control without one is found by its object name.
void bindField(QWidget* control, const QString& field);
// `control`, bound to `field`: bound(makeEdit(this, "edtCodEmp"), Fields::codEmp).
template <class Control>
Control* bound(Control* control, const QString& field)
{
    bindField(control, field);
    return control;
}
// The name a control is bound to, else its object name.
QString fieldOf(const QWidget* control);
// The control of `window` bound to `field`, else the child of that object name.
QWidget* fieldControl(QWidget* window, const QString& field);

// What the standard error box shows for an exception: a Portuguese sentence
// of what failed, and the engine's (or the library's) own text as details.
struct ErrorReport {
    QString text;
    QString details;
};
ErrorReport describeError(const std::exception& e);
// The sentence alone.
QString errorText(const std::exception& e);
// The standard error box for `e`.
void showError(const std::exception& e);

// Connects a signal to a guarded handler of `window`.
template <class Sender, class Signal>
QMetaObject::Connection onSignal(Sender* sender, Signal signal, QWidget* window, std::function<void()> handler)
{
    return QObject::connect(sender, signal, reinterpret_cast<QObject*>(window),
                            [window, handler = std::move(handler)] { guarded(window, handler); });
}

} // namespace fin::ui
