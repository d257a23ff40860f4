/*
 * Turns the rows of an opened Access table into typed cell values. Text-like columns arrive as
 * strings that libmdb writes into buffers bound to them, while fixed-size types are decoded from
 * the record's bytes on the current page. readRecords checks and binds the columns, rewinds the
 * table and cracks each fetched record a second time, so buffers and page must both be read before
 * the next fetch. A guard puts the table's earlier bindings back on return or throw.
 */
#include "platform/mdb_records.h"

#include <mdbtools.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/number_text.h"
#include "core/serial_date.h"

namespace moltra::platform {

namespace {

// Types whose text libmdb decodes for us (character sets, compression, long
// values kept on other pages); all others are decoded from the record bytes.
bool boundAsText(int type) {
    return type == MDB_TEXT || type == MDB_MEMO || type == MDB_REPID || type == MDB_NUMERIC;
}

// Starts at the highest byte, so each shift makes room for the next lower one: bytes 34 12 (hex)
// give 0x12, then 0x1234. The result is zero-extended; readRecords restores signs by casting to
// the field's own width.
std::uint64_t littleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Zero means that no fixed-size decoding exists, and readRecords then stores a null. A newly
// supported type needs a size here as well as a case in the switch there.
int fixedSize(int type) {
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT: return 4;
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    default: return 0;
    }
}

// Decimal digits as libmdb gives them ("12.5000", "-0"), made the number's
// plain decimal text.
std::string trimDecimal(std::string s) {
    // Zeros are cut only after a decimal point, since "100" must stay as it is. "12.5000" becomes
    // "12.5", and "3.000" becomes "3." and then "3".
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // This test has to follow the trimming, because "-0.00" is "-0" only by now.
    if (s == "-0") s = "0";
    return s;
}

// Day 0 of the Access calendar is 30 December 1899, so a value on that day counts as a time
// without a date. 0.5 asks for the time alone, a later whole number for the date alone, and 0 for
// the time, so at least one of the two flags is true.
std::string dateText(double days) {
    DateTimeParts p = fromAccessDate(days);
    bool hasDate = !(p.year == 1899 && p.month == 12 && p.day == 30);
    bool hasTime = p.hour || p.minute || p.second;
    return isoDateTimeText(p, hasDate, hasTime || !hasDate);
}

struct Binding {
    MdbColumn* column;
    std::unique_ptr<char[]> buffer;
    // libmdb receives the address of this member, so a Binding must not move once it is bound.
    int length = 0;
};

// Restores the columns' own bindings however the reading ends.
class BindingGuard {
public:
    // Copies the pointers as they stand, so the guard must be built before the new buffers are
    // bound.
    explicit BindingGuard(std::vector<Binding>& b) : bindings_(b) {
        for (auto& x : bindings_) saved_.push_back({x.column->bind_ptr, x.column->len_ptr});
    }
    ~BindingGuard() {
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            bindings_[i].column->bind_ptr = saved_[i].first;
            bindings_[i].column->len_ptr = saved_[i].second;
        }
    }
    BindingGuard(const BindingGuard&) = delete;
    BindingGuard& operator=(const BindingGuard&) = delete;

private:
    std::vector<Binding>& bindings_;
    std::vector<std::pair<void*, int*>> saved_;
};

}  // namespace

