#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
"""Whole-process timings of glyphoria-render on long documents.

Runs each case five times and prints the median wall time and the median
peak memory (maximum resident set size, as /usr/bin/time -v reports it).
The output file is removed before every run, outside the timing, and the
page cache is flushed (sync) so that no run pays for the last one's writes.

    whole_process.py BUILD_DIR [OUTPUT_DIR]
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
PRINTABLE = ''.join(chr(c) for c in range(33, 127))


def write_document(path, lines, width, seed):
    """Lines of printable characters, LF line ends, as an editor saves them."""
    generator = random.Random(seed)
    with open(path, 'w', encoding='ascii') as document:
        for _ in range(lines):
            document.write(''.join(generator.choice(PRINTABLE) for _ in range(width)) + '\n')


def write_32766(path, seed):
    """511 lines of 62 characters and one more: 32,766 characters in memory (CR LF ends)."""
    generator = random.Random(seed)
    lines = [''.join(generator.choice(PRINTABLE) for _ in range(62)) for _ in range(512)]
    with open(path, 'w', encoding='ascii') as document:
        document.write('\n'.join(lines))


def measure(command, output):
    walls, peaks = [], []
    for _ in range(RUNS):
        if os.path.exists(output):
            os.remove(output)
        os.sync()
        start = time.perf_counter()
        process = subprocess.Popen(command)
        _, status, usage = os.wait4(process.pid, 0)
        walls.append((time.perf_counter() - start) * 1000)
        peaks.append(usage.ru_maxrss / 1024)
        if status != 0:
            sys.exit('failed: ' + ' '.join(command))
    size = os.path.getsize(output)
    os.remove(output)
    return statistics.median(walls), statistics.median(peaks), size


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith('--')]
    if not arguments:
        sys.exit(__doc__)
    program = os.path.join(arguments[0], 'bin', 'glyphoria-render')
    folder = arguments[1] if len(arguments) > 1 else tempfile.gettempdir()
    with tempfile.TemporaryDirectory(dir=folder) as work:
        million = os.path.join(work, 'million.txt')
        short = os.path.join(work, 'short.txt')
        write_document(million, 15625, 64, 1)
        write_32766(short, 2)
        output = os.path.join(work, 'out.bmp')
        fitted = [program, '-f', 'Terminal 8x13', '--fit', '--no-indents', '--left', '0',
                  '--upper', '0', '-o', output]
        cases = [('1,000,000 characters, zoom 1', fitted + [million]),
                 ('1,000,000 characters, zoom 3', fitted + ['--zoom', '3', million]),
                 ('32,766 characters, zoom 1', fitted + [short])]
        print('| case | file | wall (median of %d) | peak memory |' % RUNS)
        print('|---|---|---|---|')
        for name, command in cases:
            wall, peak, size = measure(command, output)
            print('| %s | %.1f MB | %.1f ms | %.1f MB |' % (name, size / 1e6, wall, peak))


if __name__ == '__main__':
    main()
