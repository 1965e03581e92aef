#pragma once

// Small pieces the cheque and receipt windows share.

#include <QString>

#include <initializer_list>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace fin::ui::cheques {

// A code box that takes digits only (up to nine): letters are refused as typed.
QLineEdit* makeDigitsEdit(QWidget* parent, const QString& objectName);

// Label above its control, in a grid.
void above(QGridLayout* g, const QString& text, QWidget* w, int row, int column, int span = 1);

// Tab (and Enter) visit these in this order.
void tabChain(std::initializer_list<QWidget*> chain);

// Whether the window holds anything typed worth asking about before closing.
bool anyTyped(QWidget* area);

} // namespace fin::ui::cheques
