#!/usr/bin/env python3
"""Lists the functions defined in src/ that nothing in src/ calls.

Every source of the libraries, the executable and the tools (as a configured build tree's
compile_commands.json names them, unity batches or single files) is compiled once more without
optimisation, with one section per function and every inline function kept. A function is used
when a chain of references reaches it from something the program starts from: data (virtual
tables, the meta-object tables moc writes, registration tables, static initialisers), `main`, or
an unmangled function. So overrides, slots and invokables, properties, callbacks and functions
taken by address count as used; a function only dead code calls is listed with it.

    tools/unusedfunctions.py [--build build-test] [--jobs 8] [--built] [--save F | --load F]

With --built nothing is compiled: the build tree's own object files are read (a few minutes
instead of an hour on a busy machine), and an inline function the compiler did not keep is not
seen; calls inside one section are then read from the disassembly.

Each line gives the function, where it is defined and, in brackets, whether only other listed
functions refer to it, whether a tool under tools/ uses it, and whether its name appears in tests/
or bench/ (those need a look before the function goes). The last line gives the count.
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from collections import defaultdict, deque
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
SRC = os.path.join(ROOT, 'src') + os.sep

# Relocations in these sections are bookkeeping, not uses.
IGNORED_SECTIONS = ('.debug', '.eh_frame', '.gcc_except_table', '.note', '.group', '.comment')


def compile_command(entry, output):
    """The entry's command, unoptimised and unsanitized, one section per function."""
    args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    result = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg == '-o':
            skip = True
            continue
        if arg.startswith(('-fsanitize', '-O', '-g')) or arg == '-Winvalid-pch':
            continue
        result.append(arg)
    # The precompiled header, made under other flags, is then read as text.
    return result + ['-O0', '-g1', '-ffunction-sections', '-fkeep-inline-functions', '-w', '-o', output]


def run(args):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, universal_newlines=True).stdout


def read_object(path, tag):
    """Definitions and references of one object file, with local names made unique by tag.

    A reference belongs to the function whose bytes hold it; one to a section with an addend
    (what the assembler makes of a call to a local function) goes to the function at that place.
    """
    sections = {}
    for line in run(['readelf', '-SW', path]).splitlines():
        m = re.match(r'\s*\[\s*(\d+)\]\s+(\S+)', line)
        if m:
            sections[int(m.group(1))] = m.group(2)
    by_name = {}
    for index, name in sorted(sections.items()):
        by_name.setdefault(name, index)
    symbols = []  # (name, type, bind, section index, value, size)
    for line in run(['readelf', '-sW', path]).splitlines():
        f = line.split()
        if len(f) >= 8 and f[0].endswith(':') and f[6].isdigit():
            size = int(f[2], 16) if f[2].startswith('0x') else int(f[2])
            symbols.append((f[7], f[3], f[4], int(f[6]), int(f[1], 16), size))
    local = {s[0] for s in symbols if s[2] == 'LOCAL' and s[1] == 'FUNC'}

    def key(name):
        return tag + ':' + name if name in local or name == 'main' else name

    places = defaultdict(list)  # section index -> sorted (start, end, function key)
    for name, typ, bind, ndx, value, size in symbols:
        if typ == 'FUNC' and ndx in sections:
            places[ndx].append((value, value + max(size, 1), key(name)))
    for ndx in places:
        places[ndx].sort()

    def function_at(ndx, address):
        found = None
        for start, end, k in places.get(ndx, ()):
            if start > address:
                break
            if address < end or found is None or found[1] <= start:
                found = (start, end, k)
        return found[2] if found else None

    lines = {}
    for line in run(['nm', '-l', '--defined-only', path]).splitlines():
        parts = line.split('\t')
        f = parts[0].split()
        if len(parts) == 2 and len(f) == 3 and f[1] in 'TtWw':
            lines[key(f[2])] = parts[1]
    defined = {}
    for name, typ, bind, ndx, value, size in symbols:
        if typ == 'FUNC' and ndx in sections:
            k = key(name)
            defined[k] = (name, bind != 'LOCAL' and not name.startswith('_Z'), lines.get(k, ''))
    edges = set()  # (owner key or '', target key); '' is a root
    target_section = None
    for line in run(['readelf', '-rW', path]).splitlines():
        m = re.match(r"Relocation section '\.rela?(\S*)'", line)
        if m:
            target_section = m.group(1)
            continue
        f = line.split()
        if target_section is None or len(f) < 5 or not f[2].startswith('R_'):
            continue
        if target_section.startswith(IGNORED_SECTIONS):
            continue
        name = f[4]
        addend = 0
        if len(f) >= 7 and f[5] in '+-':
            addend = int(f[6], 16) * (1 if f[5] == '+' else -1)
        if name in by_name and by_name[name] in places:  # a section symbol and an offset
            address = int(f[3], 16) + addend + (4 if f[2].endswith(('PC32', 'PLT32', 'PCRELX', 'PCREL')) else 0)
            target = function_at(by_name[name], address)
            if target is None:
                continue
        else:
            target = key(name)
        source = ''
        if target_section.startswith('.text') and target_section in by_name:
            source = function_at(by_name[target_section], int(f[0], 16)) or ''
        if source != target:
            edges.add((source, target))
    # Functions at one place are one function (a constructor's complete and base symbols).
    at = defaultdict(list)
    for name, typ, bind, ndx, value, size in symbols:
        if typ == 'FUNC' and ndx in sections:
            at[(ndx, value)].append(key(name))
    for keys in at.values():
        for a in keys:
            for b in keys:
                if a != b:
                    edges.add((a, b))
    # A call or an address inside one section needs no relocation: the disassembly names it.
    if any(len(p) > 1 for p in places.values()):
        current = None
        for line in run(['objdump', '-d', '--no-show-raw-insn', path]).splitlines():
            m = re.match(r'[0-9a-f]+ <(\S+)>:$', line)
            if m:
                current = key(m.group(1)) if m.group(1) in local or m.group(1) in defined else None
                continue
            if current:
                for name in re.findall(r'<([^<>+]+)>', line):
                    if name in local and key(name) != current:
                        edges.add((current, key(name)))
    return defined, sorted(edges)


