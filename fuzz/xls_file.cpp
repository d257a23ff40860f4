// The .xls reader in this process (freexl and the record scan) over any
// bytes: the sheet names and sheets, or an AutomationError.
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_input.h"
#include "platform/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moltra;
    const auto path = fuzz::writeInput(fuzz::asText(data, size), "in.xls");
    try {
        int read = 0;
        for (const std::string& name : platform::listXlsWorksheets(path)) {
            if (++read > 4) break;
            try {
                (void)platform::readXlsWorksheet(path, name);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
