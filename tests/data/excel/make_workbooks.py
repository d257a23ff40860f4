#!/usr/bin/python3
"""Writes the workbook fixtures of this folder.

The .xlsx files are assembled by hand from their XML parts (standard library
only), so that every feature the reader must handle appears on purpose: shared
and inline strings, rich-text runs, phonetic runs, booleans, errors, cached
formula results, number formats, sparse rows and cells, relationship targets
in both relative and absolute form, and a chart sheet that is not a worksheet.
The .xls files are written with xlwt (Debian package python3-xlwt); cached
formula results, and numbers in the float RK form that xlwt does not write,
are put in afterwards. number-formats.xlsx and .xls (and the -1904 pair) hold
the same cells, to show both kinds of file reading alike.

Run from anywhere with Debian's interpreter:  /usr/bin/python3 tests/data/excel/make_workbooks.py
"""

import os
import struct
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

NS_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
NS_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NS_PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
REL_DOC = NS_REL + "/officeDocument"
REL_SHEET = NS_REL + "/worksheet"
REL_CHART = NS_REL + "/chartsheet"
REL_SST = NS_REL + "/sharedStrings"
REL_STYLES = NS_REL + "/styles"

# The genotype sheet, shared by the .xlsx, the .xls and the expected text.
# None is a cell that is absent from the file; a row that is None is absent.
GENOTYPES = [
    ["Pop", "ID", "L1a", "L1b", "L2a", "L2b"],
    ["North", "N1", 152, 154, 98, 102],
    ["North", "N2", 152, 152, None, 102],
    ["North", "Smith, J", 150, 154, 98, 98],
    None,
    ["South", "S1", 1.5, 154, "?", 100],
    ["South", "S2", 156, None, 100, None],
]


def cell_text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def col_name(index):
    name = ""
    index += 1
    while index:
        index, rem = divmod(index - 1, 26)
        name = chr(65 + rem) + name
    return name


def content_types(sheet_parts, chart_parts=(), styles=False, sst=False):
    over = ['<Override PartName="/xl/workbook.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>']
    for part in sheet_parts:
        over.append('<Override PartName="/%s" ContentType="application/vnd.'
                    'openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % part)
    for part in chart_parts:
        over.append('<Override PartName="/%s" ContentType="application/vnd.'
                    'openxmlformats-officedocument.spreadsheetml.chartsheet+xml"/>' % part)
    if styles:
        over.append('<Override PartName="/xl/styles.xml" ContentType="application/'
                    'vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>')
    if sst:
        over.append('<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                    'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>')
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            + "".join(over) + '</Types>')


def root_rels():
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="%s">'
            '<Relationship Id="rId1" Type="%s" Target="xl/workbook.xml"/>'
            '</Relationships>' % (NS_PKG, REL_DOC))


def rels(entries):
    body = "".join('<Relationship Id="%s" Type="%s" Target="%s"/>' % e for e in entries)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="%s">%s</Relationships>' % (NS_PKG, body))


def workbook(sheets, date1904=False):
    body = "".join('<sheet name="%s" sheetId="%d" r:id="%s"/>' % (escape(name, {'"': "&quot;"}), sid, rid)
                   for name, sid, rid in sheets)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<workbook xmlns="%s" xmlns:r="%s"><workbookPr%s/><sheets>%s</sheets></workbook>'
            % (NS_MAIN, NS_REL, ' date1904="1"' if date1904 else "", body))


def worksheet(rows_xml):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<worksheet xmlns="%s" xmlns:r="%s"><sheetData>%s</sheetData></worksheet>'
            % (NS_MAIN, NS_REL, rows_xml))


def write_zip(name, parts):
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts:
            info = zipfile.ZipInfo(part, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8"))


def simple_sheet(texts):
    """A sheet of inline strings, one per row in column A."""
    rows = "".join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c></row>'
                   % (i + 1, i + 1, escape(t)) for i, t in enumerate(texts))
    return worksheet(rows)