def objects_of(build):
    """The object files a built tree holds for src/ and tools/, without compiling anything."""
    chosen = []
    for area in ('src', 'tools'):
        for base, _, files in os.walk(os.path.join(build, area)):
            for name in files:
                if name.endswith('.o'):
                    chosen.append((os.path.join(base, name), area))
    return sorted(chosen)


def read_built(build, jobs):
    chosen = objects_of(build)
    done = [0]

    def one(item):
        index, (obj, area) = item
        defined, edges = read_object(obj, str(index))
        done[0] += 1
        print('%d/%d %s' % (done[0], len(chosen), os.path.relpath(obj, build)), file=sys.stderr)
        return {'area': area, 'defined': defined, 'edges': edges}

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(one, enumerate(chosen)))


def scan(build, jobs):
    with open(os.path.join(build, 'compile_commands.json')) as f:
        entries = json.load(f)
    chosen = []
    for entry in entries:
        args = shlex.split(entry['command']) if 'command' in entry else entry['arguments']
        output = args[args.index('-o') + 1] if '-o' in args else ''
        if '-x' in args and 'c++-header' in args:
            continue
        if output.startswith(('src/', 'tools/')):
            chosen.append((entry, output.split('/')[0]))
    tmp = tempfile.mkdtemp(prefix='unusedfunctions.')
    done = [0]

    def one(item):
        index, (entry, area) = item
        obj = os.path.join(tmp, '%d.o' % index)
        subprocess.run(compile_command(entry, obj), cwd=entry['directory'], check=True)
        try:
            defined, edges = read_object(obj, str(index))
        finally:
            os.remove(obj)
        done[0] += 1
        print('%d/%d %s' % (done[0], len(chosen), os.path.relpath(entry['file'], ROOT)), file=sys.stderr)
        return {'area': area, 'defined': defined, 'edges': edges}

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        objects = list(pool.map(one, enumerate(chosen)))
    os.rmdir(tmp)
    return objects


def demangle(names):
    out = subprocess.run(['c++filt'], input='\n'.join(names) + '\n', stdout=subprocess.PIPE,
                         universal_newlines=True, check=True).stdout.splitlines()
    return dict(zip(names, out))


def reach(graph, roots):
    seen = set(roots)
    todo = deque(roots)
    while todo:
        for target in graph.get(todo.popleft(), ()):
            if target not in seen:
                seen.add(target)
                todo.append(target)
    return seen


def identifiers(folders):
    words = set()
    for folder in folders:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith(('.cpp', '.h', '.qml', '.py', '.txt', '.cmake')):
                    with open(os.path.join(base, name), errors='replace') as f:
                        words.update(re.findall(r'[A-Za-z_]\w*', f.read()))
    return words


