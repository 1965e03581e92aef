#pragma once

// The printed receipt: a page drawn by code, not a banded list. One copy at
// the top of an A4 page, or two copies on one page with a cut line between
// them. Each copy carries the company's logo when its file exists, the
// receipt's number and amount, the payer and the receiver, the amount in
// figures and in words, what it refers to, the place and date, and the line
// the receiver signs on.
//
// Rows: the receipt datasets (NOME_CLIENTE, NOME_EMPRESA, VLR_MOVIMENTO,
// TEXTO_RECIBO, COD_RECIBO, DATA_MOVIMENTO, DES_CIDADE, COD_UF, IMGLOGO);
// each row is one page. The text parameter "ImgLogo" names the logo (a
// suite path, mapped under the base folder); without it, LOGO_EMP.bmp.

#include "reports/layout.h"

namespace fin::reports {

enum class ReceiptCopies { One, Two };

std::unique_ptr<ReportLayout> receiptLayout(ReceiptCopies copies, bool reissue);

// The receipt's sentence: "Recebi(emos) do pagador acima a importância de
// R$ 1.234,56 (um mil, ...), referente a: <text>."
QString receiptSentence(base::Money amount, const QString& text);
// "Goiânia - GO, 14 de março de 2031."
QString receiptPlaceAndDate(const QString& city, const QString& state, const base::Date& date);

} // namespace fin::reports
