#include "session/tables.h"

#include <limits>

#include "core/numbers.h"
#include "core/run_failure.h"

namespace moltra {

void FrequencyTable::reset(std::int32_t runs, std::int32_t loci, std::int32_t positions) {
    runs_ = runs > 0 ? runs : 0;
    loci_ = loci > 0 ? loci : 0;
    positions_ = positions > 0 ? positions : 0;
    values_.assign(static_cast<std::size_t>(runs_) * static_cast<std::size_t>(loci_) *
                       static_cast<std::size_t>(positions_),
                   0.0f);
}

std::size_t FrequencyTable::offset(std::int32_t run, std::int32_t locus, std::int32_t position) const {
    return (static_cast<std::size_t>(run) * static_cast<std::size_t>(loci_) + static_cast<std::size_t>(locus)) *
               static_cast<std::size_t>(positions_) +
           static_cast<std::size_t>(position);
}

float FrequencyTable::operator()(std::int32_t run, std::int32_t locus, std::int32_t position) const {
    if (run < 0 || run >= runs_ || locus < 0 || locus >= loci_ || position < 0 || position >= positions_) return 0.0f;
    return values_[offset(run, locus, position)];
}

void FrequencyTable::set(std::int32_t run, std::int32_t locus, std::int32_t position, float value) {
    if (run < 0 || run >= runs_ || locus < 0 || locus >= loci_ || position < 0 || position >= positions_) return;
    values_[offset(run, locus, position)] = value;
}

const std::string& AlleleLists::emptyText() {
    static const std::string kEmpty;
    return kEmpty;
}

std::vector<std::string> AlleleLists::texts(std::int32_t list) const {
    std::vector<std::string> out;
    for (std::int32_t a = 1; a <= count(list); ++a) out.push_back(at(list, a));
    return out;
}

bool operator==(const AlleleLists& a, const AlleleLists& b) {
    if (a.data_ == b.data_) return true;
    if (a.size() != b.size()) return false;
    for (std::size_t l = 0; l < a.size(); ++l) {
        const auto list = static_cast<std::int32_t>(l);
        if (a.count(list) != b.count(list)) return false;
        for (std::int32_t p = 1; p <= a.count(list); ++p)
            if (a.at(list, p) != b.at(list, p)) return false;
    }
    return true;
}

AlleleLists::Builder::Builder(std::size_t lists, std::size_t entries) : data_(std::make_shared<Data>()) {
    data_->texts.emplace_back();
    numbers_.emplace(std::string_view(data_->texts.front()), 0);
    data_->starts.reserve(lists + 1);
    data_->starts.push_back(0);
    data_->entries.reserve(entries);
}

std::uint32_t AlleleLists::Builder::textNumber(std::string_view text) {
    if (auto it = numbers_.find(text); it != numbers_.end()) return it->second;
    const auto number = static_cast<std::uint32_t>(data_->texts.size());
    data_->texts.emplace_back(text);
    numbers_.emplace(std::string_view(data_->texts.back()), number);
    return number;
}

void AlleleLists::Builder::add(std::uint32_t number) {
    if (data_->entries.size() >= std::numeric_limits<std::uint32_t>::max())
        throw RunFailure(RunFailure::Kind::Overflow, "Overflow: more alleles than the program can list.");
    data_->entries.push_back(number);
}

void AlleleLists::Builder::endList() {
    auto& entries = data_->entries;
    while (entries.size() > data_->starts.back() && entries.back() == 0) entries.pop_back();
    data_->starts.push_back(static_cast<std::uint32_t>(entries.size()));
}

AlleleLists AlleleLists::Builder::finish() {
    AlleleLists lists;
    lists.data_ = std::move(data_);
    numbers_.clear();
    data_ = std::make_shared<Data>();
    return lists;
}

CohortEntry CohortEntry::single(double value) {
    CohortEntry e;
    e.kind = Kind::Number;
    const std::optional<float> held = singleValue(value);
    if (!held) throw RunFailure(RunFailure::Kind::Overflow, "Overflow: a number beyond any the program can hold.");
    e.value = *held;
    e.text = singleForm(e.value);
    return e;
}

CohortEntry CohortEntry::number(double value) {
    CohortEntry e = single(value);
    e.value = value;
    // The short form where it is exact and plain; else a longer exact one
    // (20010110, not "2.001011E+07").
    if (e.text.find('E') != std::string::npos || parseNumber(e.text) != value) {
        e.text = doubleForm(value);
        if (parseNumber(e.text) != value) e.text = generalForm(value, 17);
    }
    return e;
}

}  // namespace moltra
