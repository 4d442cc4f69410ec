#!/usr/bin/env python3
"""Turns the raw results of bench/run.sh into one table with the targets.

Usage: summarize.py RESULTS_DIR [--markdown]

Every figure is the median over the repetitions of one run; a ratio is the median of the
ratios measured in the same repetition (editor and floor timed in the same iterations).
"""
import json
import os
import statistics
import sys

SMALL, LARGE = 100, 10000

# Operations with a ratio target against their floor, at both sizes.
RATIO_TARGETS = {"LoadTable": 1.3, "SaveTable": 1.3, "Paste": 1.3, "Clear": 1.3}
# The clipboard: Copy and Cut against reading (and emptying) every cell, a paste of the editor's
# own block against the Paste floor. PasteOther, a block another program serves, may take the
# floor plus this many times the toolkit's own fetch of the text, timed in the same iterations.
RATIO_TARGETS.update({"Cut": 1.3, "Copy": 1.3, "CopyTabSeparated": 1.3, "PasteOwn": 1.3})
FETCH_FACTOR = {"PasteOther": 1.1}
# Auto-size against the toolkit's own AutoSizeColumns, with identical widths (gui_bench fails
# the run otherwise): on the Latin table, and on a mostly non-Latin one that is measured cell by
# cell, at the sizes it is run at.
RATIO_TARGETS.update({"AutoSizeCols": 0.05, "AutoSizeColsNonLatin": 1.0})
OTHER_SIZES = {"AutoSizeColsNonLatin": (100, 1000)}
GROWTH_LIMIT = 110.0  # 100 times the cells, at most 110 times the time
CORE_RATE = 200.0  # MB/s for the reader and the writer
STARTUP_TARGETS = {"editor": 1.1, "editor_table": 1.3}
MEMORY_LIMIT = 1.1
# Start-up with a 10,000 x 100 table until its data is drawn: against the minimal grid filled
# with the same cells, and against the spreadsheet opening them as CSV.
LARGE_FLOOR_LIMIT = 1.3
LARGE_SPREADSHEET_LIMIT = 0.35


def median(values):
    return statistics.median(values) if values else float("nan")


def ms(seconds):
    if seconds != seconds:
        return "-"
    if seconds >= 1:
        return f"{seconds:.2f} s"
    if seconds >= 0.01:
        return f"{seconds * 1e3:.0f} ms"
    if seconds >= 0.001:
        return f"{seconds * 1e3:.2f} ms"
    return f"{seconds * 1e6:.1f} us"


def load(path):
    # A filter that matched nothing leaves an empty file.
    with open(path) as f:
        text = f.read()
    return json.loads(text)["benchmarks"] if text.strip() else []


def to_seconds(value, unit):
    return value * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[unit]


def split_name(name):
    # "GUI/Paste/100/iterations:10/manual_time" -> ("Paste", 100)
    parts = name.split("/")
    return parts[1], int(parts[2])


def gui_rows(results):
    path = os.path.join(results, "gui.json")
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in load(path):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        op, size = split_name(b["run_name"] if "run_name" in b else b["name"])
        r = runs.setdefault((op, size), {"editor": [], "floor": [], "ratio": [], "grid": [],
                                          "clipboard": []})
        r["editor"].append(to_seconds(b["real_time"], b["time_unit"]))
        r["floor"].append(b["floor"])
        r["ratio"].append(b["ratio"])
        for extra in ("grid", "clipboard"):
            if extra in b:
                r[extra].append(b[extra])
    return {k: {n: median(v) for n, v in r.items()} for k, r in runs.items()}


LONG_REPAINT_LIMIT = 0.050  # seconds for a repaint over a cell or label of megabytes
LONG_MEMORY_LIMIT = 1.1  # extra memory during that repaint, against the text's UTF-8 size


def long_text_rows(results):
    """The long-cell repaints: time, floor, ratio and the largest extra memory, by size in MB."""
    path = os.path.join(results, "gui.json")
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in load(path):
        if b.get("run_type") != "iteration" or b.get("error_occurred") or "extra_mb" not in b:
            continue
        op, size = split_name(b["run_name"] if "run_name" in b else b["name"])
        r = runs.setdefault((op, size), {"editor": [], "floor": [], "ratio": [], "extra_mb": [],
                                          "ordinary": []})
        r["editor"].append(to_seconds(b["real_time"], b["time_unit"]))
        for key in ("floor", "ratio", "extra_mb", "ordinary"):
            if key in b:
                r[key].append(b[key])
    return {k: {n: max(v) if n == "extra_mb" else median(v) for n, v in r.items()}
            for k, r in runs.items()}


def core_rows(results):
    path = os.path.join(results, "core.json")
    if not os.path.exists(path):
        return {}
    runs = {}
    for b in load(path):
        if b.get("run_type") != "iteration":
            continue
        op, size = split_name(b["run_name"] if "run_name" in b else b["name"])
        r = runs.setdefault((op, size), {"time": [], "rate": []})
        r["time"].append(to_seconds(b["cpu_time"], b["time_unit"]))
        r["rate"].append(b.get("bytes_per_second", 0) / 1e6)
    return {k: {n: median(v) for n, v in r.items()} for k, r in runs.items()}


