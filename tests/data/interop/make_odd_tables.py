#!/usr/bin/python3
"""Writes the odd table of the interop tests as tab-delimited text, CSV and
an .xlsx workbook, the same cells in each.

The table is ordinary but awkward: identifiers with blanks and accented
letters, two identifiers that share their first ten characters, 2- and
3-digit alleles at one locus, an allele typed "150.0", a locus untyped in a
whole population, half-typed genotypes, and a population name with an
apostrophe. The text file is Windows-1252 with LF-only line ends (as a
script or a Unix tool leaves it); the CSV is Windows-1252 with CR LF (as a
Windows spreadsheet saves it).

Run from anywhere with Debian's interpreter:  /usr/bin/python3 tests/data/interop/make_odd_tables.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "excel"))
import make_workbooks as wb  # noqa: E402

ODD = [
    ["Population", "Individual", "Lpa", "Lpa", "Lpb", "Lpb", "Lpc", "Lpc"],
    ["North Bay", "Zoë 12", "98", "102", "150", "150.0", "12", "14"],
    ["North Bay", "François-Dupont-1", "102", "102", "150", "152", "14", "14"],
    ["North Bay", "François-Dupont-2", "98", "0", "152", "152", "12", "0"],
    ["Forêt", "F1", "100", "98", "150.0", "154", "14", "16"],
    ["Forêt", "F2", "0", "0", "154", "152", "16", "16"],
    ["Lac d'Annecy", "L-1", "98", "100", "150", "150", "0", "0"],
    ["Lac d'Annecy", "L-2", "102", "100", "152", "154", "0", "0"],
]


# The same table as people type it by hand: a blank line (an empty row in a
# worksheet) before each population after the first. Each is no individual.
def with_blank_lines(rows):
    out = []
    for r, row in enumerate(rows):
        if r > 1 and row[0] != rows[r - 1][0]:
            out.append(None)
        out.append(row)
    return out


def write_text(name, separator, line_end, rows=ODD):
    with open(os.path.join(HERE, "odd", name), "wb") as f:
        for row in rows:
            f.write((separator.join(row or []) + line_end).encode("cp1252"))


def cell(ref, text):
    # Whole numbers are numbers, as a spreadsheet keeps them; "150.0" was
    # typed as text, or the spreadsheet would show 150.
    if text.isdigit():
        return '<c r="%s"><v>%s</v></c>' % (ref, text)
    return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, wb.escape(text))


def write_xlsx(name, table=ODD):
    rows = "".join('<row r="%d">%s</row>' % (r, "".join(cell("%s%d" % (wb.col_name(c), r), t)
                                                      for c, t in enumerate(row)))
                   for r, row in enumerate(table, start=1) if row)
    wb.HERE = os.path.join(HERE, "odd")
    wb.write_zip(name, [
        ("[Content_Types].xml", wb.content_types(["xl/worksheets/sheet1.xml"])),
        ("_rels/.rels", wb.root_rels()),
        # The sheet is named after the file: the output files take its name.
        ("xl/workbook.xml", wb.workbook([(os.path.splitext(name)[0], 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", wb.rels([("rId1", wb.REL_SHEET, "worksheets/sheet1.xml")])),
        ("xl/worksheets/sheet1.xml", wb.worksheet(rows)),
    ])


os.makedirs(os.path.join(HERE, "odd"), exist_ok=True)
write_text("odd.txt", "\t", "\n")
write_text("odd.csv", ",", "\r\n")
write_xlsx("odd.xlsx")
write_text("odd-blank.txt", "\t", "\r\n", with_blank_lines(ODD))
write_xlsx("odd-blank.xlsx", with_blank_lines(ODD))
