/*
 * Shared helpers for the receivable windows: the "..." lookup button, the customer and supplier
 * lookups that fill a code box and its name box, and a delegate that colours the text of whole
 * grid rows through a callback.
 */
#include "ui/receivable/receivable_widgets.h"

#include "ui/common/enter_nav.h"
#include "ui/common/lookups.h"

#include <QLineEdit>
#include <QPushButton>

namespace fin::ui::receivable {

QString partyName(const data::Row& r)
{
    // The hyphen is always added, even when one of the two names is empty.
    return r[QStringLiteral("Razão Social")].toString() + u'-' + r[QStringLiteral("Fantasia")].toString();
}

QPushButton* makeLookupButton(QWidget* parent, const QString& objectName, const QString& hint)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(objectName);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // Width is the text's advance plus 24 pixels of room, so the button stays narrow.
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    b->setAutoDefault(true);
    markBitmapButton(b);
    return b;
}

namespace {

void fillFrom(const std::optional<data::Row>& row, QLineEdit* code, QLineEdit* name)
{
    // An empty result means the lookup was cancelled; both boxes keep their text.
    if (!row)
        return;
    code->setText((*row)[QStringLiteral("CODIGO")].toString());
    name->setText(partyName(*row));
    // Puts the cursor at the start so the beginning of a long name is visible.
    name->setCursorPosition(0);
}

} // namespace

void chooseCustomer(Session& session, QWidget* parent, QLineEdit* code, QLineEdit* name)
{
    fillFrom(lookupCustomer(session, parent), code, name);
}

void chooseSupplier(Session& session, QWidget* parent, QLineEdit* code, QLineEdit* name)
{
    fillFrom(lookupSupplier(session, parent), code, name);
}

RowTextColour::RowTextColour(QObject* parent, std::function<std::optional<QColor>(int row)> colourOf)
    : QStyledItemDelegate(parent)
    , m_colourOf(std::move(colourOf))
{
}

void RowTextColour::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The text colour is overridden only when the callback returns one. Otherwise the row keeps
    // the style's colour.
    if (const auto colour = m_colourOf(index.row())) {
        option->palette.setColor(QPalette::Text, *colour);
    }
}

} // namespace fin::ui::receivable