def make_multi_sheet_xlsx():
    # Workbook order differs from the part names and from sheetId, and one
    # target is absolute: the order must come from workbook.xml alone.
    names = [("Data", 3, "rId7", "worksheets/sheet3.xml"),
             ("Second Sheet", 1, "rId2", "/xl/worksheets/sheet1.xml"),
             ("Chart1", 4, "rId4", "chartsheets/sheet1.xml"),
             ("3", 2, "rId3", "worksheets/sheet2.xml"),
             ("Donn\u00e9es", 5, "rId5", "worksheets/sheet5.xml")]
    wb_rels = []
    parts = []
    sheet_parts = []
    for name, sid, rid, target in names:
        if name == "Chart1":
            wb_rels.append((rid, REL_CHART, target))
            continue
        wb_rels.append((rid, REL_SHEET, target))
        part = target.lstrip("/") if target.startswith("/") else "xl/" + target
        sheet_parts.append(part)
        parts.append((part, simple_sheet(["sheet " + name])))
    chart = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<chartsheet xmlns="%s"><sheetViews><sheetView workbookViewId="0"/></sheetViews>'
             '</chartsheet>' % NS_MAIN)
    parts.append(("xl/chartsheets/sheet1.xml", chart))
    write_zip("multi-sheet.xlsx", [
        ("[Content_Types].xml", content_types(sheet_parts, ["xl/chartsheets/sheet1.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([(n, s, r) for n, s, r, _ in names])),
        ("xl/_rels/workbook.xml.rels", rels(wb_rels)),
    ] + parts)


def make_genotype_xlsx():
    strings = []
    index = {}

    def sst(text):
        if text not in index:
            index[text] = len(strings)
            strings.append(text)
        return index[text]

    rows = []
    for r, row in enumerate(GENOTYPES, start=1):
        if row is None:
            continue
        cells = []
        for c, value in enumerate(row):
            ref = "%s%d" % (col_name(c), r)
            if value is None:
                continue
            if isinstance(value, str):
                cells.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, sst(value)))
            else:
                cells.append('<c r="%s"><v>%r</v></c>' % (ref, value))
        rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    # A formatted but empty row after the data, as Excel leaves behind when a
    # row is cleared: it must not count as a row.
    rows.append('<row r="9"><c r="B9" s="0"/></row>')
    sst_xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
               % (NS_MAIN, len(strings), len(strings),
                  "".join("<si><t>%s</t></si>" % escape(s) for s in strings)))
    write_zip("genotype.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml",
                                               "xl/worksheets/sheet2.xml"], sst=True)),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Genotypes", 1, "rId1"), ("Notes", 2, "rId2")])),
        ("xl/_rels/workbook.xml.rels", rels([
            ("rId1", REL_SHEET, "worksheets/sheet1.xml"),
            ("rId2", REL_SHEET, "worksheets/sheet2.xml"),
            ("rId3", REL_SST, "sharedStrings.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet("".join(rows))),
        ("xl/worksheets/sheet2.xml", simple_sheet(["notes"])),
        ("xl/sharedStrings.xml", sst_xml),
    ])


# Cell kinds: (description, cell XML of column B without its reference, expected text).
# Style indexes refer to CELL_XFS below.
CELL_XFS = [0, 164, 2, 3, 9, 14, 165, 166, 167, 168, 169, 170, 1, 4, 10, 11, 49, 171]
NUM_FMTS = {164: "000", 165: "yyyy", 166: "yyyy-mm-dd hh:mm",
            167: "#,##0.00;[Red]\\-#,##0.00", 168: "0.0\" cM\"",
            169: "d mmm yyyy", 170: "h:mm AM/PM", 171: "[$-409]mmmm d, yyyy"}


def s(xf_code):
    return CELL_XFS.index(xf_code)


CELL_KINDS = [
    ("shared string", '<c t="s"><v>0</v></c>', "abc"),
    ("rich text runs", '<c t="s"><v>1</v></c>', "Rich text"),
    ("phonetic run ignored", '<c t="s"><v>2</v></c>', "kanji"),
    ("escaped character", '<c t="s"><v>3</v></c>', "A-B"),
    ("blanks kept", '<c t="s"><v>4</v></c>', " x "),
    ("inline string", '<c t="inlineStr"><is><t>inline</t></is></c>', "inline"),
    ("inline rich runs", '<c t="inlineStr"><is><r><t>in</t></r><r><rPr><b/></rPr><t>line</t></r></is></c>',
     "inline"),
    ("whole number", '<c><v>152</v></c>', "152"),
    ("decimal", '<c><v>1.5</v></c>', "1.5"),
    ("binary noise", '<c><v>0.30000000000000004</v></c>', "0.3"),
    ("negative", '<c><v>-12</v></c>', "-12"),
    ("eleven digits", '<c><v>12345678901</v></c>', "12345678901"),
    ("twelve digits", '<c><v>123456789012</v></c>', "1.23457E+11"),
    ("a third", '<c><v>0.33333333333333331</v></c>', "0.333333333"),
    ("small", '<c><v>1E-7</v></c>', "1E-07"),
    ("boolean true", '<c t="b"><v>1</v></c>', "TRUE"),
    ("boolean false", '<c t="b"><v>0</v></c>', "FALSE"),
    ("formula number", '<c><f>1+1</f><v>2</v></c>', "2"),
    ("formula text", '<c t="str"><f>"a"&amp;"b"</f><v>ab</v></c>', "ab"),
    ("error", '<c t="e"><f>NA()</f><v>#N/A</v></c>', "#N/A"),
    ("number without value", '<c s="%d"/>' % s(164), ""),
    ("leading zeros", '<c s="%d"><v>7</v></c>' % s(164), "007"),
    ("two decimals", '<c s="%d"><v>1.5</v></c>' % s(2), "1.50"),
    ("thousands", '<c s="%d"><v>1234567</v></c>' % s(3), "1,234,567"),
    ("percent", '<c s="%d"><v>0.25</v></c>' % s(9), "25%"),
    ("built-in date", '<c s="%d"><v>38000</v></c>' % s(14), "1/14/2004"),
    ("year only", '<c s="%d"><v>38000</v></c>' % s(165), "2004"),
    ("date and time", '<c s="%d"><v>38000.5</v></c>' % s(166), "2004-01-14 12:00"),
    ("negative section", '<c s="%d"><v>-1234.5</v></c>' % s(167), "-1,234.50"),
    ("quoted literal", '<c s="%d"><v>12.25</v></c>' % s(168), "12.3 cM"),
    ("month name", '<c s="%d"><v>38000</v></c>' % s(169), "14 Jan 2004"),
    ("twelve-hour time", '<c s="%d"><v>0.75</v></c>' % s(170), "6:00 PM"),
    ("locale tag", '<c s="%d"><v>38000</v></c>' % s(171), "January 14, 2004"),
    ("integer format", '<c s="%d"><v>2.5</v></c>' % s(1), "3"),
    ("grouped decimals", '<c s="%d"><v>-0.125</v></c>' % s(4), "-0.13"),
    ("percent decimals", '<c s="%d"><v>0.5</v></c>' % s(10), "50.00%"),
    ("scientific", '<c s="%d"><v>12345</v></c>' % s(11), "1.23E+04"),
    ("text format", '<c s="%d"><v>42</v></c>' % s(49), "42"),
]

SHARED = [
    "<si><t>abc</t></si>",
    "<si><r><t>Rich</t></r><r><rPr><i/></rPr><t xml:space=\"preserve\"> text</t></r></si>",
    "<si><t>kanji</t><rPh sb=\"0\" eb=\"1\"><t>KANA</t></rPh></si>",
    "<si><t>A_x002D_B</t></si>",
    "<si><t xml:space=\"preserve\"> x </t></si>",
]


def styles_xml(num_fmts, cell_xfs):
    """A styles part: the custom number formats {id: code} and the cell
    styles, each given by its number format id."""
    fmts = "".join('<numFmt numFmtId="%d" formatCode="%s"/>' % (k, escape(v, {'"': "&quot;"}))
                   for k, v in num_fmts.items())
    xfs = "".join('<xf numFmtId="%d" fontId="0" fillId="0" borderId="0" xfId="0"%s/>'
                  % (f, ' applyNumberFormat="1"' if f else "") for f in cell_xfs)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<styleSheet xmlns="%s"><numFmts count="%d">%s</numFmts>'
            '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
            '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
            '<borders count="1"><border/></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            '<cellXfs count="%d">%s</cellXfs></styleSheet>'
            % (NS_MAIN, len(num_fmts), fmts, len(cell_xfs), xfs))


def make_cell_kinds_xlsx():
    rows = ['<row r="1"><c r="A1" t="inlineStr"><is><t>case</t></is></c>'
            '<c r="B1" t="inlineStr"><is><t>cell</t></is></c>'
            '<c r="C1" t="inlineStr"><is><t>expected</t></is></c></row>']
    for i, (desc, cell, expected) in enumerate(CELL_KINDS, start=2):
        b = cell.replace("<c", '<c r="B%d"' % i, 1)
        # Column C's cell carries no reference: its place follows B's.
        rows.append('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c>%s'
                    '<c t="inlineStr"><is><t xml:space="preserve">%s</t></is></c></row>'
                    % (i, i, escape(desc), b, escape(expected)))
    styles = styles_xml(NUM_FMTS, CELL_XFS)
    sst_xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
               % (NS_MAIN, len(SHARED), len(SHARED), "".join(SHARED)))
    write_zip("cell-kinds.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml"], styles=True, sst=True)),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Cells", 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", rels([
            ("rId1", REL_SHEET, "worksheets/sheet1.xml"),
            ("rId2", REL_STYLES, "styles.xml"),
            ("rId3", REL_SST, "sharedStrings.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet("".join(rows))),
        ("xl/styles.xml", styles),
        ("xl/sharedStrings.xml", sst_xml),
    ])


def make_unusual_xlsx():
    """Legal but rare forms: a UTF-16 sheet part whose elements carry a
    namespace prefix, and a sheet with comments and a self-closing row."""
    x = ('<?xml version="1.0" encoding="UTF-16"?>\n'
         '<x:worksheet xmlns:x="%s"><x:sheetData>'
         '<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>Pop</x:t></x:is></x:c>'
         '<x:c r="B1"><x:v>152</x:v></x:c></x:row>'
         '<x:row r="3"><x:c r="C3" t="b"><x:v>1</x:v></x:c></x:row>'
         '</x:sheetData></x:worksheet>' % NS_MAIN)
    y = ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- written by hand -->'
         '<worksheet xmlns="%s"><sheetData><row r="1" spans="1:2"/>'
         '<!-- a comment between rows -->'
         '<row r="2"><c r="B2" t="inlineStr"><is><t>a &gt; b</t></is></c></row>'
         '</sheetData><mergeCells count="0"/></worksheet>' % NS_MAIN)
    parts = [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Prefixed", 1, "rId1"), ("Commented", 2, "rId2")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_SHEET, "worksheets/sheet1.xml"),
                                             ("rId2", REL_SHEET, "worksheets/sheet2.xml")])),
        ("xl/worksheets/sheet2.xml", y),
    ]
    write_zip("unusual.xlsx", parts)
    with zipfile.ZipFile(os.path.join(HERE, "unusual.xlsx"), "a", zipfile.ZIP_DEFLATED) as z:
        info = zipfile.ZipInfo("xl/worksheets/sheet1.xml", date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, x.encode("utf-16"))


