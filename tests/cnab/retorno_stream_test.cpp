// A return file read from a stream, in pieces of any size, gives the same
// lines and rows as the file in memory; a line with no end in sight is
// refused by its number instead of being held in memory.

#include "cnab/retorno/record.h"
#include "cnab/retorno/retorno.h"
#include "retorno_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace fin::cnab;

namespace {

// Hands out `bytes` `piece` bytes at a time.
StreamLines pieces(const std::string& bytes, std::size_t piece, std::size_t* offset)
{
    return StreamLines([&bytes, piece, offset](char* buffer, std::size_t capacity) {
        const std::size_t n = std::min({piece, capacity, bytes.size() - *offset});
        std::memcpy(buffer, bytes.data() + *offset, n);
        *offset += n;
        return n;
    });
}

} // namespace

TEST(ReturnStream, PiecesOfAnySizeGiveTheSameLines)
{
    // Every kind of line end, a CR and its LF in different pieces, blank
    // lines, and a last line without its end.
    const std::string bytes = "a\r\nbb\ncc\r\rdd\n\n  \r\nee\r\n\r\nff";
    const std::vector<std::string> expected = test::numberedLines(std::string_view(bytes));
    ASSERT_EQ(expected, (std::vector<std::string>{"1:a", "2:bb", "3:cc", "5:dd", "8:ee", "10:ff"}));
    for (const std::size_t piece : {1u, 2u, 3u, 5u, 64u}) {
        std::size_t offset = 0;
        StreamLines source = pieces(bytes, piece, &offset);
        EXPECT_EQ(test::numberedLines(source), expected) << "pieces of " << piece;
    }
}

TEST(ReturnStream, ALineWithoutEndIsRefusedByItsNumber)
{
    const std::string bytes = "0header\r\n" + std::string(kMaxReturnLine + 10, '\0');
    std::size_t offset = 0;
    StreamLines source = pieces(bytes, 4096, &offset);
    for (ReturnInput input : {ReturnInput(std::string_view(bytes)), ReturnInput(source)}) {
        try {
            test::numberedLines(input);
            ADD_FAILURE() << "read";
        } catch (const ReturnFileError& e) {
            EXPECT_EQ(e.line(), 2);
            EXPECT_STREQ(e.what(), "Linha 2: mais de 65536 caracteres sem fim de linha; não é um arquivo de retorno");
        }
    }
    // Read only a little past the limit: nothing like the whole input is held.
    EXPECT_LT(offset, 3 * kMaxReturnLine);
}

TEST(ReturnStream, RowsFromAStreamEqualRowsFromMemory)
{
    std::string detail(400, '0');
    detail[0] = '1';
    detail.replace(108, 2, "06");
    detail.replace(110, 6, "150515");
    const std::string file = std::string(400, ' ').replace(0, 1, "0") + "\r\n" + detail + "\r\n" + detail + "\n"
                             + std::string(400, ' ').replace(0, 1, "9");
    const ReaderChoice bradesco = chooseReturnReader(237, ReturnLayout::Cnab400);
    const auto fromMemory = bradesco.readAll(std::string_view(file), "x.ret");
    std::size_t offset = 0;
    StreamLines source = pieces(file, 7, &offset);
    const auto fromStream = bradesco.readAll(source, "x.ret");
    ASSERT_EQ(fromMemory.size(), 2u);
    ASSERT_EQ(fromStream.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fromStream[i].DT_OCORRENCIA, fromMemory[i].DT_OCORRENCIA);
        EXPECT_EQ(fromStream[i].COD_MOT_OCORRENCIA, 6);
        EXPECT_EQ(fromStream[i].DESC_OCORRENCIA, fromMemory[i].DESC_OCORRENCIA);
    }
}
