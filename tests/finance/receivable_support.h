#pragma once

// Shared by the receivable operation tests.

#include "data/database.h"
#include "data/statement.h"
#include "finance/receivable/actions.h"
#include "finance/receivable/entry.h"
#include "finance/receivable/query.h"
#include "finance/receivable/texts.h"
#include "payable_support.h"   // PrintTo
#include "sql.h"

#include <gtest/gtest.h>

#include <optional>

namespace fin::test::receivable {

using test::count;
using test::exec;
using test::Params;
using test::query;

// The workstation's date: deliberately not the server's, so a test sees
// which of the two a column got.
inline const base::Date kToday = base::Date::fromYmd(2031, 3, 14);

// How many rows the actions write to: a refused action leaves these as they were.
struct Written {
    int titles = 0, open = 0, history = 0, cash = 0, bank = 0;
    QString received;   // every VLR_RECEBIDO, so a refused receipt shows
    bool operator==(const Written&) const = default;
};
inline Written written(data::Database& db)
{
    QString received;
    for (const auto& r : query(db, "SELECT VLR_RECEBIDO FROM CONTA_RECEBER ORDER BY COD_DOC, COD_PARC"))
        received += r.at(0).toString() + u';';
    return {count(db, "SELECT COUNT(*) FROM CONTA_RECEBER"),
            count(db, "SELECT COUNT(*) FROM CONTA_RECEBER WHERE DAT_PGTO_TOTAL IS NULL"),
            count(db, "SELECT COUNT(*) FROM HIST_CONTA_RECEBER"), count(db, "SELECT COUNT(*) FROM MOVIMENTO_CAIXA"),
            count(db, "SELECT COUNT(*) FROM MOVIMENTO_BANCO"), received};
}

// An open title of company 1, document type 2, typed straight into the table.
struct TitleRow {
    int doc = 0;
    const char* value = "100.00";
    int cliente = 1;
    std::optional<int> vendedor = 1;
    base::Date vencimento = base::Date::fromYmd(2031, 4, 10);
    const char* obs = "OBS DO TITULO";
    std::optional<int> pedido = std::nullopt;
    std::optional<int> carga = std::nullopt;
};
inline void insertTitle(data::Database& db, const TitleRow& t)
{
    exec(db,
         "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, COD_VENDEDOR, DAT_CADASTRO, "
         "DAT_VENCIMENTO, VLR_FATURA, VLR_TITULO, VLR_JURO_DIARIO, VLR_MULTA, DES_OBS, TIP_PGTO, COD_PEDIDO, "
         "COD_CARGA) VALUES (1, :DOC, 1, :CLI, :VEND, DATE '2031-03-01', :VENC, 500, :VLR, 0.30, 2, :OBS, '2', "
         ":PED, :CARGA)",
         {{"DOC", t.doc}, {"CLI", t.cliente}, {"VEND", t.vendedor}, {"VENC", t.vencimento},
          {"VLR", *base::Money::parse(t.value)}, {"OBS", QString::fromUtf8(t.obs)}, {"PED", t.pedido},
          {"CARGA", t.carga}});
}

// The open title of company 1 with that document, as the search lists it.
inline finance::ReceivableTitle listed(data::Database& db, int doc, int cliente = 1)
{
    const auto r = finance::searchOpenReceivables(db, {QStringLiteral("1"), QString::number(cliente)});
    for (const auto& t : r.titles)
        if (t.codDoc == doc)
            return t;
    ADD_FAILURE() << "title " << doc << " not listed";
    return {};
}

// A full cash receipt of `paid` with the value check on, as the page starts it.
inline finance::ReceiptInput receipt(const char* paid, finance::ReceiptType type = finance::ReceiptType::Total)
{
    finance::ReceiptInput r;
    r.vlrPago = QString::fromUtf8(paid);
    r.tipoRecebimento = type;
    r.dataPagto = QStringLiteral("12/03/2031");
    r.dataPagtoParcial = QStringLiteral("11/03/2031");
    r.codHistorico = QStringLiteral("3");
    r.complemento = finance::ReceivableTexts::defaultComplement;
    return r;
}

} // namespace fin::test::receivable
