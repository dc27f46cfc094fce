#!/usr/bin/python3
"""Whole-process timings of glyphoria-render's PNG and BMP pictures, and of peers.

    png_process.py BUILD_DIR [OUTPUT_DIR] [--runs N] [--before OTHER_BUILD_DIR]

Times each case with hyperfine (median of N runs, 20 unless --runs says,
after 3 warm-up runs, the page cache as it is) and measures its peak memory (the largest resident set of the
process and its children, from wait4) and the file it makes:

- the 1,000,000-character document (15,625 lines of 64 characters) in
  "Terminal 8x13", --fit --no-indents --left 0 --upper 0, zoom 1, as PNG,
  as transparent PNG and as BMP;
- the same picture made by netpbm (pbmtext with the same glyphs as a BDF
  font, then pnmtopng), when netpbm is installed;
- the 32,766-character document (512 lines of 63 printable characters, cut
  to 32,766 characters) as PNG and BMP;
- 200 one-line pictures: one run with --lines against 200 single runs.

With --before, the same glyphoria-render cases of another build (an older
version, say) are measured too, for the before/after table. Prints a
Markdown table.
"""
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PRINTABLE = ''.join(chr(c) for c in range(33, 127))
FONT = 'Terminal 8x13'
FITTED = ['-f', FONT, '--fit', '--no-indents', '--left', '0', '--upper', '0']


def write_million(path):
    generator = random.Random(1)
    with open(path, 'w', encoding='ascii') as document:
        for _ in range(15625):
            document.write(''.join(generator.choice(PRINTABLE) for _ in range(64)) + '\n')


def write_32766(path):
    """512 lines, cut to 32,766 characters line breaks included (the last line 62 long)."""
    generator = random.Random(2)
    lines = [''.join(generator.choice(PRINTABLE) for _ in range(63)) for _ in range(512)]
    with open(path, 'w', encoding='ascii') as document:
        document.write('\n'.join(lines)[:32766])


def write_labels(path, count):
    generator = random.Random(3)
    words = ['OK', 'Cancel', 'Start game', 'Options', 'Quit', 'Level 1', 'Score', 'Back']
    with open(path, 'w', encoding='ascii') as labels:
        for n in range(count):
            labels.write('label%03d\t%s %d\n' % (n, generator.choice(words), n))


def shell(command):
    return ' '.join("'" + part.replace("'", "'\\''") + "'" for part in command)


def wall(command_line, runs):
    """Median wall time in milliseconds, by hyperfine."""
    with tempfile.NamedTemporaryFile(suffix='.json') as report:
        subprocess.run(['hyperfine', '--warmup', '3', '--runs', str(runs), '--export-json',
                        report.name, '--style', 'none', command_line], check=True,
                       stdout=subprocess.DEVNULL)
        with open(report.name, encoding='utf-8') as result:
            return statistics.median(json.load(result)['results'][0]['times']) * 1000


def peak(command_line):
    """Peak resident set in MB of the command and its children."""
    process = subprocess.Popen(['/bin/sh', '-c', command_line])
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit('failed: ' + command_line)
    return usage.ru_maxrss / 1024


def measure(name, command_line, output, runs):
    ms = wall(command_line, runs)
    mb = peak(command_line)
    size = os.path.getsize(output) if output and os.path.exists(output) else None
    return name, ms, mb, size


def cases(program, work, bdf, runs, label):
    million = os.path.join(work, 'million.txt')
    short = os.path.join(work, 'short.txt')
    labels = os.path.join(work, 'labels.txt')
    out = os.path.join(work, 'out')
    os.makedirs(out, exist_ok=True)
    png = os.path.join(work, 'picture.png')
    bmp = os.path.join(work, 'picture.bmp')
    fitted = [program] + FITTED
    rows = [
        measure(label + '1,000,000 characters, PNG', shell(fitted + ['-o', png, million]), png,
                runs),
        measure(label + '1,000,000 characters, PNG --transparent',
                shell(fitted + ['--transparent', '-o', png, million]), png, runs),
        measure(label + '1,000,000 characters, BMP', shell(fitted + ['-o', bmp, million]), bmp,
                runs),
        measure(label + '32,766 characters, PNG', shell(fitted + ['-o', png, short]), png, runs),
        measure(label + '32,766 characters, BMP', shell(fitted + ['-o', bmp, short]), bmp, runs),
    ]
    lines = shell(fitted + ['--lines', labels, '-o', os.path.join(out, '{name}.png')])
    rows.append(measure(label + '200 one-line PNG pictures, one run with --lines', lines, None,
                        runs))
    single = ' && '.join(shell(fitted + ['--text', 'OK %d' % n, '-o',
                                         os.path.join(out, 'single%03d.png' % n)])
                         for n in range(200))
    rows.append(measure(label + '200 one-line PNG pictures, 200 runs', single, None,
                        max(1, runs // 2)))
    if bdf:
        peer = 'pbmtext -font %s -nomargins < %s | pnmtopng > %s' % (bdf, million, png)
        rows.append(measure('netpbm: pbmtext | pnmtopng, 1,000,000 characters', peer, png, runs))
        peer = 'pbmtext -font %s -nomargins < %s | pnmtopng > %s' % (bdf, short, png)
        rows.append(measure('netpbm: pbmtext | pnmtopng, 32,766 characters', peer, png, runs))
        single = ' && '.join('echo "OK %d" | pbmtext -font %s | pnmtopng > %s' %
                             (n, bdf, os.path.join(out, 'peer%03d.png' % n)) for n in range(200))
        rows.append(measure('netpbm: 200 one-line pictures, 200 runs', single, None,
                            max(1, runs // 2)))
    return rows


def main():
    arguments = sys.argv[1:]
    runs = 20
    before = None
    if '--runs' in arguments:
        at = arguments.index('--runs')
        runs = int(arguments[at + 1])
        del arguments[at:at + 2]
    if '--before' in arguments:
        at = arguments.index('--before')
        before = arguments[at + 1]
        del arguments[at:at + 2]
    if not arguments or not shutil.which('hyperfine'):
        sys.exit(__doc__ + '\n(needs hyperfine)')
    program = os.path.join(arguments[0], 'bin', 'glyphoria-render')
    folder = arguments[1] if len(arguments) > 1 else tempfile.gettempdir()
    with tempfile.TemporaryDirectory(dir=folder) as work:
        write_million(os.path.join(work, 'million.txt'))
        write_32766(os.path.join(work, 'short.txt'))
        write_labels(os.path.join(work, 'labels.txt'), 200)
        bdf = None
        if shutil.which('pbmtext') and shutil.which('pnmtopng'):
            bdf = os.path.join(work, 'terminal.bdf')
            fonts = os.path.join(arguments[0], 'bin', '_fonts', FONT)
            subprocess.run([sys.executable, os.path.join(HERE, 'strip_to_bdf.py'), fonts, bdf],
                           check=True)
        rows = cases(program, work, bdf, runs, '')
        if before:
            rows += cases(os.path.join(before, 'bin', 'glyphoria-render'), work, None, runs,
                          'before: ')
    print('| case | wall (median of %d) | peak memory | file |' % runs)
    print('|---|---|---|---|')
    for name, ms, mb, size in rows:
        shown = '%.2f MB' % (size / 1e6) if size else ''
        print('| %s | %.0f ms | %.0f MB | %s |' % (name.replace('|', '\\|'), ms, mb, shown))


if __name__ == '__main__':
    main()
