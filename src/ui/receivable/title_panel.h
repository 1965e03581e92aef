#pragma once

#include <QWidget>

#include <vector>

class QLineEdit;

namespace fin::finance {
struct ReceivableTitle;
}

namespace fin::ui::receivable {

// The read-only data of the selected title, as each action page of the
// receivable query repeats it.
class TitlePanel : public QWidget {
    Q_OBJECT

public:
    // The boxes a page shows, in its order.
    enum class Layout { Receipt, Change };
    TitlePanel(QWidget* parent, Layout layout);
    // Shows the title, or empties every box when there is none.
    void showTitle(const finance::ReceivableTitle* title);
    QLineEdit* box(const QString& objectName) const;

private:
    std::vector<int> m_boxes;   // indexes into the table of boxes
};

} // namespace fin::ui::receivable
