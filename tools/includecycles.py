#!/usr/bin/env python3
"""Counts include cycles between class units inside each library folder of src/.

A unit is a header and its source (src/views/foo.h and foo.cpp, or foo_part.cpp beside them);
unit A uses unit B when a file of A includes B's header. Inside one folder tree, units that use
each other through a cycle form a strongly connected component; a folder reads one way when it
has none. For each folder the script prints its units, the components of more than one unit
and the units they hold; with --detail, each component's units and one cycle through it.

    tools/includecycles.py [--detail] [folder...]      (default: every folder of src/)

Exit code 0 always: the figures are for reading; the READMEs give each folder's order.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path):
    """The unit a file belongs to: its header's path without extension."""
    stem, _ = os.path.splitext(path)
    if path.endswith(".cpp") and not os.path.exists(stem + ".h"):
        # foo_part.cpp belongs to foo.h when the class is split by concern
        base = stem
        while "_" in os.path.basename(base):
            base = base.rsplit("_", 1)[0]
            if os.path.exists(base + ".h"):
                return base
    return stem


def library_of(path):
    rel = os.path.relpath(path, SRC)
    return rel.split(os.sep)[0]


def scan():
    headers = {}
    files = []
    for dirpath, _, names in os.walk(SRC):
        for name in names:
            if name.endswith((".h", ".cpp")):
                full = os.path.join(dirpath, name)
                files.append(full)
                if name.endswith(".h"):
                    headers[name] = full
    edges = defaultdict(set)
    units = defaultdict(set)
    for path in files:
        unit = unit_of(path)
        units[library_of(path)].add(unit)
        with open(path, encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for included in INCLUDE.findall(text):
            target = headers.get(os.path.basename(included))
            if not target:
                continue
            other = unit_of(target)
            if other != unit and library_of(target) == library_of(path):
                edges[unit].add(other)
    return units, edges


def components(nodes, edges):
    """Tarjan's strongly connected components, iteratively."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    result = []
    counter = [0]
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in nodes:
                    continue
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def one_cycle(component, edges):
    members = set(component)
    start = component[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for child in sorted(edges.get(node, ())):
            if child == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if child in members and child not in previous:
                previous[child] = node
                queue.append(child)
    return component


def main(argv):
    detail = "--detail" in argv
    wanted = [a.strip("/").split("/")[-1] for a in argv if not a.startswith("--")]
    units, edges = scan()
    total_components = 0
    total_units = 0
    print("%-16s %6s %11s %15s" % ("folder", "units", "components", "units in them"))
    for library in sorted(units):
        if wanted and library not in wanted:
            continue
        found = [c for c in components(units[library], edges) if len(c) > 1]
        held = sum(len(c) for c in found)
        total_components += len(found)
        total_units += held
        print("%-16s %6d %11d %15d" % (library, len(units[library]), len(found), held))
        if detail:
            for component in found:
                names = [os.path.relpath(u, SRC) for u in component]
                print("    component of %d: %s" % (len(component), ", ".join(names)))
                cycle = [os.path.basename(u) for u in one_cycle(component, edges)]
                print("      e.g. " + " -> ".join(cycle))
    print("%-16s %6s %11d %15d" % ("all", "", total_components, total_units))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
