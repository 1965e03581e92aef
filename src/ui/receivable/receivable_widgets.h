#pragma once

// Small pieces the receivable windows share.

#include "data/statement.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace fin::ui {
class Session;
}

namespace fin::ui::receivable {

// What the name box beside a customer or supplier code shows for a row of
// the standard lookup: its razão social, a hyphen and its fantasia name.
QString partyName(const data::Row& lookupRow);

// The small "..." button beside a code that opens a lookup; Enter on it
// opens the lookup instead of moving on.
QPushButton* makeLookupButton(QWidget* parent, const QString& objectName, const QString& hint = {});

// The customer (or supplier) lookup for a code box and its name box: a
// confirmed row fills both; cancelling changes nothing.
void chooseCustomer(Session& session, QWidget* parent, QLineEdit* code, QLineEdit* name);
void chooseSupplier(Session& session, QWidget* parent, QLineEdit* code, QLineEdit* name);

// Paints the text of whole rows: `colourOf(row)` gives the colour of a grid
// row, or nothing for the ordinary one.
class RowTextColour : public QStyledItemDelegate {
    Q_OBJECT

public:
    RowTextColour(QObject* parent, std::function<std::optional<QColor>(int row)> colourOf);
    std::optional<QColor> colourOf(int row) const { return m_colourOf(row); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<std::optional<QColor>(int row)> m_colourOf;
};

} // namespace fin::ui::receivable
