#!/usr/bin/python3
"""Where a short command line's time goes: whole processes, from the empty
program up to glyphoria-render's short line, side by side with netpbm.

    startup.py BUILD_DIR [--before OTHER_BUILD_DIR] [--runs N] [--work DIR]

Each command runs N times (default 200) in rounds, one run of every command a
round, so that a drift of the machine's speed touches all alike. Each run is
timed from spawn to exit, and its page faults are read from the kernel's
account of the child (wait4). The table gives the medians, and the median of
each round's ratio to netpbm's time (pairing keeps it honest on a busy
machine).

The rows:
  empty program            int main() {}, built here by the C++ compiler
  Qt Core, one QString     the same, linked to Qt Core, making one QString
  Qt Core, application     the same, making a QCoreApplication
  --version                glyphoria-render --version: its start and arguments
  --list-fonts             the same, and the catalogue read
  short line to standard output, BMP / PNG, and as a file, BMP / PNG:
                           one 20-character line, as bench/cli/peers.py draws
                           it (the file is made as every output file is, under
                           a temporary name renamed over the target)
  netpbm                   pbmtext | pnmtopng through sh, as peers.py runs it
With --before, the glyphoria-render rows are run from both builds, in turn.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = 'Terminal 8x13'
TEXT = 'Hello, world 12345!!'
PLAIN = ['--fit', '--no-indents', '--left', '0', '--upper', '0', '--gaps', '0,0',
         '--fore', '000000', '--back', 'FFFFFF']

PROGRAMS = {
    'empty': 'int main() { return 0; }\n',
    'qstring': '#include <QString>\n'
               'int main(int argc, char**) { return QString::number(argc).isEmpty(); }\n',
    'qapp': '#include <QCoreApplication>\n'
            'int main(int argc, char** argv) { QCoreApplication app(argc, argv); return 0; }\n',
}


def build_references(work):
    """The three reference programs, built with the same compiler flags."""
    qt = subprocess.run(['pkg-config', '--cflags', '--libs', 'Qt6Core'], capture_output=True,
                        text=True)
    if qt.returncode != 0:
        sys.exit('pkg-config does not know Qt6Core (Debian: qt6-base-dev)')
    built = {}
    for name, source in PROGRAMS.items():
        path = os.path.join(work, name)
        with open(path + '.cpp', 'w') as f:
            f.write(source)
        flags = [] if name == 'empty' else qt.stdout.split() + ['-fPIC']
        subprocess.run(['c++', '-O2', '-std=c++17', path + '.cpp', '-o', path, *flags], check=True)
        built[name] = [path]
    return built


def once(command):
    """Wall milliseconds and minor page faults of one run."""
    with open(os.devnull, 'wb') as null:
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        wall = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit('failed: %s' % ' '.join(command))
    return wall, usage.ru_minflt


def render_rows(label, build, work):
    """Each row adds one stage to the one before: the start and the
    arguments, the catalogue, the picture (to standard output), the PNG
    encoder instead of BMP's, the file made safely instead of the stream."""
    render = os.path.join(build, 'bin', 'glyphoria-render')
    base = [render, '-f', FONT, *PLAIN, '--text', TEXT, '-o']
    name = 'before-' if label else ''
    return [
        ('%s--version' % label, [render, '--version']),
        ('%s--list-fonts' % label, [render, '--list-fonts']),
        ('%sshort line, BMP to standard output' % label, base + ['-', '--format', 'bmp']),
        ('%sshort line, PNG to standard output' % label, base + ['-', '--format', 'png']),
        ('%sshort line, BMP file' % label, base + [os.path.join(work, name + 'short.bmp')]),
        ('%sshort line, PNG file' % label, base + [os.path.join(work, name + 'short.png')]),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build')
    parser.add_argument('--before')
    parser.add_argument('--runs', type=int, default=200)
    parser.add_argument('--work')
    options = parser.parse_args()
    work = options.work or tempfile.mkdtemp(prefix='glyphoria-startup-')
    os.makedirs(work, exist_ok=True)
    references = build_references(work)
    rows = [('empty program', references['empty']),
            ('Qt Core, one QString', references['qstring']),
            ('Qt Core, application', references['qapp'])]
    if options.before:
        rows += render_rows('before: ', options.before, work)
    rows += render_rows('', options.build, work)
    sh = shutil.which('sh')
    if shutil.which('pbmtext') and shutil.which('pnmtopng'):
        bdf = os.path.join(work, 'terminal.bdf')
        subprocess.run([sys.executable, os.path.join(HERE, 'strip_to_bdf.py'),
                        os.path.join(options.build, 'bin', '_fonts', FONT), bdf], check=True)
        rows.append(('netpbm `pbmtext \\| pnmtopng`',
                     [sh, '-c', 'pbmtext -font "$1" -nomargins "$2" | pnmtopng > "$3"', 'sh',
                      bdf, TEXT, os.path.join(work, 'short-netpbm.png')]))
    else:
        print('netpbm is not installed: its row is left out', file=sys.stderr)
    for _, command in rows:  # warm the page cache
        once(command)
    walls = {name: [] for name, _ in rows}
    faults = {name: [] for name, _ in rows}
    for _ in range(options.runs):
        for name, command in rows:
            wall, minflt = once(command)
            walls[name].append(wall)
            faults[name].append(minflt)
    peer = rows[-1][0] if rows[-1][0].startswith('netpbm') else None
    print('| run | wall (median) | page faults | to netpbm (median of rounds) |')
    print('|---|---|---|---|')
    for name, _ in rows:
        ratio = ''
        if peer:
            ratio = '%.2f' % statistics.median(a / b for a, b in zip(walls[name], walls[peer]))
        print('| %s | %.2f ms | %d | %s |' % (name, statistics.median(walls[name]),
                                               statistics.median(faults[name]), ratio))


if __name__ == '__main__':
    main()
