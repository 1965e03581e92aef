#include "ui/cheques/cheque_widgets.h"

#include "ui/common/forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace fin::ui::cheques {

QLineEdit* makeDigitsEdit(QWidget* parent, const QString& objectName)
{
    QLineEdit* e = makeCodeEdit(parent, objectName);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    return e;
}

void above(QGridLayout* g, const QString& text, QWidget* w, int row, int column, int span)
{
    g->addWidget(labelFor(text, w, w->parentWidget()), row, column, 1, span);
    g->addWidget(w, row + 1, column, 1, span);
}

void tabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool anyTyped(QWidget* area)
{
    for (QLineEdit* e : area->findChildren<QLineEdit*>()) {
        // The line edits inside date boxes and lists are theirs, not typed here.
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        if (!e->isReadOnly() && e->isEnabled() && !e->text().trimmed().isEmpty() && e->text() != e->placeholderText())
            return true;
    }
    for (QPlainTextEdit* m : area->findChildren<QPlainTextEdit*>())
        if (m->isEnabled() && !m->toPlainText().trimmed().isEmpty())
            return true;
    return false;
}

} // namespace fin::ui::cheques
