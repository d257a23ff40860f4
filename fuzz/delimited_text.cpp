// The delimited-text import under one delimiter (MOLTRA_FUZZ_DELIMITER, the
// character's code) over any bytes: a table, an empty or too narrow source, or a read failure.
#include <cstdint>
#include <exception>
#include <string>

#include "app/import_text.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moltra;
    const auto path = fuzz::writeInput(fuzz::asText(data, size), "in.txt");
    const FieldFormat format{std::string(1, static_cast<char>(MOLTRA_FUZZ_DELIMITER))};
    for (std::int32_t columns : {1, 6}) {
        RawTable table;
        try {
            if (importDelimitedText(TextSource{path, format, format.commaSeparated()}, columns, table) ==
                TextImportResult::Read)
                for (std::int32_t r = 1; r <= table.lastRow(); ++r)
                    for (std::int32_t c = 1; c <= table.colCount(); ++c) (void)table.text(r, c);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
