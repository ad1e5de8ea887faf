#!/usr/bin/env python3
"""The layers of the program, read from the manifest the build writes.

  check   --root DIR --manifest FILE [--stamp FILE]
          every #include "..." in a layer's folder must name a file of the
          layer itself or of a layer it depends on directly (a group such as
          engine stands for its members); a header may not include a layer its
          layer only depends on privately. Prints one line per fault, the way a
          compiler does, and fails.
  diagram --manifest FILE
          prints the layer diagram the README shows.
  readme  --manifest FILE --readme FILE [--write]
          checks (or with --write, rewrites) the diagram between the README's
          layer markers.
"""
import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
BEGIN_MARK = "<!-- layers: drawn from the build by scripts/check_layers.py; do not edit -->"
END_MARK = "<!-- layers: end -->"


def load_layers(manifest):
    with open(manifest, encoding="utf-8") as f:
        return {layer["name"]: layer for layer in json.load(f)}


def expand(layers, names):
    """The layers that names stand for, groups opened up."""
    out = []
    for name in names:
        layer = layers.get(name)
        if layer is None:
            continue
        if layer["dir"]:
            out.append(name)
        else:
            out.extend(expand(layers, layer["deps"]))
    return out


def owner(layers, path):
    """The layer whose folder holds path (the deepest one), or None."""
    best = None
    for name, layer in layers.items():
        folder = layer["dir"]
        if folder and (path == folder or path.startswith(folder + "/")):
            if best is None or len(folder) > len(layers[best]["dir"]):
                best = name
    return best


def resolve(root, including, spelled):
    """The project path a quoted include names: from the root, else beside the file."""
    for candidate in (spelled, os.path.join(os.path.dirname(including), spelled)):
        normal = os.path.normpath(candidate)
        if not normal.startswith("..") and os.path.isfile(os.path.join(root, normal)):
            return normal.replace(os.sep, "/")
    return None  # not a project file: a third-party header


def files_of(root, folder):
    for base, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def check_file(root, layers, name, path):
    layer = layers[name]
    public = set(expand(layers, layer["deps"]))
    private = set(expand(layers, layer["private_deps"]))
    is_header = not path.endswith((".cpp", ".cc"))
    faults = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, path, match.group(1))
            if target is None:
                continue
            other = owner(layers, target)
            if other == name:
                continue
            allowed = public if is_header else public | private
            if other in allowed:
                continue
            may = ", ".join(sorted(allowed)) or "nothing but itself"
            if other in private:
                why = f"{other} is a private dependency of {name}; a header may include only {may}"
            elif other is None:
                why = f"it belongs to no layer; {name} may include {may}"
            else:
                why = f"{name} does not depend on {other}; it may include {may}"
            faults.append(f'{path}:{number}: error: {path} may not include "{match.group(1)}": {why}')
    return faults


def check(root, layers):
    faults = []
    for name, layer in layers.items():
        if not layer["dir"]:
            continue
        for path in files_of(root, layer["dir"]):
            if owner(layers, path) == name:
                faults.extend(check_file(root, layers, name, path))
    return faults


def diagram(layers):
    """One line per layer, top down: what it is and the layers it may include."""
    order = []

    def visit(name, seen):
        if name in order or name not in layers:
            return
        if name in seen:
            raise SystemExit(f"layers: {name} depends on itself through {' -> '.join(seen)}")
        for dep in layers[name]["deps"] + layers[name]["private_deps"]:
            visit(dep, seen + [name])
        order.append(name)

    for name in layers:
        visit(name, [])
    width = max(len(name) for name in layers)
    lines = []
    for name in reversed(order):
        layer = layers[name]
        where = layer["dir"] + "/" if layer["dir"] else "group"
        deps = layer["deps"] + [d + "*" for d in layer["private_deps"]]
        below = order[:order.index(name)]
        if not layer["dir"] and sorted(deps) == sorted(d for d in below if layers[d]["dir"] and d.startswith(name + "_")):
            text = f"every {name}_* layer below"
        else:
            text = ", ".join(deps) if deps else "(third-party only)"
        lines.append(f"{name.ljust(width)}  {where.ljust(18)} -> {text}")
    return "\n".join(lines) + "\n"


def readme_block(layers):
    return (BEGIN_MARK + "\n```\n" + diagram(layers) + "```\n"
            "`*` marks a dependency only the layer's sources may include, not its headers.\n" + END_MARK)


def sync_readme(path, layers, write):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN_MARK), text.find(END_MARK)
    if start < 0 or end < start:
        print(f"{path}: no layer markers", file=sys.stderr)
        return 1
    updated = text[:start] + readme_block(layers) + text[end + len(END_MARK):]
    if updated == text:
        return 0
    if write:
        with open(path, "w", encoding="utf-8") as f:
            f.write(updated)
        return 0
    print(f"{path}: the layer diagram differs from the build's layers; "
          f"run scripts/check_layers.py readme --manifest build/debug/layers.json --readme README.md --write",
          file=sys.stderr)
    return 1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["check", "diagram", "readme"])
    parser.add_argument("--root", default=".")
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--stamp")
    parser.add_argument("--readme")
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args(argv)
    if args.stamp and os.path.exists(args.stamp):
        os.remove(args.stamp)
    layers = load_layers(args.manifest)
    if args.mode == "diagram":
        sys.stdout.write(diagram(layers))
        return 0
    if args.mode == "readme":
        return sync_readme(args.readme, layers, args.write)
    faults = check(args.root, layers)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layers: {len(faults)} backward include(s); the build stops here", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
