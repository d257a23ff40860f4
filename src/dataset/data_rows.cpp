#include "dataset/data_rows.h"

#include "session/session.h"

namespace moltra::dataset {

RowRange dataRows(Session& session) { return dataRows(session.columns()); }

RowRange dataRows(const RawColumns& columns) {
    RowRange rows;
    rows.first = columns.firstRow;
    if (rows.first < 1) rows.first = 1;
    rows.last = columns.lastRow;
    return rows;
}

}  // namespace moltra::dataset