# A sheet "Data" whose cells the delimited-text reading would split or trim:
# a top left cell longer than the 1000 characters kept of it (a two-byte
# character at the cut), leading blanks, a comma, a tab, quotes and a line
# break inside cells, numbers and empty cells.
EDGE_A1 = "x" * 998 + "\u00e9\u00e9" + "zzz"
EDGE_CELLS = [
    [EDGE_A1, "ID", "L1a", "L1b", "L2a", "L2b"],
    ["  North", "Smith, J", 152, "15\t4", 'say "hi"', "line 1\nline 2"],
    ["South", "S1", None, 1.5, "?", None],
]


def make_edge_xlsx():
    rows = []
    for r, row in enumerate(EDGE_CELLS, start=1):
        cells = []
        for c, value in enumerate(row):
            ref = "%s%d" % (col_name(c), r)
            if value is None:
                continue
            if isinstance(value, str):
                cells.append('<c r="%s" t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>'
                             % (ref, escape(value)))
            else:
                cells.append('<c r="%s"><v>%r</v></c>' % (ref, value))
        rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    write_zip("edge-cells.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Notes", 1, "rId1"), ("Data", 2, "rId2")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_SHEET, "worksheets/sheet1.xml"),
                                             ("rId2", REL_SHEET, "worksheets/sheet2.xml")])),
        ("xl/worksheets/sheet1.xml", simple_sheet(["notes"])),
        ("xl/worksheets/sheet2.xml", worksheet("".join(rows))),
    ])


