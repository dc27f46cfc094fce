#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
"""Times two builds of render_bench in turn, A B A B ..., on a shared machine.

    bench/render/paired.py BEFORE/render_bench AFTER/render_bench \
        [--filter REGEX] [--pairs N] [--repetitions N]

Each run of each build gives the median of its repetitions for every case;
the table shows, per case, the median over the runs of either build and the
median of the paired ratios (after / before), which stays honest when the
machine's speed drifts between runs. --within CASE_A CASE_B also prints,
for each build, the median ratio CASE_B / CASE_A of its runs (say the own
spacing against the ink's).
"""

import argparse
import json
import statistics
import subprocess


def medians(binary, pattern, repetitions):
    out = subprocess.run(
        [binary, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    found = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            found[run["run_name"]] = (run["real_time"], run["time_unit"])
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--filter", default="ProportionalKeystroke|LetteringKeystroke")
    parser.add_argument("--pairs", type=int, default=5)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--within", nargs=2, action="append", default=[],
                        metavar=("CASE_A", "CASE_B"))
    args = parser.parse_args()
    runs = {"before": [], "after": []}
    for _ in range(args.pairs):
        for side in ("before", "after"):
            runs[side].append(medians(getattr(args, side), args.filter, args.repetitions))
    print("| case | before | after | after / before |")
    print("|---|---|---|---|")
    for case in runs["after"][0]:
        if case not in runs["before"][0]:
            continue
        unit = runs["after"][0][case][1]
        before = [run[case][0] for run in runs["before"]]
        after = [run[case][0] for run in runs["after"]]
        ratio = statistics.median(a / b for a, b in zip(after, before))
        print(f"| {case} | {statistics.median(before):.4g} {unit} "
              f"| {statistics.median(after):.4g} {unit} | {ratio:.2f} |")
    for first, second in args.within:
        for side in ("before", "after"):
            ratio = statistics.median(run[second][0] / run[first][0] for run in runs[side])
            print(f"{side}: {second} / {first} = {ratio:.2f}")


if __name__ == "__main__":
    main()