def bare_name(pretty):
    """The function's own name in a demangled signature: "A::b(int) const" gives "b"."""
    depth = 0
    cut = len(pretty)
    for i in range(len(pretty) - 1, -1, -1):  # the last top-level "(" opens the parameters
        c = pretty[i]
        if c in ')>':
            depth += 1
        elif c in '(<':
            depth -= 1
            if depth == 0 and c == '(':
                cut = i
                break
    head = pretty[:cut]
    depth = 0
    for i in range(len(head) - 1, -1, -1):
        c = head[i]
        if c == '>':
            depth += 1
        elif c == '<':
            depth -= 1
        elif depth == 0 and head[i - 1:i + 1] == '::':
            head = head[i + 1:]
            break
    head = re.sub(r'<.*>$', '', head) if not head.startswith('operator') else head
    return head.split()[-1] if head.split() else head


def written_here(location, name):
    """False for what a macro or the compiler writes (Q_ENUM, Q_DECLARE_*, implicit members)."""
    path, _, line = location.rpartition(':')
    try:
        with open(path, errors='replace') as f:
            text = f.readlines()[int(line) - 1]
    except (OSError, ValueError, IndexError):
        return True
    if re.search(r'\bQ_[A-Z_]+\b', text):
        return False
    if name.startswith('operator'):
        return 'operator' in text
    return name.lstrip('~') in text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default=os.path.join(ROOT, 'build-test'), help='a configured build tree')
    parser.add_argument('--jobs', type=int, default=8)
    parser.add_argument('--save', help='keep what the objects held in this file')
    parser.add_argument('--load', help='read what the objects held from a file --save wrote, compile nothing')
    parser.add_argument('--built', action='store_true',
                        help="read the build tree's own object files instead of compiling again (quicker; an "
                             "inline function the compiler did not keep is not seen)")
    opts = parser.parse_args()

    if opts.load:
        with open(opts.load) as f:
            objects = json.load(f)
    elif opts.built:
        objects = read_built(os.path.abspath(opts.build), opts.jobs)
        if opts.save:
            with open(opts.save, 'w') as f:
                json.dump(objects, f)
    else:
        objects = scan(os.path.abspath(opts.build), opts.jobs)
        if opts.save:
            with open(opts.save, 'w') as f:
                json.dump(objects, f)

    graph = defaultdict(set)
    callers = defaultdict(set)
    roots = {'src': set(), 'tools': set()}
    defined = {}
    for obj in objects:
        for source, target in obj['edges']:
            if source:
                graph[source].add(target)
                callers[target].add(source)
            else:
                roots[obj['area']].add(target)
        for k, (name, exported, location) in obj['defined'].items():
            if name == 'main' or exported:
                roots[obj['area']].add(k)
            if k not in defined or (location and not defined[k][1]):
                defined[k] = (name, location)

    used = reach(graph, roots['src'])
    by_tools = reach(graph, roots['tools'])
    dead = {k for k, (name, location) in defined.items() if k not in used and location.startswith(SRC)}
    pretty = demangle(sorted({defined[k][0] for k in dead}))
    tested = identifiers(['tests', 'bench'])

    listed = defaultdict(lambda: {'keys': set(), 'location': ''})
    for k in dead:
        name, location = defined[k]
        text = pretty[name]
        if '{lambda' in text or text.startswith(('guard variable', 'vtable', 'typeinfo', 'non-virtual thunk',
                                                 'virtual thunk', '__static_initialization', '_GLOBAL__')) or '[clone' in text:
            continue
        own = bare_name(text)
        if not written_here(location, own):
            continue
        entry = listed[text]
        entry['keys'].add(k)
        entry['location'] = entry['location'] or location
        entry['name'] = own

    for text, entry in sorted(listed.items(), key=lambda item: (item[1]['location'], item[0])):
        notes = []
        if any(callers[k] - entry['keys'] for k in entry['keys']):
            notes.append('only from listed')
        if entry['keys'] & by_tools:
            notes.append('tools')
        if entry['name'].lstrip('~') in tested:
            notes.append('named in tests/bench')
        path, _, line = entry['location'].rpartition(':')
        print('%s:%s  %s%s' % (os.path.relpath(path, ROOT), line, text, '  [' + ', '.join(notes) + ']' if notes else ''))
    print('%d functions defined in src/ and called nowhere in src/' % len(listed))


if __name__ == '__main__':
    main()