def make_xls():
    import xlwt  # Debian: python3-xlwt

    book = xlwt.Workbook(encoding="utf-8")
    for name in ["Data", "Second Sheet", "3", "Donn\u00e9es"]:
        book.add_sheet(name).write(0, 0, "sheet " + name)
    book.save(os.path.join(HERE, "multi-sheet.xls"))

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Genotypes")
    for r, row in enumerate(GENOTYPES):
        if row is None:
            continue
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, value)
    book.add_sheet("Notes").write(0, 0, "notes")
    book.save(os.path.join(HERE, "genotype.xls"))


# The .xls cell kinds that freexl alone cannot show: booleans, error values
# and formulas with their cached results. One case per row: column A names
# it, column B holds the cell, column C the text the cell shows. xlwt writes
# no cached results, so the generator puts them in afterwards, as a
# spreadsheet saving the file would have.
XLS_FORMULA_RESULTS = {
    # row: the 8 result bytes of the FORMULA record
    4: struct.pack("<d", 1.0 / 3),
    5: bytes([1, 0, 1, 0, 0, 0, 0xFF, 0xFF]),     # boolean TRUE
    6: bytes([2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF]),  # error #DIV/0!
    7: struct.pack("<d", 123456789012.0),
}


def make_cell_kinds_xls():
    import datetime
    import xlwt  # Debian: python3-xlwt

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Cells")
    for c, head in enumerate(["case", "cell", "shows"]):
        sheet.write(0, c, head)
    cases = [
        ("boolean true", True, "TRUE"),
        ("boolean false", False, "FALSE"),
        ("error value", None, "#N/A"),
        ("formula number", xlwt.Formula("1/3"), "0.333333333"),
        ("formula boolean", xlwt.Formula("1>0"), "TRUE"),
        ("formula error", xlwt.Formula("1/0"), "#DIV/0!"),
        ("formula General 11", xlwt.Formula("2*3"), "1.23457E+11"),
        ("formula without a result", xlwt.Formula("1+1"), ""),
        ("whole number", 152, "152"),
        ("General 11", 123456789012.0, "1.23457E+11"),
        ("text with a comma", "Smith, J", "Smith, J"),
        ("date", datetime.date(2010, 1, 15), "1/15/2010"),
    ]
    for r, (name, value, shows) in enumerate(cases, start=1):
        sheet.write(r, 0, name)
        if name == "error value":
            sheet.row(r).set_cell_error(1, 0x2A)
        elif name == "date":
            sheet.write(r, 1, value, xlwt.easyxf(num_format_str="M/D/YYYY"))
        else:
            sheet.write(r, 1, value)
        sheet.write(r, 2, shows)
    path = os.path.join(HERE, "cell-kinds.xls")
    book.save(path)
    patch_xls_records(path, formula_results=XLS_FORMULA_RESULTS)


def float_rk(value):
    """The RK form that keeps the top 30 bits of a double, as a spreadsheet
    writes 1.5 or 0.35 (xlwt writes integers, and hundredths, only)."""
    for scale, flag in ((1, 0), (100, 1)):
        scaled = value if scale == 1 else float(round(value * scale))
        low, high = struct.unpack("<2I", struct.pack("<d", scaled))
        if low == 0 and high & 3 == 0 and scaled / scale == value:
            return high | flag
    raise ValueError("%r has no float RK form" % value)


def patch_xls_records(path, formula_results=None, float_rks=None):
    """Rewrites records of a file xlwt wrote, in place and at their length:
    formula_results {row: the 8 result bytes of the row's FORMULA record},
    float_rks {row: value}: the row's RK record holds it in float RK form."""
    formula_results = formula_results or {}
    float_rks = float_rks or {}
    with open(path, "rb") as f:
        data = bytearray(f.read())
    at = data.find(b"\x09\x08\x10\x00\x00\x06")  # the globals' BOF
    patched = set()
    while at + 4 <= len(data):
        kind, length = struct.unpack_from("<HH", data, at)
        row = struct.unpack_from("<H", data, at + 4)[0] if kind in (0x0006, 0x027E) else None
        if kind == 0x0006 and row in formula_results:
            data[at + 10:at + 18] = formula_results[row]
            patched.add(("formula", row))
        if kind == 0x027E and row in float_rks:
            struct.pack_into("<I", data, at + 10, float_rk(float_rks[row]))
            patched.add(("rk", row))
        if kind == 0 and length == 0:
            break
        at += 4 + length
    wanted = {("formula", r) for r in formula_results} | {("rk", r) for r in float_rks}
    assert patched == wanted, "records not found: %r" % (wanted - patched)
    with open(path, "wb") as f:
        f.write(data)


