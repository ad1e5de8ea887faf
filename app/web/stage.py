#!/usr/bin/env python3
"""Lays out the browser build for serving, after every link: the program's
files and the page's pictures under names that carry a hash of their
content (runner.3f2a9c01d4.wasm), so that a server may let browsers keep
them for a year and a new build never mixes with an old one; the page, the
service worker and the app manifest, which name that one set of files; the
icons and the favicon.

usage: stage.py BUILD_DIR PAGE_DIR ART_DIR ICON_DIR"""

import glob
import hashlib
import json
import os
import re
import shutil
import sys

PROGRAM = ("runner.js", "runner.wasm", "runner.data")
# The loading screen's pictures, from the game's own atlas.
ART = ("loading_sky.png", "loading_cloud.png", "loading_angel.png", "loading_demon.png",
       "loading_plate.png", "loading_bar_bg.png", "loading_bar_fill.png")
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png")
HASHED = re.compile(r"\.[0-9a-f]{10}\.")


def hashed_name(path):
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:10]
    stem, ext = os.path.splitext(os.path.basename(path))
    return "%s.%s%s" % (stem, digest, ext)


def main():
    build, page, art, icons = sys.argv[1:5]
    names, sizes = {}, {}
    sources = [os.path.join(build, f) for f in PROGRAM] + [os.path.join(art, f) for f in ART] + \
              [os.path.join(icons, f) for f in ICONS]
    for src in sources:
        name = hashed_name(src)
        names[os.path.basename(src)] = name
        sizes[name] = os.path.getsize(src)
        dest = os.path.join(build, name)
        if not os.path.exists(dest):
            shutil.copyfile(src, dest)
    # The files of earlier builds go: the worker never offers them again.
    for old in glob.glob(os.path.join(build, "*.*.*")):
        base = os.path.basename(old)
        if HASHED.search(base) and base not in sizes:
            os.remove(old)
    # A build is its files and its page: a change to either is a new version.
    templates = ("index.html", "sw.js", "manifest.webmanifest")
    version_of = hashlib.sha256(" ".join(sorted(sizes)).encode())
    for template in templates:
        with open(os.path.join(page, template), "rb") as f:
            version_of.update(f.read())
    version = version_of.hexdigest()[:10]

    def fill(text):
        for plain, name in names.items():
            text = text.replace("{{%s}}" % plain, name)
        build_info = {"version": version, "js": names["runner.js"], "wasm": names["runner.wasm"],
                      "data": names["runner.data"],
                      "sizes": {n: sizes[n] for n in (names[f] for f in PROGRAM)}}
        text = text.replace("{{build}}", json.dumps(build_info, sort_keys=True))
        text = text.replace("{{version}}", version)
        text = text.replace("{{files}}", json.dumps(sorted(sizes) + ["manifest.webmanifest", "favicon.ico"]))
        left = re.search(r"\{\{[^}]*\}\}", text)
        if left:
            sys.exit("stage: %s is named nowhere in the build" % left.group(0))
        return text

    for template in templates:
        with open(os.path.join(page, template), encoding="utf-8") as f:
            text = fill(f.read())
        with open(os.path.join(build, template), "w", encoding="utf-8") as f:
            f.write(text)
    shutil.copyfile(os.path.join(icons, "favicon.ico"), os.path.join(build, "favicon.ico"))
    shutil.copyfile(os.path.join(page, "robots.txt"), os.path.join(build, "robots.txt"))
    print("stage: build %s, %d files" % (version, len(sizes)))


if __name__ == "__main__":
    main()
