#!/usr/bin/python3
"""The pandas side of bench_pivot: the same pivot (two row fields by one column field, five
aggregates of one measure, subtotals of the outer row field, grand totals) over the same rows,
read from the CSV the benchmark writes, in two forms: pivot_table with margins, and the
fastest form we know (one groupby per level of totals). Prints the times and what each
computed, and writes every cell of each form to <prefix>.groupby and <prefix>.pivot_table, so
the benchmark can check every side did the same work, cell by cell."""
import statistics
import sys
import time

import numpy as np
import pandas as pd

AGGREGATES = ["sum", "count", "mean", "min", "max"]
TOTAL = "Total general"
KEYS = ("Region", "Producto", "Anio")


def with_pivot_table(df):
    detail = pd.pivot_table(df, index=["Region", "Producto"], columns="Anio", values="Monto",
                            aggfunc=AGGREGATES, margins=True, margins_name=TOTAL)
    subtotals = pd.pivot_table(df, index=["Region"], columns="Anio", values="Monto",
                               aggfunc=AGGREGATES, margins=True, margins_name=TOTAL)
    return detail, subtotals.iloc[:-1]  # the grand-total row is already in detail


def pivot_table_summary(result):
    detail, subtotals = result
    cells = int(detail.count().sum() + subtotals.count().sum())
    counts = int(detail["count"].sum().sum() + subtotals["count"].sum().sum())
    grand = detail.iloc[-1]
    return summary(cells, counts, {a: grand[(a, TOTAL)] for a in AGGREGATES})


def with_groupby(df):
    def by(keys):
        return df.groupby(keys, sort=True)["Monto"].agg(AGGREGATES)
    return [
        by(["Region", "Producto", "Anio"]).unstack("Anio"),  # cells
        by(["Region", "Producto"]),  # their grand-total column
        by(["Region", "Anio"]).unstack("Anio"),  # subtotal lines
        by(["Region"]),  # their grand-total column
        by(["Anio"]),  # grand-total line
        df["Monto"].agg(AGGREGATES).to_frame().T,  # grand total
    ]


def groupby_summary(parts):
    cells = int(sum(p.count().sum() for p in parts))
    counts = int(sum(p["count"].sum().sum() for p in parts))
    grand = parts[-1].iloc[0]
    return summary(cells, counts, {a: grand[a] for a in AGGREGATES})


def summary(cells, counts, grand):
    return (f"cells={cells} counts={counts} rows={int(grand['count'])} sum={grand['sum']:.2f} "
            f"mean={grand['mean']:.6f} min={grand['min']:.2f} max={grand['max']:.2f}")


def cells(frame):
    """Every non-empty cell as "Region|Producto|Anio|aggregate value", "*" for a total."""
    rows = list(frame.index.names)
    columns = list(frame.columns.names)
    for index, values in zip(frame.index, frame.itertuples(index=False, name=None)):
        index = index if isinstance(index, tuple) else (index,)
        for column, value in zip(frame.columns, values):
            if pd.isna(value):
                continue
            column = column if isinstance(column, tuple) else (column,)
            key = dict(zip(rows, index))
            key.update(zip(columns[1:], column[1:]))
            names = ["*" if key.get(n, TOTAL) in (TOTAL, "") else str(key[n]) for n in KEYS]
            aggregate = column[0]
            if aggregate == "count":
                value = int(value)
            elif aggregate == "sum":
                value = round(float(value) * 100)  # cents: the amounts have two decimals
            else:
                value = repr(float(value))
            yield f"{'|'.join(names)}|{aggregate} {value}"


def write_cells(path, frames):
    with open(path, "w", encoding="utf-8") as out:
        for frame in frames:
            for line in cells(frame):
                out.write(line + "\n")


def timed(form, df, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = form(df)
        times.append((time.perf_counter() - start) * 1000)
    return min(times), statistics.median(times), result


def main():
    path, runs, prefix = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    df = pd.read_csv(path, sep=";", dtype={"Region": str, "Producto": str, "Anio": np.int64,
                                           "Monto": np.float64}, float_precision="round_trip")
    best, median, result = timed(with_groupby, df, runs)
    print(f"groupby best_ms={best:.1f} median_ms={median:.1f} {groupby_summary(result)}")
    write_cells(prefix + ".groupby", result)
    # pivot_table is much slower: fewer runs.
    best, median, result = timed(with_pivot_table, df, min(runs, 3))
    print(f"pivot_table best_ms={best:.1f} median_ms={median:.1f} {pivot_table_summary(result)}")
    write_cells(prefix + ".pivot_table", result)


main()
