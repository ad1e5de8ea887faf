"""The command line every content generator shares, and how it writes or checks.

    GENERATOR [--out DIR] [--check]

--out DIR  the assets folder to write into (default: the repository's assets/);
           each file goes to its usual place below it (DIR/Sound/..., DIR/ui/...).
--check    write nothing: compare what would be written with the files under
           DIR and exit 1, naming each file that differs.

tools/regen runs every generator this way, in order.
"""
import argparse
import filecmp
import os
import shutil
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(REPO, "assets")


def parse(name, argv=None):
    parser = argparse.ArgumentParser(prog=name, description="Writes its content under the assets folder.")
    parser.add_argument("--out", default=ASSETS, help="the assets folder (default: the repository's assets/)")
    parser.add_argument("--check", action="store_true", help="compare only; exit 1 when a file differs")
    return parser.parse_args(sys.argv[1:] if argv is None else argv)


def emit(name, files, argv=None):
    """files: {path below the assets folder (or "assets/..." from the repository): text or bytes}."""
    args = parse(name, argv)
    stale = []
    for rel, data in files.items():
        rel = rel[len("assets/"):] if rel.startswith("assets/") else rel
        raw = data.encode("utf-8") if isinstance(data, str) else data
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != raw:
                        stale.append(rel)
            except OSError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "wb") as f:
            f.write(raw)
    return report(name, args, len(files), stale)


def emit_into(name, write, argv=None):
    """For a generator that writes its files itself: write(folder) fills an
    assets folder and answers how many files it wrote. With --check it writes
    into a scratch folder and compares."""
    args = parse(name, argv)
    if not args.check:
        return report(name, args, write(args.out), [])
    scratch = tempfile.mkdtemp(prefix="regen-")
    try:
        count = write(scratch)
        stale = []
        for base, _, names in os.walk(scratch):
            for n in sorted(names):
                rel = os.path.relpath(os.path.join(base, n), scratch)
                mine = os.path.join(args.out, rel)
                if not os.path.isfile(mine) or not filecmp.cmp(os.path.join(base, n), mine, shallow=False):
                    stale.append(rel)
        return report(name, args, count, stale)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def report(name, args, count, stale):
    for rel in stale:
        print(f"{name}: {rel} differs from what it writes", file=sys.stderr)
    if not args.check:
        what = "its files" if count is None else f"{count} file(s)"
        where = os.path.relpath(args.out, REPO) if os.path.abspath(args.out).startswith(REPO + os.sep) else args.out
        print(f"{name}: wrote {what} under {where}")
    return 1 if stale else 0