# The same number cells in an .xlsx and an .xls, to show that both read
# alike. One case per row: column A names it, column B holds the text the
# cells show, column C (and D, E where given) the cells under test. A format
# is a built-in format id or a format code of the workbook's own; a value is
# a number, a text, None for a cell without value, or ("=", formula, cached
# number).
NUMBER_FORMAT_CASES = [
    ("General", 152, 0, "152"),
    ("General, eleven characters at most", 123456789012.0, 0, "1.23457E+11"),
    ("0", 2.5, 1, "3"),
    ("0.00", 1.5, 2, "1.50"),
    ("0.00 of a float RK", ("rk", 1.5), 2, "1.50"),
    ("0.00% of a float RK in hundredths", ("rk", 0.35), 10, "35.00%"),
    ("0.00 of a NUMBER", 1.0 / 3, 2, "0.33"),
    ("0.00 negative", -12, 2, "-12.00"),
    ("0.00 negative hundredths", -1.5, 2, "-1.50"),
    ("#,##0", 1234567, 3, "1,234,567"),
    ("#,##0.00", 1234.5678, 4, "1,234.57"),
    ("0%", 0.25, 9, "25%"),
    ("0.00E+00", 12345, 11, "1.23E+04"),
    ("short date", 38000, 14, "1/14/2004"),
    ("short date, the fictitious 29 February 1900", 60, 14, "2/29/1900"),
    ("short date, day 1", 1, 14, "1/1/1900"),
    ("d-mmm-yy", 38000, 15, "14-Jan-04"),
    ("d-mmm", 38000, 16, "14-Jan"),
    ("mmm-yy", 38000, 17, "Jan-04"),
    ("h:mm AM/PM", 0.75, 18, "6:00 PM"),
    ("h:mm:ss AM/PM", 0.51, 19, "12:14:24 PM"),
    ("h:mm", 0.5, 20, "12:00"),
    ("h:mm:ss", 0.51, 21, "12:14:24"),
    ("date and time", 38000.5, 22, "1/14/2004 12:00"),
    ("#,##0 ;(#,##0)", -1234, 37, "(1,234)"),
    ("mm:ss", 90.0 / 86400, 45, "01:30"),
    ("[h]:mm:ss", 1.5, 46, "36:00:00"),
    ("mm:ss.0", 90.2 / 86400, 47, "01:30.2"),
    ("##0.0E+0", 12345, 48, "12.3E+3"),
    ("@", 42, 49, "42"),
    ("custom leading zeros", 7, "000", "007"),
    ("custom date and time", 38000.5, "yyyy-mm-dd hh:mm", "2004-01-14 12:00"),
    ("custom month name", 38000, "d mmm yyyy", "14 Jan 2004"),
    ("custom day name", 38000, "dddd", "Wednesday"),
    ("custom locale tag", 38000, "[$-409]mmmm d, yyyy", "January 14, 2004"),
    ("custom negative section", -1234.5, "#,##0.00;[Red]\\-#,##0.00", "-1,234.50"),
    ("custom Latin-1 literal", 12.25, '0.0" \u00b5m"', "12.3 \u00b5m"),
    ("custom UTF-16 literal", 12.25, '"\u2248"0.0', "\u224812.3"),
    ("custom milliseconds", 0.51, "hh:mm:ss.000", "12:14:24.000"),
    ("formula under a date format", ("=", "38000+1", 38001.0), 14, "1/15/2004"),
    ("formula under 0.00", ("=", "1/3", 1.0 / 3), 2, "0.33"),
    ("text under a date format", "abc", 14, "abc"),
    ("no value under a date format", None, 14, ""),
    # Adjacent numbers: one MULRK record, a cell format each.
    ("adjacent dates", [38000, 38000.25, 38000.75], [14, "m/d/yyyy", "[$-409]m/d/yyyy;@"], "1/14/2004"),
]

NUMBER_FORMAT_CASES_1904 = [
    ("short date, day 0", 0, 14, "1/1/1904"),
    ("short date", 38000, 14, "1/15/2008"),
    ("date and time", 38000.5, 22, "1/15/2008 12:00"),
    ("custom date", 1, "yyyy-mm-dd", "1904-01-02"),
    ("time of day", 0.75, 18, "6:00 PM"),
    ("elapsed hours", 1.5, 46, "36:00:00"),
    ("formula under a date format", ("=", "38000+1", 38001.0), 14, "1/16/2008"),
    ("General", 38000, 0, "38000"),
]


def number_format_rows(cases):
    """The cases as (name, shows, [(value, format), ...]) rows."""
    rows = []
    for name, value, fmt, shows in cases:
        values = value if isinstance(value, list) else [value]
        fmts = fmt if isinstance(fmt, list) else [fmt]
        rows.append((name, shows, list(zip(values, fmts))))
    return rows


