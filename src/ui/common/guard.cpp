/*
 * Turns exceptions from window handlers into messages and brings the user to the field an error
 * names. bindField tags a control with a field name; fieldOf and fieldControl read it back,
 * falling back to the object name. describeError tries the known error types in a fixed order, the
 * first match giving the user's text and the technical details. guarded runs a handler and reports
 * whether it finished without a caught exception.
 */
#include "ui/common/guard.h"

#include "common/errors.h"
#include "data/errors.h"
#include "ui/common/messages.h"

#include <QWidget>

namespace fin::ui {

namespace {
const char* const kFieldProperty = "finField";
}

void bindField(QWidget* control, const QString& field)
{
    control->setProperty(kFieldProperty, field);
}

QString fieldOf(const QWidget* control)
{
    const QString bound = control->property(kFieldProperty).toString();
    return bound.isEmpty() ? control->objectName() : bound;
}

QWidget* fieldControl(QWidget* window, const QString& field)
{
    // A null window or an empty field name finds nothing.
    if (!window || field.isEmpty())
        return nullptr;
    const auto children = window->findChildren<QWidget*>();
    // A bound field name wins over an object name; the first match in findChildren order is taken.
    for (QWidget* w : children)
        if (w->property(kFieldProperty).toString() == field)
            return w;
    return window->findChild<QWidget*>(field);
}

ErrorReport describeError(const std::exception& e)
{
    // A UserError's own message is shown as it stands, with no details.
    if (auto user = dynamic_cast<const common::UserError*>(&e))
        return {user->message(), {}};
    if (auto lock = dynamic_cast<const data::LockConflictError*>(&e))
        return {QStringLiteral("O registro está sendo alterado em outra estação. Aguarde e tente novamente."),
                lock->message()};
    if (auto twin = dynamic_cast<const data::UniqueViolationError*>(&e))
        return {QStringLiteral("A operação não foi concluída: já existe um registro com estes dados."), twin->message()};
    if (auto connection = dynamic_cast<const data::ConnectionError*>(&e))
        return {QStringLiteral("Não foi possível conectar ao banco de dados."), connection->message()};
    if (auto db = dynamic_cast<const data::DbError*>(&e))
        return {QStringLiteral("A operação não foi concluída: o banco de dados informou um erro."), db->message()};
    // Anything else shows the general text, with what() read as UTF-8 for the details.
    return {QStringLiteral("A operação não foi concluída: ocorreu um erro inesperado."), QString::fromUtf8(e.what())};
}

QString errorText(const std::exception& e)
{
    return describeError(e).text;
}

void showError(const std::exception& e)
{
    const ErrorReport r = describeError(e);
    messages().error(r.text, r.details);
}

bool guarded(QWidget* window, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const common::SilentAbort&) {
    } catch (const common::UserError& e) {
        // UserError is caught before std::exception: it gets an info box instead of an error one,
        // and the focus moves to the field it names, if any.
        messages().info(e.message());
        if (auto* w = fieldControl(window, e.field()))
            w->setFocus();
    } catch (const std::exception& e) {
        showError(e);
    }
    // False after any caught exception, SilentAbort included, which shows nothing; exceptions
    // outside std::exception pass through.
    return false;
}

} // namespace fin::ui
