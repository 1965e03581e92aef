#pragma once

#include "data/statement.h"
#include "finance/receivable/records.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace fin::ui {

class Session;
class ReadOnlyGrid;

namespace receivable {

// What the two financial records share: the search panel (company and one
// party, with its lookup and name box), the "Consultar" page with the title
// grid ordered by a click on a title, and the bottom panel with the legend,
// the ordering hint and "&Sair".
class RecordWindow : public QDialog {
    Q_OBJECT

public:
    struct Party {
        QString label;        // "Cliente:" or "Fornecedor:"
        QString codeName;     // object name of the code box
        QString field;        // the operations' name for it
        QString lookupName;   // object name of the lookup button
        std::function<void(Session&, QWidget*, QLineEdit*, QLineEdit*)> choose;
    };
    using Search = std::function<finance::RecordSearchResult(data::Database&, const QString&, const QString&)>;

    RecordWindow(Session& session, QWidget* parent, const Party& party, Search search);

    ReadOnlyGrid* grid() const { return m_grid; }
    // The title grid's current row, or nothing.
    const data::Row* currentTitle() const;

protected:
    Session& session() { return m_session; }
    QVBoxLayout* pageLayout() const { return m_pageLayout; }
    QWidget* bottomPanel() const { return m_bottom; }
    // Runs the search with the codes on screen; `keep` is called with each row
    // to find the one to select again (none: the first).
    void search(const std::function<bool(const data::Row&)>& keep = {});
    // Called after each search and row change.
    virtual void titleChanged() {}

private:
    void btnPesquisarClick();

    Session& m_session;
    Search m_search;
    QLineEdit* m_codEmp = nullptr;
    QComboBox* m_empresa = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QTabWidget* m_pages = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    ReadOnlyGrid* m_grid = nullptr;
    QWidget* m_bottom = nullptr;
};

} // namespace receivable
} // namespace fin::ui
