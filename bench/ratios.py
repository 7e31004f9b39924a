#!/usr/bin/env python3
"""Turns one engine_bench JSON run into the ratios the speed targets are
stated in, as Markdown tables, and says for each target whether it is met.

Each figure is the median over the run's repetitions, which are interleaved
at random across benchmarks. Within a repetition the two sides of every
ratio run in turn, batch by batch (engine_bench's SideBySide and its long
displays), so each ratio is the median of ratios measured side by side.
Exits 1 when a target is missed.

    python3 bench/ratios.py build/bench/engine_bench.json
"""

import json
import re
import statistics
import sys
from collections import defaultdict

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# The targets. "At once" for a pathological key: within one frame at 60 Hz.
FORMAT_MIN = 1.0  # snprintf / FormatReal, every value: FormatReal is faster
PARSE_MAX = 2.0  # ParseReal / strtold, every text
KEY_MAX_NS = 2000.0  # every key on a short display
TRIG_KEY_MAX_NS = 5000.0  # sin, cos, tan and cot
TRIG_KEYS = ("sin", "cos", "tan", "cot", "sin 1E18")
AT_ONCE_MAX_NS = 16.7e6


def load_runs(path):
    """The iteration rows of each benchmark, one per repetition, by name in
    the order the benchmarks were registered (not the shuffled run order)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs, order = defaultdict(list), {}
    for row in data["benchmarks"]:
        if row.get("run_type", "iteration") != "iteration":
            continue
        # Options the library appends to the name: "/iterations:100/manual_time".
        name = re.sub(r"/(min_time:[0-9.]+|iterations:[0-9]+|manual_time)", "", row["run_name"])
        row = dict(row, time_ns=row["real_time"] * UNIT_NS[row["time_unit"]])
        runs[name].append(row)
        order[name] = row.get("family_index", len(order))
    return {name: runs[name] for name in sorted(runs, key=order.get)}, data.get("context", {})


def median_of(reps, field):
    return statistics.median(r[field] for r in reps)


def median_ratio(reps, numerator, denominator):
    """The median over the repetitions of numerator / denominator, each pair
    measured side by side within one repetition."""
    return statistics.median(r[numerator] / r[denominator] for r in reps)


def under(runs, prefix):
    """{rest of the name: repetitions} for the benchmarks named prefix..."""
    return {name[len(prefix):]: reps for name, reps in runs.items() if name.startswith(prefix)}


def fmt_ns(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e4:
        return f"{ns / 1e3:.1f} us"
    return f"{ns:.1f} ns"


class Report:
    def __init__(self):
        self.lines = []
        self.verdicts = []

    def table(self, header, rows):
        self.lines.append("| " + " | ".join(header) + " |")
        self.lines.append("|" + "|".join("---" for _ in header) + "|")
        for row in rows:
            self.lines.append("| " + " | ".join(str(c) for c in row) + " |")
        self.lines.append("")

    def heading(self, text):
        self.lines.append(f"### {text}")
        self.lines.append("")

    def verdict(self, what, figure, met):
        self.verdicts.append((what, figure, met))

    def text(self):
        out = list(self.lines)
        out.append("### Targets")
        out.append("")
        out.append("| target | measured | met |")
        out.append("|---|---|---|")
        for what, figure, met in self.verdicts:
            out.append(f"| {what} | {figure} | {'met' if met else 'NOT MET'} |")
        return "\n".join(out)


def format_section(report, runs):
    for set_name in ("typical", "extreme"):
        found = under(runs, f"format/{set_name}/")
        if not found:
            continue
        report.heading(f"FormatReal, {set_name} values")
        rows, ratios = [], []
        for value, reps in found.items():
            r_snprintf = median_ratio(reps, "snprintf_ns", "FormatReal_ns")
            r_to_chars = median_ratio(reps, "to_chars_ns", "FormatReal_ns")
            ratios.append(r_snprintf)
            rows.append([value, fmt_ns(median_of(reps, "FormatReal_ns")), fmt_ns(median_of(reps, "snprintf_ns")),
                         fmt_ns(median_of(reps, "to_chars_ns")), f"{r_snprintf:.1f}x", f"{r_to_chars:.1f}x"])
        report.table(["value", "FormatReal", "snprintf %.15Lg", "to_chars general 15",
                      "snprintf / FormatReal", "to_chars / FormatReal"], rows)
        worst = min(ratios)
        report.verdict(f"FormatReal faster than snprintf, {set_name} set (every value)",
                       f"{worst:.1f}x at the least (median {statistics.median(ratios):.1f}x)", worst > FORMAT_MIN)


def parse_section(report, runs):
    found = under(runs, "parse/")
    if not found:
        return
    report.heading("ParseReal")
    rows, ratios = [], []
    for case, reps in found.items():
        ratio = median_ratio(reps, "ParseReal_ns", "strtold_ns")
        rows.append([case, fmt_ns(median_of(reps, "ParseReal_ns")), fmt_ns(median_of(reps, "strtold_ns")),
                     f"{ratio:.2f}", f"{1 / ratio:.1f}x"])
        ratios.append(ratio)
    report.table(["text", "ParseReal", "strtold", "ParseReal / strtold", "strtold / ParseReal"], rows)
    worst = max(ratios)
    report.verdict(f"ParseReal / strtold <= {PARSE_MAX:g}, every text",
                   f"{worst:.2f} at the most (median {statistics.median(ratios):.2f})", worst <= PARSE_MAX)


def environment_section(report, runs):
    """The store into a register and the range check, against what the
    engine did before; for information, no target."""
    found = under(runs, "store/")
    if found:
        report.heading("Register store: ToDouble against mpfr_get_d")
        rows = []
        for value, reps in found.items():
            ratio = median_ratio(reps, "mpfr_get_d_ns", "ToDouble_ns")
            rows.append([value, fmt_ns(median_of(reps, "ToDouble_ns")), fmt_ns(median_of(reps, "mpfr_get_d_ns")),
                         f"{ratio:.1f}x"])
        report.table(["value", "ToDouble", "mpfr_get_d", "mpfr_get_d / ToDouble"], rows)
    for name, reps in under(runs, "range/").items():
        report.heading("Range check per operation: live range against the thread-local flag")
        live, flag, multiply = (median_of(reps, f) for f in ("live_range_ns", "flag_ns", "multiply_ns"))
        extra = statistics.median(r["live_range_ns"] - r["flag_ns"] for r in reps)
        report.table(["live range", "flag (before)", "extra per operation", "one multiply (with the live check)"],
                     [[fmt_ns(live), fmt_ns(flag), fmt_ns(extra), fmt_ns(multiply)]])


def key_section(report, runs):
    keys = [(k, median_of(reps, "time_ns")) for k, reps in under(runs, "key/").items()]
    if keys:
        report.heading("Whole keys through the engine")
        report.table(["key", "time"], [[k, fmt_ns(ns)] for k, ns in keys])
        plain = [kv for kv in keys if kv[0] not in TRIG_KEYS]
        trig = [kv for kv in keys if kv[0] in TRIG_KEYS]
        for group, limit, what in ((plain, KEY_MAX_NS, "every other key"), (trig, TRIG_KEY_MAX_NS, "sin, cos, tan, cot")):
            if group:
                worst_key, worst = max(group, key=lambda kv: kv[1])
                report.verdict(f"{what} <= {limit / 1000:g} us", f"{fmt_ns(worst)} at the most ({worst_key})",
                               worst <= limit)

    patho = [(k, median_of(reps, "time_ns")) for k, reps in under(runs, "pathological/").items()]
    if patho:
        report.heading("Pathological keys")
        report.table(["keys", "time"], [[k, fmt_ns(ns)] for k, ns in patho])
        for k, ns in patho:
            report.verdict(f'"{k}" answers at once (< 1 frame, 16.7 ms)', fmt_ns(ns), ns < AT_ONCE_MAX_NS)

    long_keys = under(runs, "long-display/")
    if long_keys:
        report.heading("Every key on displays of 10^5 and L = 2^20 '1' digits, pressed in turn")
        rows, slowest = [], ("", 0.0)
        for caption, reps in long_keys.items():
            long_ns = median_of(reps, "long_ns")
            ratio = median_ratio(reps, "long_ns", "short_ns")
            slowest = max(slowest, (caption, long_ns), key=lambda kv: kv[1])
            rows.append([caption, fmt_ns(median_of(reps, "short_ns")), fmt_ns(long_ns), f"{ratio:.1f}"])
        # The ratio is for information: linear growth gives 10.5, and the
        # memory caches move it by a third either way.
        report.table(["key", "10^5 bytes", "L bytes", "ratio (no target)"], rows)
        report.verdict("every key on a display of L bytes answers at once (<= 16.7 ms)",
                       f"{fmt_ns(slowest[1])} at the most ({slowest[0]})", slowest[1] <= AT_ONCE_MAX_NS)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    runs, context = load_runs(sys.argv[1])
    repetitions = max((len(reps) for reps in runs.values()), default=0)
    report = Report()
    print(f"Run of {context.get('date', '?')} on {context.get('host_name', '?')}, "
          f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
          f"medians of {repetitions} interleaved repetitions.")
    print()
    format_section(report, runs)
    parse_section(report, runs)
    environment_section(report, runs)
    key_section(report, runs)
    print(report.text())
    sys.exit(0 if all(met for _, _, met in report.verdicts) else 1)


if __name__ == "__main__":
    main()