std::string currencyText(long long tenThousandths) {
    bool negative = tenThousandths < 0;
    // Negating as unsigned is defined even for the smallest 64-bit value, whose magnitude does not
    // fit a signed one.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                       : static_cast<std::uint64_t>(tenThousandths);
    std::string out = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    // Padding to four digits keeps the place value: -10500 leaves 500, which becomes "0500", then
    // "05", giving "-1.05". For a zero remainder find_last_not_of returns npos, and npos + 1 is 0,
    // so the whole fraction is erased and no point is written.
    fraction.insert(0, 4 - fraction.size(), '0');
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::vector<std::vector<DbValue>> readRecords(S_MdbTableDef* table, const std::vector<unsigned>& columns) {
    MdbHandle* mdb = table->entry->mdb;
    const int pageSize = static_cast<int>(mdb->fmt->pg_size);

    std::vector<MdbColumn*> cols;
    std::vector<Binding> bindings;
    std::vector<int> bindingOf(columns.size(), -1);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        // g_ptr_array_index checks no bounds, so a bad position must be refused first.
        if (columns[k] >= table->num_cols) throw AutomationError("no such column");
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, columns[k]));
        cols.push_back(col);
        if (boundAsText(col->col_type)) {
            bindingOf[k] = static_cast<int>(bindings.size());
            bindings.push_back({col, std::make_unique<char[]>(mdb->bind_size + 1), 0});
        }
    }
    // Declared after bindings and therefore destroyed before it, while the vector it refers to
    // still exists. Pointers are taken only now that the vector has stopped growing, since growth
    // would move the length members.
    BindingGuard guard(bindings);
    for (auto& b : bindings) {
        b.column->bind_ptr = b.buffer.get();
        b.column->len_ptr = &b.length;
    }

    std::vector<std::vector<DbValue>> records;
    std::vector<MdbField> fields(table->num_cols);
    // Maps a column's position in the table to its entry in fields, as the cracked order need not
    // match the column list.
    std::vector<int> fieldOf(table->num_cols, -1);
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        // The record just fetched is still on the current page: crack it again
        // for the null flags and raw bytes that the text bindings do not give.
        int start = 0;
        size_t size = 0;
        // The fetch has already advanced cur_row past the record, hence the step back by one.
        if (table->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0)
            throw AutomationError("a record of table " + std::string(table->name) + " cannot be located");
        // Keeps the low 13 bits, the offset within the page; the bits above them are row flags.
        start &= 0x1fff;
        if (mdb_crack_row(table, start, size, fields.data()) < 0)
            throw AutomationError("a record of table " + std::string(table->name) + " cannot be decoded");
        for (unsigned i = 0; i < table->num_cols; ++i)
            if (fields[i].colnum >= 0 && static_cast<unsigned>(fields[i].colnum) < table->num_cols)
                fieldOf[static_cast<std::size_t>(fields[i].colnum)] = static_cast<int>(i);

        std::vector<DbValue> record;
        record.reserve(columns.size());
        for (std::size_t k = 0; k < columns.size(); ++k) {
            MdbColumn* col = cols[k];
            int f = fieldOf[columns[k]];
            if (f < 0) {
                record.push_back(DbValue::null());
                continue;
            }
            const MdbField& field = fields[static_cast<std::size_t>(f)];
            // Must precede the null test below, which would turn each "False" into a null.
            if (col->col_type == MDB_BOOL) {
                // A Yes/No field keeps its value in the null mask: set is Yes.
                record.push_back(DbValue::textValue(field.is_null ? "False" : "True"));
                continue;
            }
            if (field.is_null) {
                record.push_back(DbValue::null());
                continue;
            }
            if (bindingOf[k] >= 0) {
                const Binding& b = bindings[static_cast<std::size_t>(bindingOf[k])];
                std::string text(b.buffer.get(), strnlen(b.buffer.get(), mdb->bind_size));
                record.push_back(col->col_type == MDB_NUMERIC ? DbValue::number(trimDecimal(std::move(text)))
                                                              : DbValue::textValue(std::move(text)));
                continue;
            }
            int need = fixedSize(col->col_type);
            if (need == 0) {  // OLE objects, binary data, attachments: no cell text
                record.push_back(DbValue::null());
                continue;
            }
            // The bytes are read straight from the page buffer, so both the field's size and the
            // page's end are checked first. Four bytes at offset 4093 of a 4096-byte page would
            // end at 4097 and are refused.
            if (field.start < 0 || field.siz < need || field.start + need > pageSize)
                throw AutomationError("a field of table " + std::string(table->name) + " is damaged");
            const unsigned char* p = mdb->pg_buf + field.start;
            std::uint64_t raw = littleEndian(p, need);
            switch (col->col_type) {
            case MDB_BYTE: record.push_back(DbValue::number(std::to_string(raw))); break;
            case MDB_INT:
                // The narrowing cast brings back the sign: 0xFFFF is 65535 in raw and -1 here.
                record.push_back(DbValue::number(std::to_string(static_cast<std::int16_t>(raw))));
                break;
            case MDB_LONGINT:
                record.push_back(DbValue::number(std::to_string(static_cast<std::int32_t>(raw))));
                break;
            case MDB_MONEY:
                record.push_back(DbValue::number(currencyText(static_cast<std::int64_t>(raw))));
                break;
            case MDB_FLOAT:
                // bit_cast reinterprets the bits instead of converting the number: 0x3FC00000 is
                // 1.5, not 1069547520.
                record.push_back(
                    DbValue::number(basicSingleText(std::bit_cast<float>(static_cast<std::uint32_t>(raw)))));
                break;
            case MDB_DOUBLE: record.push_back(DbValue::number(basicDoubleText(std::bit_cast<double>(raw)))); break;
            case MDB_DATETIME: record.push_back(DbValue::textValue(dateText(std::bit_cast<double>(raw)))); break;
            default: record.push_back(DbValue::null()); break;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace moltra::platform
