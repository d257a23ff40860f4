// The order of the cohort list build, checked against the insertion rules
// followed one entry at a time on a plain list.
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dataset/cohort_build.h"

namespace moltra::test {
namespace {

CohortEntry text(std::string t) {
    CohortEntry e;
    e.text = std::move(t);
    return e;
}

CohortEntry typed(double value) {
    CohortEntry e;
    e.kind = CohortEntry::Kind::Number;
    e.value = value;
    e.text = std::to_string(value);
    return e;
}

// Numbers by value and before every text; texts by character code.
int compare(const CohortEntry& a, const CohortEntry& b) {
    if (a.isNumber() != b.isNumber()) return a.isNumber() ? -1 : 1;
    if (a.isNumber()) return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    return a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
}

// Each value in turn: a non-number at the end; a number at the front when
// below the first entry, at the end (before a closing "NULL") when above the
// bounding entry, else before the first greater entry.
std::vector<std::int32_t> insertOneByOne(const std::vector<CohortEntry>& values) {
    std::vector<std::int32_t> list;
    auto at = [&](std::size_t i) -> const CohortEntry& { return values[static_cast<std::size_t>(list[i])]; };
    for (std::int32_t v = 0; v < static_cast<std::int32_t>(values.size()); ++v) {
        const CohortEntry& value = values[static_cast<std::size_t>(v)];
        if (!dataset::detail::isNumericEntry(value) || list.empty()) {
            list.push_back(v);
        } else if (compare(value, at(0)) < 0) {
            list.insert(list.begin(), v);
        } else {
            const bool nullLast = !at(list.size() - 1).isNumber() && at(list.size() - 1).text == "NULL";
            if ((nullLast && list.size() == 1) || compare(value, at(list.size() - (nullLast ? 2 : 1))) > 0) {
                list.insert(nullLast ? list.end() - 1 : list.end(), v);
            } else {
                std::size_t i = 0;
                while (compare(at(i), value) <= 0) ++i;
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), v);
            }
        }
    }
    return list;
}

// Distinct values drawn from a mix that reaches every rule: numbers written
// as text (in text order among themselves), typed numbers, "NULL", and texts
// that sort before and after the digits.
std::vector<CohortEntry> randomValues(std::mt19937& random, std::size_t count) {
    static const std::vector<std::string> kTexts = {"NULL", "abc", "Zed", "#7", "-x", "unk", " ", "NA", "juvenile"};
    static const std::vector<std::string> kForms = {"", "-", " ", "0", "+"};
    std::vector<CohortEntry> values;
    std::set<std::string> seen;
    for (std::size_t k = 0; values.size() < count; ++k) {
        CohortEntry e;
        switch (random() % 6) {
            case 0: e = text(kTexts[random() % kTexts.size()] + (random() % 2 ? std::to_string(k) : "")); break;
            case 1: e = typed(static_cast<double>(random() % 5000)); break;
            case 2: e = text("NULL"); break;
            default:
                e = text(kForms[random() % kForms.size()] + std::to_string(random() % 5000) +
                         (random() % 4 ? "" : ".5"));
                break;
        }
        std::string key = (e.isNumber() ? "n" : "t") + (e.isNumber() ? std::to_string(e.value) : e.text);
        if (!seen.insert(key).second) continue;
        values.push_back(e);
    }
    return values;
}

TEST(CohortBuildOrder, EqualsInsertingOneByOne) {
    std::mt19937 random(2111);
    for (int trial = 0; trial < 3000; ++trial) {
        auto values = randomValues(random, 1 + random() % 40);
        ASSERT_EQ(dataset::detail::buildOrder(values), insertOneByOne(values)) << "trial " << trial;
    }
}

TEST(CohortBuildOrder, EqualsInsertingOneByOneOverThousandsOfCohorts) {
    // Enough entries that the list is held in many blocks.
    std::mt19937 random(1999);
    for (std::size_t count : {700u, 4000u}) {
        auto values = randomValues(random, count);
        ASSERT_EQ(dataset::detail::buildOrder(values), insertOneByOne(values)) << count << " values";
    }
}

}  // namespace
}  // namespace moltra::test