def make_number_formats_xlsx(name, cases, date1904):
    custom = {}
    for _, _, cells in number_format_rows(cases):
        for _, fmt in cells:
            if isinstance(fmt, str) and fmt not in custom.values():
                custom[164 + len(custom)] = fmt
    ids = {code: k for k, code in custom.items()}
    cell_xfs = [0]

    def style(fmt):
        fmt_id = ids[fmt] if isinstance(fmt, str) else fmt
        if fmt_id not in cell_xfs:
            cell_xfs.append(fmt_id)
        return cell_xfs.index(fmt_id)

    def inline(ref, text):
        return ('<c r="%s" t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>' % (ref, escape(text)))

    rows = ['<row r="1">%s%s%s</row>' % (inline("A1", "case"), inline("B1", "shows"), inline("C1", "cell"))]
    for r, (case, shows, cells) in enumerate(number_format_rows(cases), start=2):
        xml = [inline("A%d" % r, case), inline("B%d" % r, shows)]
        for c, (value, fmt) in enumerate(cells, start=2):
            ref = "%s%d" % (col_name(c), r)
            s_attr = ' s="%d"' % style(fmt)
            if value is None:
                xml.append('<c r="%s"%s/>' % (ref, s_attr))
            elif isinstance(value, str):
                xml.append(inline(ref, value).replace("<c ", "<c%s " % s_attr, 1))
            elif isinstance(value, tuple) and value[0] == "=":
                xml.append('<c r="%s"%s><f>%s</f><v>%r</v></c>' % (ref, s_attr, escape(value[1]), value[2]))
            else:
                number = value[1] if isinstance(value, tuple) else value
                xml.append('<c r="%s"%s><v>%r</v></c>' % (ref, s_attr, number))
        rows.append('<row r="%d">%s</row>' % (r, "".join(xml)))
    write_zip(name + ".xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml"], styles=True)),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Formats", 1, "rId1")], date1904)),
        ("xl/_rels/workbook.xml.rels", rels([
            ("rId1", REL_SHEET, "worksheets/sheet1.xml"),
            ("rId2", REL_STYLES, "styles.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet("".join(rows))),
        ("xl/styles.xml", styles_xml(custom, cell_xfs)),
    ])


def make_number_formats_xls(name, cases, date1904):
    import xlwt  # Debian: python3-xlwt

    # xlwt knows the built-in formats by its own spelling of their codes.
    known = xlwt.Style.StyleCollection._std_num_fmt_list
    builtin = dict(zip(list(range(0, 23)) + list(range(37, 50)), known))
    book = xlwt.Workbook(encoding="utf-8")
    book.dates_1904 = date1904
    sheet = book.add_sheet("Formats")
    for c, head in enumerate(["case", "shows", "cell"]):
        sheet.write(0, c, head)
    styles = {}
    formula_results, float_rks = {}, {}
    for r, (case, shows, cells) in enumerate(number_format_rows(cases), start=1):
        sheet.write(r, 0, case)
        sheet.write(r, 1, shows)
        for c, (value, fmt) in enumerate(cells, start=2):
            code = builtin[fmt] if isinstance(fmt, int) else fmt
            style = styles.setdefault(code, xlwt.easyxf(num_format_str=code))
            if isinstance(value, tuple) and value[0] == "=":
                sheet.write(r, c, xlwt.Formula(value[1]), style)
                formula_results[r] = struct.pack("<d", value[2])
            elif isinstance(value, tuple) and value[0] == "rk":
                sheet.write(r, c, value[1], style)
                float_rks[r] = value[1]
            else:
                sheet.write(r, c, value, style)
    path = os.path.join(HERE, name + ".xls")
    book.save(path)
    patch_xls_records(path, formula_results, float_rks)


def make_number_formats():
    for name, cases, date1904 in [("number-formats", NUMBER_FORMAT_CASES, False),
                                  ("number-formats-1904", NUMBER_FORMAT_CASES_1904, True)]:
        make_number_formats_xlsx(name, cases, date1904)
        make_number_formats_xls(name, cases, date1904)


def make_expected_text():
    """The genotype sheet as a spreadsheet saves it as tab-delimited text:
    every row as wide as the widest, lines ended by CR LF."""
    width = max(len(row) for row in GENOTYPES if row)
    lines = []
    for row in GENOTYPES:
        cells = [cell_text(v) for v in (row or [])]
        cells += [""] * (width - len(cells))
        lines.append("\t".join(cells))
    with open(os.path.join(HERE, "genotype.txt"), "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def make_broken():
    with open(os.path.join(HERE, "genotype.xlsx"), "rb") as f:
        data = f.read()
    with open(os.path.join(HERE, "corrupt.xlsx"), "wb") as f:
        f.write(data[: len(data) // 2])
    with open(os.path.join(HERE, "genotype.xls"), "rb") as f:
        data = f.read()
    with open(os.path.join(HERE, "corrupt.xls"), "wb") as f:
        f.write(data[: len(data) // 3])
    with open(os.path.join(HERE, "not-a-workbook.xlsx"), "w", encoding="ascii") as f:
        f.write("Pop\tID\nNorth\tN1\n")
    # One byte changed in a sheet's record makes freexl read outside its own
    # buffers: the reader must survive it.
    with open(os.path.join(HERE, "genotype.xls"), "rb") as f:
        data = bytearray(f.read())
    assert data[5313] == 0, "genotype.xls changed: find the byte anew"
    data[5313] = 0x42
    with open(os.path.join(HERE, "damaged.xls"), "wb") as f:
        f.write(data)
    # A sound zip that holds no workbook part.
    write_zip("no-workbook.xlsx", [("[Content_Types].xml", content_types([])),
                                   ("_rels/.rels", root_rels())])


def make_encrypted():
    """A password-protected .xls (a FILEPASS record straight after the
    globals' BOF, as Excel writes it) and a password-protected .xlsx (a
    compound file whose one stream is the encrypted package, no workbook
    stream and no zip): neither can be read without the password."""
    with open(os.path.join(HERE, "genotype.xls"), "rb") as f:
        data = bytearray(f.read())
    bof = data.find(b"\x09\x08\x10\x00\x00\x06")
    head = bof + 4 + 16
    kinds = []
    at = head
    for _ in range(4):
        kind, length = struct.unpack_from("<HH", data, at)
        kinds.append((kind, length))
        at += 4 + length
    assert kinds == [(0xE1, 2), (0xC1, 2), (0xE2, 0), (0x5C, 112)], "genotype.xls changed: %r" % kinds
    # XOR obfuscation: type 0, key, verifier. The user name record after it
    # gives up the ten bytes, so that the stream keeps its length.
    filepass = struct.pack("<HHHHH", 0x002F, 6, 0, 0x1234, 0x5678)
    moved = bytes(data[head:head + 16])  # INTERFACEHDR, MMS, INTERFACEEND
    name = struct.pack("<HH", 0x5C, 102) + bytes(data[head + 20:head + 20 + 102])
    assert len(filepass + moved + name) == at - head
    data[head:at] = filepass + moved + name
    with open(os.path.join(HERE, "encrypted.xls"), "wb") as f:
        f.write(data)

    # The stream "Workbook" of genotype.xls renamed "EncryptedPackage" in its
    # directory entry, its bytes replaced by noise of the same length.
    import random
    with open(os.path.join(HERE, "genotype.xls"), "rb") as f:
        data = bytearray(f.read())
    old = "Workbook".encode("utf-16-le") + b"\0\0"
    entry = data.find(old)
    assert entry > 0 and data.find(old, entry + 1) < 0
    new = "EncryptedPackage".encode("utf-16-le") + b"\0\0"
    data[entry:entry + 64] = new + b"\0" * (64 - len(new))
    struct.pack_into("<H", data, entry + 64, len(new))
    start, size = struct.unpack_from("<II", data, entry + 116)
    assert size >= 4096, "the stream must lie in ordinary sectors"
    noise = random.Random(8)
    sector = 512
    # xlwt writes a stream in consecutive sectors.
    offset = (start + 1) * sector
    data[offset:offset + size] = bytes(noise.randrange(256) for _ in range(size))
    with open(os.path.join(HERE, "encrypted.xlsx"), "wb") as f:
        f.write(data)


# One table with accented identifiers, saved as every kind of source the
# program imports: the outputs must not depend on which copy was read.
# "\u0141" (L with stroke) is not in Windows-1252: the ANSI copy holds "?".
ACCENTED = [
    ["Pop", "ID", "Born", "Sex", "L1a", "L1b", "L2a", "L2b"],
    ["Zo\u00eb North", "Fran\u00e7ois-09", 2001, "M", 150, 152, 98, 100],
    ["Zo\u00eb North", "Fran\u00e7ois-10", 2001, "F", 150, 150, 98, 98],
    ["\u0160kofja Loka", "M\u00fcller, J\u00fcrgen", 2002, "M", 152, 152, 100, 100],
    ["\u0160kofja Loka", "\u0141ukasz", 2002, "F", 0, 0, 98, 100],
    ["\u0160kofja Loka", "\u00d8rsted-\u00c5se-\u00c6bel\u00f8", 2003, "M", 154, 150, 102, 98],
]


def make_accented():
    rows = []
    for r, row in enumerate(ACCENTED, start=1):
        cells = []
        for c, value in enumerate(row):
            ref = "%s%d" % (col_name(c), r)
            if isinstance(value, str):
                cells.append('<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, escape(value)))
            else:
                cells.append('<c r="%s"><v>%r</v></c>' % (ref, value))
        rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    write_zip("accented.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Accented", 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_SHEET, "worksheets/sheet1.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet("".join(rows))),
    ])

    import xlwt  # Debian: python3-xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Accented")
    for r, row in enumerate(ACCENTED):
        for c, value in enumerate(row):
            sheet.write(r, c, value)
    book.save(os.path.join(HERE, "accented.xls"))

    texts = [[cell_text(v) for v in row] for row in ACCENTED]
    tab = "".join("\t".join(row) + "\r\n" for row in texts)
    with open(os.path.join(HERE, "accented-utf8.txt"), "wb") as f:
        f.write(tab.encode("utf-8"))
    with open(os.path.join(HERE, "accented-ansi.txt"), "wb") as f:
        f.write(tab.encode("cp1252", errors="replace"))

    def quoted(text):
        return '"%s"' % text.replace('"', '""') if any(ch in text for ch in ',"') else text
    csv = "".join(",".join(quoted(t) for t in row) + "\r\n" for row in texts)
    with open(os.path.join(HERE, "accented.csv"), "wb") as f:
        f.write(b"\xef\xbb\xbf" + csv.encode("utf-8"))


# Sound packages of a hostile shape: a cell at each corner of the largest
# sheet (two cells that would fill in to seventeen billion), and a workbook
# whose only sheet is a chart sheet (no worksheet at all).
def make_hostile_xlsx():
    corners = ('<row r="1"><c r="A1" t="inlineStr"><is><t>Pop</t></is></c></row>'
               '<row r="1048576"><c r="XFD1048576" t="inlineStr"><is><t>x</t></is></c></row>')
    write_zip("far-apart.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Corners", 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_SHEET, "worksheets/sheet1.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet(corners)),
    ])
    chart = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<chartsheet xmlns="%s"><sheetViews><sheetView workbookViewId="0"/></sheetViews>'
             '</chartsheet>' % NS_MAIN)
    write_zip("chart-only.xlsx", [
        ("[Content_Types].xml", content_types([], ["xl/chartsheets/sheet1.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Chart1", 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_CHART, "chartsheets/sheet1.xml")])),
        ("xl/chartsheets/sheet1.xml", chart),
    ])


# genotype.xls cut short inside its stream. (freexl-overread.xls, a damaged
# copy on which freexl reads past a buffer of its own, was found by the .xls
# fuzz target and is kept as it was found.)
def make_hostile_xls():
    with open(os.path.join(HERE, "genotype.xls"), "rb") as f:
        data = bytearray(f.read())
    with open(os.path.join(HERE, "cut-short.xls"), "wb") as f:
        f.write(data[:1600])
    # A bare Excel 3.0 stream that gives the dimensions of its one sheet
    # (65,535 rows of 256 columns) twelve times: freexl makes room for the
    # whole sheet's cells at each, over 3 GB for a file of 182 bytes.
    records = ([(0x0209, struct.pack("<HHH", 0x0300, 0x0010, 0))] +
               [(0x0200, struct.pack("<HHHHH", 0, 65535, 0, 256, 0))] * 12 +
               [(0x000A, b"")])
    with open(os.path.join(HERE, "huge-dimension.xls"), "wb") as f:
        for kind, body in records:
            f.write(struct.pack("<HH", kind, len(body)) + body)


# A workbook whose identifier cell holds Excel's escape of a NUL character,
# which no text holds: the import refuses it, naming the cell.
def make_nul_cell_xlsx():
    rows = [["Pop", "ID", "L1a", "L1b"], ["P1", "A_x0000_1", "150", "152"], ["P2", "B1", "150", "150"]]
    xml = "".join('<row r="%d">%s</row>' % (r, "".join(
        '<c r="%s%d" t="inlineStr"><is><t>%s</t></is></c>' % (col_name(c), r, escape(t))
        for c, t in enumerate(row))) for r, row in enumerate(rows, start=1))
    write_zip("nul-cell.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml"])),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Data", 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_SHEET, "worksheets/sheet1.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet(xml)),
    ])


