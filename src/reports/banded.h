#pragma once

// The banded list: column headings on every page, one line per row, group
// lines with their totals, a grand total of every money column and summary
// lines. Described as data; the rows stay in the model and each page is
// drawn from them when it is asked for.

#include "reports/cells.h"
#include "reports/layout.h"

#include <optional>
#include <vector>

namespace fin::reports {

enum class Align { Left, Center, Right };

struct Column {
    QString field;                 // the model's column
    QString caption;
    double width = 20;             // relative: the columns share the line in proportion
    Format format = Format::Text;
    // A second column combined with the first: "code - name" for texts,
    // first minus second for money (a missing value counts as zero).
    QString field2;
    std::optional<Align> align;    // default: numbers right, dates centred, texts left

    Align alignment() const;
    bool totalled() const { return format == Format::Money; }
};

struct Group {
    QString field;           // the rows are ordered by it; a new value starts a group
    QString caption;         // "Vencimento: "
    QString footer;          // "Total do vencimento"
    QString nameField;       // shown after the value: "Cliente: 12 - NAME"
    bool datePart = false;   // a moment grouped by its date
};

// A line under the grand total: the total of one money column minus another.
struct SummaryLine {
    QString caption;         // "Saldo do período"
    QString plusField;
    QString minusField;
};

inline const QString kNoRows = QStringLiteral("Nenhum registro");

class BandedLayout final : public ReportLayout {
public:
    QString reportTitle;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Column> columns;
    std::vector<Group> groups;          // outermost first
    QString grandTotal = QStringLiteral("Total geral");   // empty: no grand total
    std::vector<SummaryLine> summary;

    QString title() const override { return reportTitle; }
    std::unique_ptr<PreparedReport> prepare(std::shared_ptr<const ReportModel> model,
                                            ReportContext context) const override;
};

} // namespace fin::reports