def paired(path, names):
    """Rounds of 'name value...' lines; returns the values per name and the per-round lists."""
    values = {n: [] for n in names}
    if not os.path.exists(path):
        return values
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2 or fields[0] not in values:
                continue
            value = fields[1]
            if value.startswith("mapped_ms="):
                value = value.split("=", 1)[1]
            try:
                values[fields[0]].append(float(value))
            except ValueError:
                pass
    return values


def large_startup(path):
    """Rounds of 'program key=value...' lines; per program, a list of dicts, one per round."""
    rounds = {}
    if not os.path.exists(path):
        return rounds
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) < 2:
                continue
            values = dict(field.split("=", 1) for field in fields[1:] if "=" in field)
            # A program that drew its data but did not end within the probe's wait after its
            # window was closed ("killed") was still measured; one that never drew was not.
            ok = values.get("status") in ("ok", "killed") and float(values.get("shown_ms", -1)) >= 0
            rounds.setdefault(fields[0], []).append(values if ok else None)
    return rounds


def large_rows(results, add):
    rounds = large_startup(os.path.join(results, "large_startup.txt"))
    editor, minimal = rounds.get("editor", []), rounds.get("minimal", [])
    if not editor or not minimal:
        return
    size = "10000 x 100 table"

    def shown(r):
        return float(r["shown_ms"])

    def compare(label, other, limit, key, unit):
        pairs = [(e, o) for e, o in zip(editor, other) if e and o]
        failed = len(editor) - len(pairs)
        if not pairs:
            add(label, size, "-", "-", "-", f"<= {limit}x", False, "no round completed")
            return
        ratio = median([key(e) / key(o) for e, o in pairs])
        note = f"{len(pairs)} rounds" + (f", {failed} failed" if failed else "")
        slow = sum(1 for e, o in pairs for r in (e, o) if r["status"] == "killed")
        if slow:
            note += f", {slow} stopped after closing"
        add(label, size, unit(median([key(e) for e, _ in pairs])),
            unit(median([key(o) for _, o in pairs])), f"{ratio:.2f}", f"<= {limit}x",
            ratio <= limit, note)

    to_ms = lambda v: f"{v:.0f} ms"
    compare("time to data", minimal, LARGE_FLOOR_LIMIT, shown, to_ms)
    if "gnumeric" in rounds:
        compare("time to data, gnumeric", rounds["gnumeric"], LARGE_SPREADSHEET_LIMIT, shown, to_ms)
    else:
        add("time to data, gnumeric", size, "-", "-", "-", f"<= {LARGE_SPREADSHEET_LIMIT}x", None,
            "gnumeric not installed: not measured")
    compare("peak memory", minimal, MEMORY_LIMIT, lambda r: float(r["maxrss_kb"]),
            lambda v: f"{v / 1024:.1f} MB")


