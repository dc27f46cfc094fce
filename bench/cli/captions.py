#!/usr/bin/python3
"""What one caption costs: 1,000 captions in one --lines run, whole processes.

    captions.py BUILD_DIR [--before OTHER_BUILD_DIR] [--runs N] [--work DIR]

Runs glyphoria-render of BUILD_DIR (and of OTHER_BUILD_DIR, to compare a
change with what came before) and the Pillow loop of peers.py that loads the
font once, in turn, A B [C] A B [C] ..., N times each (default 11, after one
warm-up run of each: the pictures are then written over those of the run
before, as when a run is repeated), and prints for each the median wall
time, the median CPU time (user and system, from the process's own
accounting), the minor page faults, the system calls a picture, and the
median of the pairwise wall ratios to Pillow (pairing keeps the ratio honest
when the machine's speed drifts).

System calls a picture are counted by strace (-f -c) on a run of 1,000
captions and on a run of one, so that the start-up is not counted: (calls of
the 1,000 - calls of the one) / 999. Without strace the column stays empty.
Before timing, the pictures of each build are compared with Pillow's (the
same pixels), so the times are of the same work.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402  (the fonts, the Pillow loop, the picture check)

COUNT = 1000


def measured(command):
    """Wall seconds, CPU seconds and minor page faults of one whole run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    error = process.stderr.read()
    process.stderr.close()
    if status != 0:
        sys.exit('failed: %s\n%s' % (' '.join(command), error.decode(errors='replace')))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_minflt


def system_calls(command):
    """The system calls of one run, as strace counts them; None without strace."""
    if not shutil.which('strace'):
        return None
    with tempfile.NamedTemporaryFile('r') as report:
        subprocess.run(['strace', '-f', '-c', '-o', report.name, *command],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        for line in report.read().splitlines():
            fields = line.split()
            if fields and fields[-1] == 'total':
                return int(fields[3])
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build')
    parser.add_argument('--before')
    parser.add_argument('--runs', type=int, default=11)
    parser.add_argument('--work')
    options = parser.parse_args()
    work = options.work or tempfile.mkdtemp(prefix='glyphoria-captions-')
    os.makedirs(work, exist_ok=True)
    build = os.path.abspath(options.build)
    bdf = peers.terminal_bdf(build, work)
    many = peers.caption_labels(os.path.join(work, 'labels-%d.txt' % COUNT), COUNT)
    one = peers.caption_labels(os.path.join(work, 'labels-1.txt'), 1)

    def ours(build_dir, name):
        folder = os.path.join(work, name)
        os.makedirs(folder, exist_ok=True)
        render = os.path.join(os.path.abspath(build_dir), 'bin', 'glyphoria-render')
        return lambda labels: [render, '-f', peers.FONT, *peers.PLAIN, '--lines', labels,
                               '-o', os.path.join(folder, '{name}.png')], folder

    def pillow():
        folder = os.path.join(work, 'pillow')
        os.makedirs(folder, exist_ok=True)
        return lambda labels: ['/usr/bin/python3', '-c', peers.PILLOW_LOOP, bdf, labels,
                               folder], folder

    programs = [('Glyphoria', *ours(build, 'after'))]
    if options.before:
        programs.append(('Glyphoria before', *ours(options.before, 'before')))
    programs.append(('Pillow loop', *pillow()))

    for name, command, folder in programs:
        measured(command(many))
    pillow_folder = programs[-1][2]
    for name, command, folder in programs[:-1]:
        peers.same_picture(os.path.join(folder, 'label0007.png'),
                           os.path.join(pillow_folder, 'label0007.png'), name)

    walls = {name: [] for name, _, _ in programs}
    cpus = {name: [] for name, _, _ in programs}
    faults = {name: [] for name, _, _ in programs}
    for _ in range(options.runs):
        for name, command, _ in programs:
            wall, cpu, minor = measured(command(many))
            walls[name].append(wall)
            cpus[name].append(cpu)
            faults[name].append(minor)

    print('| program | wall | CPU | minor page faults | system calls a picture | ratio to Pillow '
          '(median of pairs) |')
    print('|---|---|---|---|---|---|')
    peer = programs[-1][0]
    for name, command, _ in programs:
        many_calls, one_call = system_calls(command(many)), system_calls(command(one))
        calls = '' if many_calls is None or one_call is None else \
            '%.1f' % ((many_calls - one_call) / (COUNT - 1))
        ratio = statistics.median(a / b for a, b in zip(walls[name], walls[peer]))
        print('| %s | %.1f ms | %.1f ms | %d | %s | %.2f |' %
              (name, statistics.median(walls[name]) * 1000, statistics.median(cpus[name]) * 1000,
               statistics.median(faults[name]), calls, ratio))
        sys.stdout.flush()


if __name__ == '__main__':
    main()
