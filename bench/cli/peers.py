#!/usr/bin/python3
"""Glyphoria against its peers, whole processes side by side.

    peers.py BUILD_DIR [--runs N] [--work DIR] [--only CASE,...]

Each case runs a glyphoria-render or glyphoria-font command (A) and the best
peer's command for the same work (B) in turn, A B A B ..., N times each
(default 11, after one warm-up run of each), and prints the median wall
time of each, the median of the pairwise ratios A/B (pairing keeps the
ratio honest when the machine's speed drifts), and the peak memory of each
(the largest resident set of the process and its children, from GNU time,
measured in one more run of each).
Before timing, each case checks that both make the same picture (the same
pixels, read back by Pillow), so the times are of the same work.

The peers come from Debian: netpbm (pbmtext, pnmtopng), Pillow
(python3-pil), xfonts-utils (bdftopcf), with pcf2bdf and xfonts-unifont for
GNU Unifont's BDF. A case whose peer is missing is left out, saying why.

Cases:
  short-png    one 20-character line to PNG    against  pbmtext | pnmtopng
  unifont      a 200-character line in Unifont against  pbmtext (PBM)
  import       importing Unifont's BDF         against  bdftopcf
  million-bmp  1,000,000 characters, --bmp-bits auto  against  pbmtext (1-bit PBM)
  captions     1,000 captions in one --lines run      against  a Pillow loop that
               loads the font once
"""
import argparse
import gzip
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = 'Terminal 8x13'
PLAIN = ['--fit', '--no-indents', '--left', '0', '--upper', '0', '--gaps', '0,0',
         '--fore', '000000', '--back', 'FFFFFF']
PRINTABLE = ''.join(chr(c) for c in range(33, 127))

PILLOW_LOOP = r'''
import sys
from PIL import BdfFontFile, Image, ImageDraw, ImageFont
font_file, labels, out = sys.argv[1], sys.argv[2], sys.argv[3]
with open(font_file, 'rb') as f:
    BdfFontFile.BdfFontFile(f).save(out + '/font')
font = ImageFont.load(out + '/font.pil')
for line in open(labels, encoding='ascii'):
    name, text = line.rstrip('\n').split('\t', 1)
    left, top, right, bottom = font.getbbox(text)
    picture = Image.new('1', (right, bottom), 1)
    ImageDraw.Draw(picture).text((0, 0), text, font=font, fill=0)
    picture.save('%s/%s.png' % (out, name))
'''


def run(command):
    """Wall seconds of one whole run."""
    start = time.perf_counter()
    finished = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    if finished.returncode != 0:
        sys.exit('failed: %s\n%s' % (' '.join(command), finished.stderr.decode(errors='replace')))
    return wall


def peak_mb(command):
    """The peak resident memory of one run, through GNU time: a child forked
    from this Python process would count Python's own memory in its peak."""
    with tempfile.NamedTemporaryFile('r') as report:
        subprocess.run(['/usr/bin/time', '-f', '%M', '-o', report.name, *command],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return int(report.read().split()[-1]) / 1024


def paired(a, b, runs):
    run(a)
    run(b)
    times_a, times_b, ratios = [], [], []
    for _ in range(runs):
        wall_a = run(a)
        wall_b = run(b)
        times_a.append(wall_a)
        times_b.append(wall_b)
        ratios.append(wall_a / wall_b)
    return (statistics.median(times_a), statistics.median(times_b), statistics.median(ratios),
            peak_mb(a), peak_mb(b))


def same_picture(ours, theirs, what):
    # Compared in a process of its own: children forked from a parent that
    # grew would count its memory in their peaks.
    compare = ('import sys\nfrom PIL import Image\nImage.MAX_IMAGE_PIXELS = None\n'
               'def pixels(path):\n'
               '    with Image.open(path) as picture:\n'
               '        return picture.size, picture.convert("L").tobytes()\n'
               'sys.exit(pixels(sys.argv[1]) != pixels(sys.argv[2]))\n')
    if subprocess.run(['/usr/bin/python3', '-c', compare, ours, theirs]).returncode != 0:
        sys.exit('%s: the two pictures differ (%s, %s): no fair comparison' % (what, ours, theirs))


def terminal_bdf(build, work):
    """The shipped Terminal 8x13 font as BDF, for the peers (strip_to_bdf.py: its
    glyphs in code point order, as pbmtext needs them)."""
    path = os.path.join(work, 'terminal.bdf')
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(HERE, 'strip_to_bdf.py'),
                        os.path.join(build, 'bin', '_fonts', FONT), path], check=True)
    return path


