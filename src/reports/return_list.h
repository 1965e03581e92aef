#pragma once

// The rows of the return list ("rptRetornoBancario240"): the return table
// as the return windows hold it, every column in its order.

#include "cnab/retorno/return_row.h"
#include "reports/model.h"

#include <memory>
#include <vector>

namespace fin::reports {

std::shared_ptr<TableModel> returnListModel(const std::vector<cnab::ReturnRow>& rows);

} // namespace fin::reports
