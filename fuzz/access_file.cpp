// The Access reader in this process (libmdb and the record decoding) over any
// bytes: the tables, queries and their records, or an AutomationError.
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_input.h"
#include "platform/mdb_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moltra;
    const auto path = fuzz::writeInput(fuzz::asText(data, size), "in.mdb");
    try {
        platform::MdbReader reader(path);
        for (bool queries : {false, true}) {
            int read = 0;
            for (const std::string& name : queries ? reader.queryNames() : reader.tableNames()) {
                if (++read > 8) break;
                try {
                    (void)reader.read(name, queries);
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
