/*
 * Declares the column and group helpers and one factory per report layout. Each defined factory
 * fills a BandedLayout. The enums pick between variants of one layout.
 */
#pragma once

// The layouts of the reports, described as data.

#include "reports/banded.h"

namespace fin::reports::layouts {

// Column helpers: field, caption, relative width.
Column text(const char* field, const QString& caption, double width);
Column integer(const char* field, const QString& caption, double width);
Column money(const char* field, const QString& caption, double width);
Column date(const char* field, const QString& caption, double width);
Column moment(const char* field, const QString& caption, double width);
// "code - name" of two columns.
Column named(const char* code, const char* name, const QString& caption, double width);
// The first money column minus the second.
Column difference(const char* field, const char* minus, const QString& caption, double width);

// datePart and nameField default to off and none. payments and receivableHistory set datePart on a
// moment column, and returnList passes DESC_OCORRENCIA as nameField.
Group group(const char* field, const QString& caption, const QString& footer, bool datePart = false,
            const char* nameField = nullptr);

std::unique_ptr<ReportLayout> openPayables(const QString& title);
std::unique_ptr<ReportLayout> payments(const QString& title, bool byPaymentDate);
std::unique_ptr<ReportLayout> chequesIssued();

// DueDate groups by due date, EntryThenDueDate by entry date and then due date, and Customer by
// customer name.
enum class ReceivableGrouping { DueDate, EntryThenDueDate, Customer };
std::unique_ptr<ReportLayout> openReceivables(const QString& title, ReceivableGrouping grouping);
std::unique_ptr<ReportLayout> receivableHistory(const QString& title, bool byPaymentDate);
// Each value sets its own title and the columns between Cliente and Valor.
enum class ChequeReport { Open, Returned, Cleared };
std::unique_ptr<ReportLayout> chequesReceived(ChequeReport which);

std::unique_ptr<ReportLayout> managementResult();
std::unique_ptr<ReportLayout> movements(const QString& title);
std::unique_ptr<ReportLayout> salesSummary();
std::unique_ptr<ReportLayout> receiptList(const QString& title);
std::unique_ptr<ReportLayout> returnList();

} // namespace fin::reports::layouts
