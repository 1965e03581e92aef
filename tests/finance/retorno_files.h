/*
 * Helpers for the return tests: fixed-width field formatters, Bradesco CNAB 400 and Sicoob CNAB
 * 240 return files assembled column by column from Detail values, and ReturnDb, a temporary demo
 * database with direct inserts of collection accounts and receivable titles. RecordBuilder::put
 * takes 1-based inclusive column ranges, so put(4, 17, …) fills 14 characters. Detail defaults
 * describe a plain settlement (code 6, 100.00 paid) and Title defaults describe an open collection
 * title on the account ReturnDb::account() gives without arguments, so a test sets only the fields
 * it varies.
 */
#pragma once

// Shared by the return tests of the operations and of the windows: accounts
// and titles typed straight into the tables, return files built field by
// field.

#include "../cnab/retorno_records.h"
#include "data/database.h"
#include "data/statement.h"
#include "finance/retorno/load.h"
#include "finance/retorno/settle.h"
#include "sql.h"
#include "tempdb.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

namespace fin::test::retorno {

using base::Date;
using base::Money;
using cnab::test::RecordBuilder;

inline Money money(const char* text)
{
    // The parse result is dereferenced directly, so the text must be a valid amount such as
    // "100.00".
    return *Money::parse(text);
}

// "DDMMYY" / "DDMMYYYY" of a date.
inline std::string ddmmyy(const Date& d)
{
    const std::string iso = d.toIso();
    // toIso gives "YYYY-MM-DD": 2031-03-10 becomes "10", "03", "31", giving "100331".
    return iso.substr(8, 2) + iso.substr(5, 2) + iso.substr(2, 2);
}
inline std::string ddmmyyyy(const Date& d)
{
    const std::string iso = d.toIso();
    // Same slicing with the full year: 2031-03-10 gives "10032031".
    return iso.substr(8, 2) + iso.substr(5, 2) + iso.substr(0, 4);
}

inline std::string digits(long long value, int width)
{
    std::string s = std::to_string(value);
    // Left zero padding, e.g. digits(6, 2) gives "06"; the value must fit in width digits.
    return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}
inline std::string cents(const char* amount, int width)
{
    // The amount goes in as whole cents: "100.00" is 10000, written as "0000000010000" in 13
    // columns.
    return digits(money(amount).cents(), width);
}
inline std::string padRight(std::string s, int width)
{
    // resize pads with spaces or cuts to width: "123/1" in 10 columns becomes "123/1" followed by
    // five spaces.
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

// One Bradesco CNAB 400 detail: the fields the return reads.
struct Detail {
    std::string nosso;                 // 11 digits as the bank writes them
    int code = 6;
    Date ocorrencia = Date::fromYmd(2031, 3, 10);   // a null date: zeros, as banks leave it
    // nullopt writes zeros in the due date field; the load tests use it for occurrence 17.
    std::optional<Date> vencimento = Date::fromYmd(2031, 3, 5);
    const char* valor = "100.00";
    const char* pago = "100.00";
    const char* juros = "0.00";
    std::string numDoc = "123/1";
};

// A number shorter than its field gets the bank's leading zeros.
inline std::string zeroLeft(const std::string& s, std::size_t width)
{
    // Unlike digits, it takes text and leaves a longer or equally long string untouched: "1234" at
    // 11 gives "00000001234", and eleven blanks stay blanks.
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

inline std::string bradescoDetail(const Detail& d)
{
    RecordBuilder r(400);
    // Columns read back: 71–81 nosso número, 109–110 occurrence code, 111–116 occurrence date,
    // 117–126 document number, 147–152 due date, 153–165 face value, 254–266 amount paid, 267–279
    // interest; the sequence "000002" is the same on every detail.
    r.put(1, 3, "102").put(4, 17, "12095870000170").put(22, 24, "009").put(25, 29, "01467").put(30, 36, "0019669")
        .put(37, 37, "7").put(71, 81, zeroLeft(d.nosso, 11)).put(82, 82, "3").put(109, 110, digits(d.code, 2))
        .put(111, 116, d.ocorrencia.isNull() ? "000000" : ddmmyy(d.ocorrencia)).put(117, 126, padRight(d.numDoc, 10))
        .put(147, 152, d.vencimento ? ddmmyy(*d.vencimento) : "000000").put(153, 165, cents(d.valor, 13))
        .put(254, 266, cents(d.pago, 13)).put(267, 279, cents(d.juros, 13)).put(395, 400, "000002");
    return r.str();
}

// A whole Bradesco file: header, the details, trailer; CR LF line ends.
inline std::string bradescoFile(const std::vector<Detail>& details)
{
    // Each line is 400 characters plus CR LF, 402 bytes, so detail n starts at byte 402·n; the
    // load test edits bytes by that count.
    std::string out = RecordBuilder(400).put(1, 19, "02RETORNO01COBRANCA").str() + "\r\n";
    for (const Detail& d : details)
        out += bradescoDetail(d) + "\r\n";
    out += RecordBuilder(400).put(1, 1, "9").str() + "\r\n";
    return out;
}

// A Sicoob CNAB 240 title: its segments T and U.
inline std::string sicoobFile(const std::vector<Detail>& details)
{
    std::string out = RecordBuilder(240).put(1, 8, "75600000").str() + "\r\n";
    for (const Detail& d : details) {
        out += RecordBuilder(240)
                   .put(1, 8, "75600013").put(14, 14, "T").put(16, 17, digits(d.code, 2))
                   .put(38, 46, zeroLeft(d.nosso, 9).substr(zeroLeft(d.nosso, 9).size() - 9)).put(58, 58, "1")
                   .put(59, 73, padRight(d.numDoc, 15))
                   .put(74, 81, d.vencimento ? ddmmyyyy(*d.vencimento) : "00000000").put(82, 96, cents(d.valor, 15))
                   .str()
            + "\r\n";
        out += RecordBuilder(240)
                   .put(1, 8, "75600013").put(14, 14, "U").put(18, 32, cents(d.juros, 15))
                   .put(78, 92, cents(d.pago, 15)).put(138, 145, ddmmyyyy(d.ocorrencia))
                   .str()
            + "\r\n";
    }
    out += RecordBuilder(240).put(1, 8, "75699999").str() + "\r\n";
    return out;
}

inline QString sourceFile(const char* relative)
{
    // FIN_SOURCE_DIR is joined by literal concatenation, so it must expand to a string literal.
    return QStringLiteral(FIN_SOURCE_DIR "/tests/data/cnab/") + QString::fromUtf8(relative);
}

// A title of bank collection typed straight into CONTA_RECEBER.
struct Title {
    int emp = 1;
    int doc = 0;
    int parc = 1;
    int cliente = 1;
    QString nosso;
    int banco = 237;
    QString agencia = QStringLiteral("01467");
    QString conta = QStringLiteral("0019669");
    const char* valor = "100.00";
    std::optional<const char*> recebido = std::nullopt;
    Date vencimento = Date::fromYmd(2031, 3, 5);
    std::optional<Date> pago = std::nullopt;
    QString tipPgto = QStringLiteral("1");
    // Paid, cancelled "S" or a TIP_PGTO other than "1" each keep the load test's titles from
    // matching.
    QString cancelado = QStringLiteral("N");
};

// A database with the demo's customers, plus the collection accounts of the
// tests (none of the demo's titles is on them).
struct ReturnDb {
    TempDb tmp{TempDb::Content::Demo};
    // Bound to tmp's database; it works because tmp is declared first and so is built first.
    data::Database& db = tmp.db();

    finance::ReturnAccount account(int banco = 237, const QString& agencia = QStringLiteral("01467"),
                                   const QString& conta = QStringLiteral("0019669"))
    {
        // Inserts only when that bank, agency and account is missing, so fixtures and tests can
        // call it repeatedly for the same account.
        if (count(db, "SELECT COUNT(*) FROM CONTA_CORRENTE WHERE COD_BANCO = :B AND COD_AGENCIA = :A "
                      "AND COD_CONTA_CORRENTE = :C",
                  {{"B", banco}, {"A", agencia}, {"C", conta}})
            == 0)
            exec(db,
                 "INSERT INTO CONTA_CORRENTE (COD_EMP, COD_BANCO, COD_AGENCIA, COD_CONTA_CORRENTE, "
                 "DIGITO_CONTA_CORRENTE, COD_NOSSO_NUM, COD_TIP_DOC) VALUES (1, :B, :A, :C, '7', '0', 1)",
                 {{"B", banco}, {"A", agencia}, {"C", conta}});
        // The returned account always carries company 1 and digit "7", the values it inserts.
        return {1, banco, agencia, conta, QStringLiteral("7")};
    }

    void title(const Title& t)
    {
        // Empty optionals are bound as an empty data::Value; every title gets the same
        // DAT_CADASTRO and the DES_OBS 'OBS ANTIGA'.
        exec(db,
             "INSERT INTO CONTA_RECEBER (COD_EMP, COD_DOC, COD_PARC, COD_CLIENTE, DAT_CADASTRO, DAT_VENCIMENTO, "
             "DAT_PGTO_TOTAL, VLR_TITULO, VLR_RECEBIDO, DES_OBS, COD_NOSSO_NUMERO, TIP_PGTO, COD_BANCO, COD_AGENCIA, "
             "COD_CONTA, STA_CANCELADO) VALUES (:EMP, :DOC, :PARC, :CLI, DATE '2031-02-01', :VENC, :PAGO, :VLR, :REC, "
             "'OBS ANTIGA', :NOSSO, :TIP, :BANCO, :AG, :CONTA, :CANC)",
             {{"EMP", t.emp}, {"DOC", t.doc}, {"PARC", t.parc}, {"CLI", t.cliente}, {"VENC", t.vencimento},
              {"PAGO", t.pago ? data::Value(*t.pago) : data::Value()}, {"VLR", money(t.valor)},
              {"REC", t.recebido ? data::Value(money(*t.recebido)) : data::Value()}, {"NOSSO", t.nosso},
              {"TIP", t.tipPgto}, {"BANCO", t.banco}, {"AG", t.agencia}, {"CONTA", t.conta}, {"CANC", t.cancelado}});
    }

    // One column of the title with that document.
    data::Value titleColumn(int doc, const char* column, int parc = 1)
    {
        // The column name is pasted into the SQL text, and at(0).at(0) expects a row for that
        // document and installment.
        const QString sql = QStringLiteral("SELECT %1 FROM CONTA_RECEBER WHERE COD_DOC = :DOC AND COD_PARC = :PARC")
                                .arg(QString::fromUtf8(column));
        return query(db, sql.toUtf8().constData(), {{"DOC", doc}, {"PARC", parc}}).at(0).at(0);
    }

    int history() { return count(db, "SELECT COUNT(*) FROM HIST_CONTA_RECEBER"); }
};

} // namespace fin::test::retorno
