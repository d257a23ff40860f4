#include "writers/common/companion_table.h"

namespace moltra::common {

std::string rawIdHeading(std::string_view program) {
    std::string heading("RAW ID\t");
    heading.append(program).append(" ID");
    return heading;
}

std::string populationKeyHeading(std::string_view program) {
    std::string heading("POPULATION ID\t\t");
    heading.append(program).append(" ID");
    return heading;
}

}  // namespace moltra::common