def main():
    args = sys.argv[1:]
    markdown = "--markdown" in args
    results = [a for a in args if a != "--markdown"][0]
    rows = []  # operation, size, editor, floor, ratio, target, verdict, note
    verdicts = []

    def add(op, size, editor, floor, ratio, target, ok, note=""):
        verdict = "" if ok is None else ("met" if ok else "NOT met")
        if ok is not None:
            verdicts.append((f"{op} {size}", target, ok))
        rows.append((op, size, editor, floor, ratio, target, verdict, note))

    core = core_rows(results)
    for op in sorted({k[0] for k in core}):
        small, large = core.get((op, SMALL)), core.get((op, LARGE))
        growth = large["time"] / small["time"] if small and large else None
        for size, r in ((SMALL, small), (LARGE, large)):
            if not r:
                continue
            label = f"{size} rows" if op in ("ReadTable", "WriteTable", "Paste") else f"{size} cells"
            target, ok = "", None
            if op in ("ReadTable", "WriteTable"):
                target, ok = f">= {CORE_RATE:.0f} MB/s", r["rate"] >= CORE_RATE
            note = f"{r['rate']:.0f} MB/s"
            add(f"core {op}", label, ms(r["time"]), "-", "-", target, ok, note)
        if growth is not None:
            add(f"core {op}", "growth", f"{growth:.0f}x", "-", "-", f"<= {GROWTH_LIMIT:.0f}x",
                growth <= GROWTH_LIMIT)

    gui = gui_rows(results)
    order = ["LoadTable", "SaveTable", "SaveTableDisk", "Paste", "PasteViaClipboard", "Cut", "Copy",
             "CopyTabSeparated", "PasteOwn", "PasteOther", "Clear",
             "AdjustTimecode", "InsertRows", "DeleteRows", "AutoSizeCols", "AutoSizeColsNonLatin",
             "RecoveryWrite", "RecoveryWriteFlushed"]
    for op in order:
        sizes = OTHER_SIZES.get(op, (SMALL, LARGE))
        small, large = gui.get((op, sizes[0])), gui.get((op, sizes[1]))
        for size, r in ((sizes[0], small), (sizes[1], large)):
            if not r:
                continue
            target, ok = "", None
            if op in RATIO_TARGETS:
                target = f"<= {RATIO_TARGETS[op]}x"
                ok = r["ratio"] <= RATIO_TARGETS[op]
            if op in FETCH_FACTOR and r["clipboard"] == r["clipboard"]:
                limit = r["floor"] + FETCH_FACTOR[op] * r["clipboard"]
                target = f"<= floor + {FETCH_FACTOR[op]} x fetch ({ms(limit)})"
                ok = r["editor"] <= limit
            notes = []
            if r["grid"] == r["grid"]:  # not NaN
                notes.append(f"grid alone {ms(r['grid'])}")
            if r["clipboard"] == r["clipboard"]:
                notes.append(f"clipboard fetch {ms(r['clipboard'])}")
            ratio = f"{r['ratio']:.3f}" if r["ratio"] < 0.1 else f"{r['ratio']:.2f}"
            add(op, f"{size} x 100", ms(r["editor"]), ms(r["floor"]), ratio,
                target, ok, ", ".join(notes))
        if small and large and sizes == (SMALL, LARGE):
            growth = large["editor"] / small["editor"]
            floor_growth = large["floor"] / small["floor"]
            add(op, "growth", f"{growth:.0f}x", f"{floor_growth:.0f}x", "-",
                f"<= {GROWTH_LIMIT:.0f}x", growth <= GROWTH_LIMIT)

    # --- Long cells: a repaint over a cell or label of megabytes (bench/long_text_bench.cpp) ---
    for op, what in (("LongCellRepaint", "cell"), ("LongLabelRepaint", "label"),
                     ("LongCellToolkitRepaint", "cell, toolkit's renderer"),
                     ("LongCellSelect", "cell, cursor moved onto it"),
                     ("LongCellEdit", "cell, in-place editor opened")):
        for (name, size), r in sorted(long_text_rows(results).items()):
            if name != op:
                continue
            timed = op in ("LongCellRepaint", "LongLabelRepaint")
            note = (f"the window with a short text there: {ms(r['ordinary'])}"
                    if r["ordinary"] == r["ordinary"] else "")
            add(op, f"{size} MB {what}", ms(r["editor"]), ms(r["floor"]), f"{r['ratio']:.1f}",
                f"< {LONG_REPAINT_LIMIT * 1e3:.0f} ms" if timed else "",
                r["editor"] < LONG_REPAINT_LIMIT if timed else None, note)
            extra = r["extra_mb"] / size
            add(op, f"{size} MB {what}: extra memory", f"{r['extra_mb']:.1f} MB", "-", f"{extra:.2f}",
                f"<= {LONG_MEMORY_LIMIT}x the text" if timed else "",
                extra <= LONG_MEMORY_LIMIT if timed else None, "peak RSS over the repaint")

    startup = paired(os.path.join(results, "startup.txt"), ["minimal", "editor", "editor_table"])
    if startup["minimal"]:
        for which, label in (("editor", "no file"), ("editor_table", "100 x 100 table")):
            pairs = [e / m for e, m in zip(startup[which], startup["minimal"]) if m > 0]
            ratio = median(pairs)
            limit = STARTUP_TARGETS[which]
            add("time to window", label, f"{median(startup[which]):.0f} ms",
                f"{median(startup['minimal']):.0f} ms", f"{ratio:.2f}", f"<= {limit}x",
                ratio <= limit, f"{len(pairs)} rounds")

    memory = paired(os.path.join(results, "memory.txt"), ["minimal", "editor", "editor_table"])
    if memory["minimal"]:
        for which, label in (("editor", "no file"), ("editor_table", "100 x 100 table")):
            ratio = median(memory[which]) / median(memory["minimal"])
            add("peak memory", label, f"{median(memory[which]) / 1024:.1f} MB",
                f"{median(memory['minimal']) / 1024:.1f} MB", f"{ratio:.2f}",
                f"<= {MEMORY_LIMIT}x", ratio <= MEMORY_LIMIT, "max RSS")

    large_rows(results, add)

    machine = os.path.join(results, "machine.txt")
    if os.path.exists(machine):
        with open(machine) as f:
            print(f.read().rstrip())
        print()
    header = ("operation", "size", "editor", "floor", "ratio", "target", "", "note")
    if markdown:
        print("| " + " | ".join(h or "verdict" for h in header) + " |")
        print("|" + "---|" * len(header))
        for r in rows:
            print("| " + " | ".join(str(v) for v in r) + " |")
        return
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(str(v).ljust(w) for v, w in zip(r, widths)).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    met = sum(1 for _, _, ok in verdicts if ok)
    print()
    print(f"targets met: {met} of {len(verdicts)}")
    for name, target, ok in verdicts:
        if not ok:
            print(f"  not met: {name} ({target})")


if __name__ == "__main__":
    main()
