#pragma once

#include "base/date.h"
#include "base/money.h"
#include "cnab/retorno/retorno.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace fin::finance {

// The company bank account whose bank sent the file: its bank chooses the
// reader, and the titles are matched on it.
struct ReturnAccount {
    int codEmp = 0;
    int codBanco = 0;
    QString codAgencia;
    QString codContaCorrente;
    QString digito;   // DIGITO_CONTA_CORRENTE
};

// The open title a detail was matched to: its identity, and the values it
// held when the file was loaded. The settlement changes it only while it
// still holds them.
struct MatchedTitle {
    int codEmp = 0;
    int codDoc = 0;
    int codParc = 0;
    int codCliente = 0;
    base::Date datVencimento;
    std::optional<base::Money> vlrTitulo;
    std::optional<base::Money> vlrRecebido;
    std::optional<base::Money> vlrJuroRecebido;
    std::optional<base::Money> vlrAbatimento;
    std::optional<QString> staCancelado;
    QString codNossoNumero;   // as stored: the number without its leading zeros
};

// One file read into the table.
struct LoadedReturnFile {
    QString path;
    ReturnAccount account;
    QByteArray sha256;   // of the file's bytes, in hex
    qint64 size = 0;
};

enum class ReturnMatch : std::int8_t { NotFound, Found, Ambiguous };

// What a load found for each of its details, in the reader's order.
struct FileMatches {
    std::vector<MatchedTitle> titles;
    // Per detail: an index into `titles`, or kNotFound / kAmbiguous.
    std::vector<std::int32_t> rowTitle;
    static constexpr std::int32_t kNotFound = -1;
    static constexpr std::int32_t kAmbiguous = -2;
};

// The return table of a window: the details of every file loaded since the
// last settlement or exit, ordered by occurrence code and then due date (an
// empty date first), rows of equal keys in the order they were read. Each
// row remembers its file and the title it was matched to.
class ReturnTable {
public:
    explicit ReturnTable(cnab::ReturnLayout layout) : m_layout(layout) {}

    cnab::ReturnLayout layout() const { return m_layout; }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const std::vector<cnab::ReturnRow>& rows() const { return m_rows; }
    const cnab::ReturnRow& row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }

    ReturnMatch match(int i) const;
    // The matched title of a row, or nullptr.
    const MatchedTitle* title(int i) const;
    const LoadedReturnFile& file(int i) const;
    const std::vector<LoadedReturnFile>& files() const { return m_files; }
    int fileIndex(int i) const { return m_info[static_cast<std::size_t>(i)].file; }

    // Adds one file's details (COD_CLIENTE and RAZAO_CLIENTE already set) and
    // orders the whole table again.
    void append(LoadedReturnFile file, std::vector<cnab::ReturnRow> rows, FileMatches matches);
    void clear();

private:
    struct RowInfo {
        std::int32_t title;   // index into m_titles, or a FileMatches marker
        std::uint16_t file;
    };

    cnab::ReturnLayout m_layout;
    std::vector<cnab::ReturnRow> m_rows;
    std::vector<RowInfo> m_info;
    std::vector<MatchedTitle> m_titles;
    std::vector<LoadedReturnFile> m_files;
};

// The occurrence codes a window settles: 6 and 15 (CNAB 400), 6 and 17 (CNAB 240).
bool settlesOccurrence(cnab::ReturnLayout layout, int code);

} // namespace fin::finance
