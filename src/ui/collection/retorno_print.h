#pragma once

#include <functional>

class QWidget;

namespace fin::finance {
class ReturnTable;
}

namespace fin::ui {

class Session;

// The return list ("rptRetornoBancario240") of the table through the report
// engine: previewed, printed or saved as the user chooses. Returns false when
// the user gave up in the print options; a failure throws.
bool printReturnList(Session& session, QWidget* parent, const finance::ReturnTable& table);

// Tests put another printer in place; an empty one restores the engine.
using ReturnListPrinter = std::function<bool(Session&, QWidget*, const finance::ReturnTable&)>;
void setReturnListPrinter(ReturnListPrinter printer);

} // namespace fin::ui