# A genotype table whose missing alleles are padded zeros, as people keep
# them in a workbook: L1's "000" typed as text, L2's as the number 0 shown
# through the format "000". Under the missing symbol "0" both are missing.
def make_padded_missing_xlsx():
    rows = [["Pop", "ID", "L1", "L1.2", "L2", "L2.2"],
            ["P1", "a1", 150, 152, 0, 0],
            ["P1", "a2", 150, 150, 201, 203],
            ["P2", "b1", "000", "000", 203, 203]]
    xml = []
    for r, row in enumerate(rows, start=1):
        cells = []
        for c, value in enumerate(row):
            ref = "%s%d" % (col_name(c), r)
            if isinstance(value, str):
                cells.append('<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, escape(value)))
            else:
                cells.append('<c r="%s"%s><v>%d</v></c>' % (ref, ' s="1"' if value == 0 else "", value))
        xml.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    write_zip("padded-missing.xlsx", [
        ("[Content_Types].xml", content_types(["xl/worksheets/sheet1.xml"], styles=True)),
        ("_rels/.rels", root_rels()),
        ("xl/workbook.xml", workbook([("Genotypes", 1, "rId1")])),
        ("xl/_rels/workbook.xml.rels", rels([("rId1", REL_SHEET, "worksheets/sheet1.xml"),
                                             ("rId2", REL_STYLES, "styles.xml")])),
        ("xl/worksheets/sheet1.xml", worksheet("".join(xml))),
        ("xl/styles.xml", styles_xml({164: "000"}, [0, 164])),
    ])


if __name__ == "__main__":
    make_multi_sheet_xlsx()
    make_genotype_xlsx()
    make_cell_kinds_xlsx()
    make_unusual_xlsx()
    make_edge_xlsx()
    make_xls()
    make_cell_kinds_xls()
    make_number_formats()
    make_expected_text()
    make_broken()
    make_encrypted()
    make_accented()


    make_hostile_xlsx()
    make_hostile_xls()
    make_nul_cell_xlsx()
    make_padded_missing_xlsx()