def unifont_bdf(work):
    path = os.path.join(work, 'unifont.bdf')
    if os.path.exists(path):
        return path
    pcf = '/usr/share/fonts/X11/misc/unifont.pcf.gz'
    if not os.path.exists(pcf) or not shutil.which('pcf2bdf'):
        return None
    with gzip.open(pcf) as packed, open(os.path.join(work, 'unifont.pcf'), 'wb') as plain:
        plain.write(packed.read())
    subprocess.run(['pcf2bdf', '-o', path, os.path.join(work, 'unifont.pcf')], check=True)
    return path


def unifont_folder(build, work):
    fonts = os.path.join(work, 'fonts')
    if not os.path.isdir(os.path.join(fonts, 'unifont')):
        bdf = unifont_bdf(work)
        if not bdf:
            return None
        os.makedirs(fonts, exist_ok=True)
        subprocess.run([os.path.join(build, 'bin', 'glyphoria-font'), 'import', bdf, '--name',
                        'unifont', '--to', fonts], check=True, stdout=subprocess.DEVNULL)
    return fonts


def case_short_png(build, work, runs):
    text = 'Hello, world 12345!!'
    render = os.path.join(build, 'bin', 'glyphoria-render')
    ours = os.path.join(work, 'short.png')
    theirs = os.path.join(work, 'short-netpbm.png')
    bdf = terminal_bdf(build, work)
    a = [render, '-f', FONT, *PLAIN, '--text', text, '-o', ours]
    b = ['sh', '-c', 'pbmtext -font "$1" -nomargins "$2" | pnmtopng > "$3"', 'sh', bdf, text,
         theirs]
    run(a)
    run(b)
    same_picture(ours, theirs, 'short line')
    return paired(a, b, runs)


def case_unifont(build, work, runs):
    fonts = unifont_folder(build, work)
    if not fonts:
        return 'xfonts-unifont or pcf2bdf is not installed'
    generator = random.Random(4)
    text = ''.join(chr(generator.randrange(0x4E00, 0x9FA0)) for _ in range(200))
    render = os.path.join(build, 'bin', 'glyphoria-render')
    ours = os.path.join(work, 'unifont.bmp')
    theirs = os.path.join(work, 'unifont.pbm')
    a = [render, '--fonts', fonts, '-f', 'unifont', *PLAIN, '--bmp-bits', 'auto', '--text', text,
         '-o', ours]
    document = os.path.join(work, 'unifont.txt')
    with open(document, 'w', encoding='utf-8') as out:
        out.write(text)
    # pbmtext reads UTF-8 (-wchar) from standard input only.
    b = ['sh', '-c', 'LC_ALL=C.UTF-8 pbmtext -wchar -font "$1" -nomargins < "$2" > "$3"', 'sh',
         unifont_bdf(work), document, theirs]
    run(a)
    run(b)
    same_picture(ours, theirs, 'Unifont line')
    return paired(a, b, runs)


def case_import(build, work, runs):
    bdf = unifont_bdf(work)
    if not bdf:
        return 'xfonts-unifont or pcf2bdf is not installed'
    into = os.path.join(work, 'imported')
    os.makedirs(into, exist_ok=True)
    a = [os.path.join(build, 'bin', 'glyphoria-font'), 'import', bdf, '--name', 'unifont',
         '--to', into, '--force']
    b = ['bdftopcf', '-o', os.path.join(work, 'unifont-again.pcf'), bdf]
    return paired(a, b, runs)


