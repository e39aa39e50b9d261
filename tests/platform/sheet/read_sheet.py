#!/usr/bin/python3
"""Reads the first sheet of a .xlsx (openpyxl) or .xls (xlrd) file and prints it as JSON.

  read_sheet.py FILE            every cell: [row, column, kind, value, number format, bold],
                                the column widths, the sheet name and the reader's warnings
  read_sheet.py --summary FILE  the size, the number of cells, the sum of the numbers and the first
                                and last rows

kind is text, number, bool or date; a date is "YYYY-MM-DD HH:MM:SS", a time alone "HH:MM:SS".
"""
import datetime
import io
import json
import sys


def to_second(v):
    return (v + datetime.timedelta(microseconds=500000)).replace(microsecond=0)


def date_text(v):
    if isinstance(v, datetime.datetime):
        return to_second(v).strftime("%Y-%m-%d %H:%M:%S")
    if isinstance(v, datetime.date):
        return v.strftime("%Y-%m-%d 00:00:00")
    return to_second(datetime.datetime.combine(datetime.date(2000, 1, 1), v)).strftime("%H:%M:%S")


def read_xlsx(path):
    import openpyxl
    from openpyxl.utils import column_index_from_string
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    cells = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            if isinstance(v, bool):
                kind = "bool"
            elif isinstance(v, (int, float)):
                kind, v = "number", float(v)
            elif isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
                kind, v = "date", date_text(v)
            else:
                kind = "text"
            cells.append([c.row - 1, c.column - 1, kind, v, c.number_format, bool(c.font and c.font.b)])
    widths = {}
    for key, dim in ws.column_dimensions.items():
        if dim.width and dim.customWidth:
            first = dim.min or column_index_from_string(key)
            last = dim.max or first
            for col in range(first, last + 1):
                widths[col - 1] = dim.width
    return {"sheet": ws.title, "cells": cells, "widths": widths, "warnings": ""}


def read_xls(path):
    import xlrd
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log)
    sh = book.sheet_by_index(0)
    cells = []
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            v = cell.value
            if cell.ctype == xlrd.XL_CELL_TEXT:
                kind = "text"
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                kind, v = "number", float(v)
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                kind, v = "bool", bool(v)
            elif cell.ctype == xlrd.XL_CELL_DATE:
                y, mo, d, h, mi, s = xlrd.xldate_as_tuple(v, book.datemode)
                kind = "date"
                v = ("%02d:%02d:%02d" % (h, mi, s) if y == 0 else
                     "%04d-%02d-%02d %02d:%02d:%02d" % (y, mo, d, h, mi, s))
            else:
                kind = "error"
            xf = book.xf_list[cell.xf_index]
            fmt = book.format_map[xf.format_key].format_str
            bold = book.font_list[xf.font_index].weight >= 700
            cells.append([r, c, kind, v, fmt, bold])
    widths = {c: info.width / 256.0 for c, info in sh.colinfo_map.items()}
    return {"sheet": sh.name, "cells": cells, "widths": widths, "warnings": log.getvalue()}


def main():
    args = sys.argv[1:]
    summary = args and args[0] == "--summary"
    if summary:
        args = args[1:]
    path = args[0]
    data = read_xlsx(path) if path.lower().endswith(".xlsx") else read_xls(path)
    if summary:
        cells = data["cells"]
        last = max((c[0] for c in cells), default=-1)
        data = {
            "sheet": data["sheet"],
            "rows": last + 1,
            "columns": max((c[1] for c in cells), default=-1) + 1,
            "count": len(cells),
            "sum": sum(c[3] for c in cells if c[2] == "number"),
            "first": [c for c in cells if c[0] == 0],
            "last": [c for c in cells if c[0] == last],
            "warnings": data["warnings"],
        }
    json.dump(data, sys.stdout, ensure_ascii=False)


main()
