#pragma once

#include "cnab/auxiliar.h"
#include "cnab/retorno/lines.h"
#include "cnab/retorno/return_row.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fin::cnab {

// A return file that cannot be read: names the line (1-based) and the field.
class ReturnFileError : public FieldError {
public:
    ReturnFileError(std::int64_t line, std::string field, const std::string& message);
    std::int64_t line() const { return m_line; }
    const std::string& field() const { return m_field; }

private:
    std::int64_t m_line;
    std::string m_field;
};

enum class ReturnLayout { Cnab400, Cnab240 };

// Receives each row as soon as its record (or T/U pair) is complete.
using ReturnRowSink = std::function<void(ReturnRow&&)>;

// A reader: the file (Windows-1252; its bytes, or a source of its lines),
// the path of the file (trimmed into DADOS_RETORNO), and where the rows go,
// in file order.
using ReturnReaderFn = void (*)(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink);

void readBradesco400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink);
void readItau400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink);
void readBancoDoBrasil400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink);
void readSantander400(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink);
void readSicoob240(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink);

// What a bank code and layout lead to: a reader, or the message shown for a
// bank without one ("Banco não implementado" ...), or neither (a code the
// system does not know does nothing at all).
struct ReaderChoice {
    ReturnReaderFn reader = nullptr;
    std::string_view message;
    ReturnLayout layout = ReturnLayout::Cnab400;

    // Runs the reader; does nothing when there is none.
    void read(ReturnInput bytes, std::string_view path, const ReturnRowSink& sink) const;
    // Appends the file's rows to `rows` (a second file loaded joins the
    // first), room made once for as many rows as the file's size allows.
    // A stream's lines come without a size: its rows are appended as they come.
    void readInto(std::vector<ReturnRow>& rows, ReturnInput bytes, std::string_view path) const;
    std::vector<ReturnRow> readAll(ReturnInput bytes, std::string_view path) const;
};

// At most how many rows a file of this size gives: a detail is at least one
// record (CNAB 400) or a T and a U segment (CNAB 240) with its line end, so
// the header and trailer make this a slight over-count, never an under-count
// of files whose records are whole.
std::size_t estimatedReturnRows(std::size_t fileBytes, ReturnLayout layout);

ReaderChoice chooseReturnReader(int bankCode, ReturnLayout layout);

// Occurrence text of a bank's table for a layout, or empty for a code the
// table lacks (also for banks without a table).
std::string_view occurrenceText(int bankCode, ReturnLayout layout, int code);

// DESC_OCORRENCIA: that text cut to the column's width, held once for every
// row that carries it.
SharedText occurrenceDescription(int bankCode, ReturnLayout layout, int code);

} // namespace fin::cnab