def case_million(build, work, runs):
    document = os.path.join(work, 'million.txt')
    generator = random.Random(1)
    with open(document, 'w', encoding='ascii') as out:
        for _ in range(15625):
            out.write(''.join(generator.choice(PRINTABLE) for _ in range(64)) + '\n')
    render = os.path.join(build, 'bin', 'glyphoria-render')
    ours = os.path.join(work, 'million.bmp')
    theirs = os.path.join(work, 'million.pbm')
    a = [render, '-f', FONT, *PLAIN, '--bmp-bits', 'auto', '-o', ours, document]
    b = ['sh', '-c', 'pbmtext -font "$1" -nomargins < "$2" > "$3"', 'sh',
         terminal_bdf(build, work), document, theirs]
    run(a)
    run(b)
    same_picture(ours, theirs, 'a million characters')
    return paired(a, b, runs)


def caption_labels(path, count=1000):
    """The captions file: 'name<Tab>text' lines of game-menu words and numbers,
    the first `count` of the same fixed sequence."""
    generator = random.Random(3)
    words = ['OK', 'Cancel', 'Start game', 'Options', 'Quit', 'Level 1', 'Score', 'Back']
    with open(path, 'w', encoding='ascii') as out:
        for n in range(count):
            out.write('label%04d\t%s %d\n' % (n, generator.choice(words), n))
    return path


def case_captions(build, work, runs):
    labels = caption_labels(os.path.join(work, 'labels.txt'))
    ours = os.path.join(work, 'captions')
    theirs = os.path.join(work, 'captions-pillow')
    os.makedirs(ours, exist_ok=True)
    os.makedirs(theirs, exist_ok=True)
    render = os.path.join(build, 'bin', 'glyphoria-render')
    a = [render, '-f', FONT, *PLAIN, '--lines', labels, '-o', os.path.join(ours, '{name}.png')]
    b = ['/usr/bin/python3', '-c', PILLOW_LOOP, terminal_bdf(build, work), labels, theirs]
    run(a)
    run(b)
    same_picture(os.path.join(ours, 'label0007.png'), os.path.join(theirs, 'label0007.png'),
                 'captions')
    return paired(a, b, runs)


CASES = {
    'short-png': ('one 20-character line to PNG', 'pbmtext \\| pnmtopng', case_short_png,
                  ['pbmtext', 'pnmtopng']),
    'unifont': ('200 characters in Unifont', 'pbmtext', case_unifont, ['pbmtext']),
    'import': ("importing Unifont's BDF", 'bdftopcf', case_import, ['bdftopcf']),
    'million-bmp': ('1,000,000 characters, --bmp-bits auto', 'pbmtext (1 bit)', case_million,
                    ['pbmtext']),
    'captions': ('1,000 captions, one --lines run', 'Pillow loop', case_captions, []),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('build')
    parser.add_argument('--runs', type=int, default=11)
    parser.add_argument('--work')
    parser.add_argument('--only', default=','.join(CASES))
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    work = options.work or tempfile.mkdtemp(prefix='glyphoria-peers-')
    os.makedirs(work, exist_ok=True)
    print('| work | Glyphoria | peer | peer time | ratio (median of pairs) | peak Glyphoria | peak peer |')
    print('|---|---|---|---|---|---|---|')
    for key in options.only.split(','):
        what, peer, case, tools = CASES[key]
        missing = [tool for tool in tools if not shutil.which(tool)]
        if missing:
            print('| %s | | %s | not installed: %s | | | |' % (what, peer, ', '.join(missing)))
            continue
        result = case(build, work, options.runs)
        if isinstance(result, str):
            print('| %s | | %s | %s | | | |' % (what, peer, result))
            continue
        time_a, time_b, ratio, peak_a, peak_b = result
        print('| %s | %.1f ms | %s | %.1f ms | %.2f | %.1f MB | %.1f MB |' %
              (what, time_a * 1000, peer, time_b * 1000, ratio, peak_a, peak_b))
        sys.stdout.flush()


if __name__ == '__main__':
    main()
