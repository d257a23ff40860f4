#include "core/allele_codes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "core/output_file.h"

namespace moltra {

namespace {

// Digits only, with an optional leading minus: already a whole number.
bool plainWhole(std::string_view text) {
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

std::optional<std::int32_t> wholeAlleleValue(std::string_view text) {
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return wholeNumber(*value);
}

AlleleText::AlleleText(std::string_view text) : text_(text) {
    if (text.empty() || plainWhole(text)) return;
    const auto whole = wholeAlleleValue(text);
    if (!whole) return;
    const auto [end, ec] = std::to_chars(buffer_, buffer_ + sizeof buffer_, *whole);
    if (ec != std::errc()) return;
    size_ = static_cast<std::uint8_t>(end - buffer_);
    own_ = true;
}

void appendRight3(std::string& out, std::string_view allele) {
    const std::size_t length = textLength(allele);
    if (length >= 3) {
        out.append(allele.substr(textCutPoint(allele, length - 3)));
        return;
    }
    out.append(3 - length, '0');
    out.append(allele);
}

void appendRight3OrWhole(std::string& out, std::string_view allele) {
    if (allele.size() > 3 && plainWhole(allele))
        out.append(allele);
    else
        appendRight3(out, allele);
}

void appendAtLeast3(std::string& out, std::string_view allele) {
    if (allele.size() < 3) out.append(3 - allele.size(), '0');
    out.append(allele);
}

void appendAllele(std::string& out, std::string_view allele, AlleleForm form) {
    switch (form) {
    case AlleleForm::AsIs:
        out.append(allele);
        return;
    case AlleleForm::Right3:
        appendRight3(out, allele);
        return;
    case AlleleForm::AtLeast3:
        appendAtLeast3(out, allele);
        return;
    case AlleleForm::Right3OrWhole:
        appendRight3OrWhole(out, allele);
        return;
    }
}

AlleleCodes::AlleleCodes(const RawTable& table, AlleleForm form, std::optional<std::string_view> whenMissing)
    : table_(table), form_(form) {
    if (whenMissing) whenMissing_.emplace(*whenMissing);
}

const AlleleCodes::Entry& AlleleCodes::learn(std::uint32_t key) {
    if (key >= entries_.size()) entries_.resize(std::size_t{key} + 1);
    // A null cell reads as the empty text and is never missing.
    const std::string_view text = key == RawTable::nullKey() ? std::string_view() : table_.keyText(key);
    const bool missing = table_.isMissingKey(key);
    std::string code;
    appendAllele(code, AlleleText(missing && whenMissing_ ? std::string_view(*whenMissing_) : text), form_);
    Entry& e = entries_[key];
    e = keep(std::move(code));
    e.missing = missing;
    return e;
}

AlleleCodes::Entry AlleleCodes::keep(std::string code) {
    const std::size_t size = code.size();
    const char* data;
    if (size <= kSlot) {
        std::array<char, kSlot>& slot = slots_.emplace_back();
        slot.fill('\0');
        std::memcpy(slot.data(), code.data(), size);
        data = slot.data();
    } else {
        data = longCodes_.emplace_back(std::move(code)).data();
    }
    longest_ = std::max(longest_, size);
    return Entry{data, static_cast<std::uint32_t>(size), false};
}

void AlleleCodes::rowKeys(std::int32_t row, std::int32_t first, std::int32_t count, std::vector<std::uint32_t>& keys) {
    keys.resize(static_cast<std::size_t>(std::max(count, 0)));
    table_.keys(row, first, count, keys.data());
    const Entry* entries = entries_.data();
    std::size_t known = entries_.size();
    for (const std::uint32_t key : keys)
        if (key >= known || !entries[key].data) {
            learn(key);
            entries = entries_.data();
            known = entries_.size();
        }
}

void appendGenepopGenotype(std::string& out, const RawTable& table, std::int32_t row, std::int32_t col1) {
    appendRight3(out, alleleOr(table, row, col1, "000"));
    appendRight3(out, alleleOr(table, row, col1 + 1, "000"));
}

}  // namespace moltra
