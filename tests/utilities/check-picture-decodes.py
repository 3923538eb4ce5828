#!/usr/bin/env python3
"""Fails on any decode of a picture file in src/ that bypasses the capped reader.

A picture header of a few hundred bytes can declare gigabytes of pixels: every picture read
from a file goes through SystemUtil::readImage, which reads the declared size first, or through
a reader that sets a scaled size before it reads (ALLOWED below). Pictures the program carries
(":/..." resources, named as literals at the call) are read as they are.

The object files of the test build say which sources call the decoding functions at all (the
linker's view, so no call is missed); the sources then say which calls name a resource.

    check-picture-decodes.py <source root> <build folder>
"""
import json
import os
import re
import shlex
import subprocess
import sys

# The decoding entry points, as nm demangles the references to them.
DECODERS = {
    "QImage::QImage(QString const&, char const*)": "construct",
    "QImage::QImage(char const*, char const*)": "construct",
    "QPixmap::QPixmap(QString const&, char const*, QFlags<Qt::ImageConversionFlag>)": "construct",
    "QImage::load(QString const&, char const*)": "load",
    "QImage::load(QIODevice*, char const*)": "load",
    "QPixmap::load(QString const&, char const*, QFlags<Qt::ImageConversionFlag>)": "load",
    "QImageReader::read()": "read",
    "QImageReader::read(QImage*)": "read",
}

# The readers allowed to call QImageReader::read themselves, with the reason.
ALLOWED = {
    "src/utilities/systemutil.cpp": "the capped reader itself: the declared size is checked, and scaled to the box",
    "src/maskdesigner/uiimageimporter.cpp": "reduces a picture whose declared size it has checked, scaled first",
    "src/search_engine/searchwidget/webpictureloader.cpp": "a download in memory, scaled to its largest edge first",
}

RESOURCE = re.compile(r'^(?:QStringLiteral|QLatin1String|QString(?:::fromUtf8)?)?\s*\(?\s*"(?::|qrc:)/')


def names_resource(arg, functions=frozenset()):
    """Whether the argument names a resource as a literal, both ways of a choice included; a
    call of one of the functions (which return only such resources) counts as one."""
    if RESOURCE.match(arg):
        return True
    called = re.match(r"^(?:\w+::)*(\w+)\s*\(\s*\)$", arg)
    if called and called.group(1) in functions:
        return True
    choice = split_choice(arg)
    return bool(choice) and all(names_resource(part, functions) for part in choice)


def resource_functions(text, found):
    """Functions of the text whose every return hands out a resource named as a literal."""
    functions = set()
    last = 0
    for start, end in found:
        signature = re.search(r"(\w+)\s*\(\s*\)\s*(?:const\s*)?$", text[last:start])
        returns = re.findall(r"\breturn\s+([^;]+);", text[start:end])
        if signature and returns and all(RESOURCE.match(value.strip()) for value in returns):
            functions.add(signature.group(1))
        last = end
    return functions


def strip_comments(text):
    """The text with comments blanked (lines kept), string literals left as they are."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, open_at):
    """The top-level arguments of the call whose "(" is at open_at, and the index past ")"."""
    depth = 0
    args = []
    start = open_at + 1
    i = open_at
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i].strip())
                return [a for a in args if a], i + 1
        elif c == "," and depth == 1:
            args.append(text[start:i].strip())
            start = i + 1
        elif c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            i = j
        i += 1
    return args, len(text)


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def names_of_type(text, types):
    """Identifiers the source declares as one of the types (locals, members, parameters)."""
    pattern = re.compile(r"\b(?:%s)\b\s*(?:const\s*)?[&*]?\s*([A-Za-z_]\w*)\s*[;,)=({]" % "|".join(types))
    return set(pattern.findall(text))


def resource_names(text, functions):
    """Names every value of which, in the text, is a resource named as a literal at the
    assignment: no parameter, nothing handed out to be set or changed in place."""
    assigned = {}
    for match in re.finditer(r"\b([A-Za-z_]\w*)\s*=(?!=)\s*([^;]+);", text):
        assigned.setdefault(match.group(1), []).append(match.group(2).strip())
    others = set(re.findall(r"[(,]\s*(?:const\s+)?QString\s*&?\s*([A-Za-z_]\w*)\s*[,)=]", text))
    others |= set(re.findall(r"[(,]\s*&\s*([A-Za-z_]\w*)\b", text))
    changed = r"\b([A-Za-z_]\w*)\s*(?:\+=|\.(?:append|prepend|replace|insert|remove)\s*\()"
    others |= set(re.findall(changed, text))
    return {
        name
        for name, values in assigned.items()
        if name not in others and all(names_resource(value, functions) for value in values)
    }


def blocks(text):
    """(start, end) of the outermost blocks of the text, namespaces looked into: the bodies of
    its functions (and of its classes)."""
    found = []
    depth = 0
    start = 0
    namespaces = []
    for match in re.finditer(r'"(?:\\.|[^"\\])*"|\bnamespace\s*\w*\s*\{|[{}]', text):
        token = match.group(0)
        if token.startswith('"'):
            continue
        if token.startswith("namespace"):
            namespaces.append(depth)
        elif token == "{":
            if depth == 0:
                start = match.start()
            depth += 1
        elif namespaces and namespaces[-1] == depth:
            namespaces.pop()
        else:
            depth -= 1
            if depth == 0:
                found.append((start, match.end()))
    return found


def scope_of(text, index, found):
    """The text a name used at the index is declared in: its function (signature and body) and
    the declarations outside every function."""
    outside = []
    last = 0
    own = ""
    for start, end in found:
        between = text[last:start]
        cut = between.rfind(";") + 1
        outside.append(between[:cut])
        if start <= index < end:
            own = between[cut:] + text[start:end]
        last = end
    outside.append(text[last:])
    return own + "\n" + "".join(outside)


def construct_calls(text, names):
    """Constructions of a picture from a name: (line, call, names a resource)."""
    calls = []
    for match in re.finditer(r"\b(?:new\s+)?(QImage|QPixmap)\s*([A-Za-z_]\w*)?\s*\(", text):
        args, end = arguments(text, match.end() - 1)
        if match.group(2):
            # "QImage name(...)" is a variable only when a ";" or "," follows and no parameter
            # type is written: otherwise it declares a function returning a picture.
            following = text[end:].lstrip()[:1]
            typed = r"^(?:const\s+)?[\w:<>]+(?:\s+|\s*[&*]+\s*)\w+$"
            if following not in (";", ",") or any(re.match(typed, a) for a in args):
                continue
        if not args:
            continue
        if len(args) >= 2 and not re.match(r'^(?:"|nullptr\b|0$|Q_NULLPTR\b)', args[1]):
            continue  # a size and a format, or pixel data
        if len(args) == 1 and not_a_name(args[0], names):
            continue
        call = " ".join((match.group(0) + ", ".join(args) + ")").split())
        resource = names_resource(args[0], names["functions"]) or resolved(text, match, args, names)
        calls.append((line_of(text, match.start()), call, resource))
    return calls


def resolved(text, match, args, names):
    """Whether the one name handed over holds only resources named as literals where it is
    declared."""
    if not re.match(r"^[A-Za-z_]\w*$", args[0]):
        return False
    return args[0] in resource_names(scope_of(text, match.start(), names["blocks"][text]), names["functions"])


def not_a_name(arg, names):
    """Whether the one argument of a construction is a picture or a size, not a file name: a
    number, a size() call, or a variable, member or function the sources give such a type."""
    if re.match(r"^\d+$", arg) or re.search(r"\bsize\(\)$", arg):
        return True
    arg = arg.lstrip("*&")
    called = re.match(r"^(?:[\w:]+::)?(\w+)\s*\(", arg)
    if called:
        return called.group(1) in names["returns"]
    member = re.match(r"^[\w.>-]*?(\w+)$", arg)
    return bool(member) and member.group(1) in names["values"]


def load_calls(text, names):
    """load() calls on pictures: (line, call, names a resource)."""
    pictures = names["pictures"]
    calls = []
    for match in re.finditer(r"\b([A-Za-z_]\w*)\s*(?:\.|->)\s*load\s*\(", text):
        if match.group(1) not in pictures:
            continue
        args, _ = arguments(text, match.end() - 1)
        call = " ".join((match.group(0) + ", ".join(args) + ")").split())
        resource = bool(args) and (names_resource(args[0], names["functions"]) or resolved(text, match, args, names))
        calls.append((line_of(text, match.start()), call, resource))
    return calls


def read_calls(text, names):
    """read() calls on picture readers: (line, call, False)."""
    readers = names["readers"]
    calls = []
    for match in re.finditer(r"\b([A-Za-z_]\w*)\s*(?:\.|->)\s*read\s*\(", text):
        if match.group(1) in readers:
            args, _ = arguments(text, match.end() - 1)
            calls.append((line_of(text, match.start()), match.group(0) + ", ".join(args) + ")", False))
    return calls


def objects(build):
    """(sources, object) of every compilation of the test build: the sources of a unity batch
    are those it includes."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as handle:
        commands = json.load(handle)
    for entry in commands:
        words = shlex.split(entry["command"])
        if "-o" not in words:
            continue
        obj = os.path.join(entry["directory"], words[words.index("-o") + 1])
        source = os.path.join(entry["directory"], entry["file"])
        sources = [source]
        if re.search(r"unity_\d+_cxx\.cxx$", source):
            with open(source, encoding="utf-8") as handle:
                sources = re.findall(r'#include\s+"([^"]+)"', handle.read())
        yield [os.path.realpath(s) for s in sources], obj


def local_headers(*folders):
    """Header file name -> path, for the headers under the folders (the forms' headers that
    the build generates among them)."""
    headers = {}
    for top in folders:
        for folder, _, files in os.walk(top):
            for name in files:
                if name.endswith(".h"):
                    headers.setdefault(name, os.path.join(folder, name))
    return headers


def texts_of(source, root, headers):
    """(path from the root, text without comments) of the source and of every header of src/
    (and every form's header) it includes, directly or not: an inline function there calls
    from the source's object."""
    texts = {}
    pending = [source]
    while pending:
        path = pending.pop()
        relative = os.path.relpath(path, root)
        if relative in texts:
            continue
        with open(path, encoding="utf-8") as handle:
            texts[relative] = strip_comments(handle.read())
        for name in re.findall(r'#include\s+"([^"]+)"', texts[relative]):
            header = headers.get(os.path.basename(name))
            if header:
                pending.append(header)
    return texts


def split_choice(arg):
    """The two ways of "condition ? a : b" at the top level, or None."""
    depth = 0
    marks = []
    i = 0
    while i < len(arg):
        c = arg[i]
        if c == '"':
            j = i + 1
            while j < len(arg) and arg[j] != '"':
                j += 2 if arg[j] == "\\" else 1
            i = j
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and (c == "?" or (c == ":" and marks and arg[i - 1] != ":" and arg[i + 1:i + 2] != ":")):
            marks.append(i)
        i += 1
    if len(marks) != 2:
        return None
    return arg[marks[0] + 1:marks[1]].strip(), arg[marks[1] + 1:].strip()


def main():
    root = os.path.realpath(sys.argv[1])
    build = os.path.realpath(sys.argv[2])
    src = os.path.join(root, "src") + os.sep
    compiled = [(sources, obj) for sources, obj in objects(build) if all(s.startswith(src) for s in sources)]
    if not compiled:
        print("no object of src/ in " + build)
        return 1
    headers = local_headers(src, os.path.join(build, "src"))
    finders = {"construct": construct_calls, "load": load_calls, "read": read_calls}
    failures = set()
    checked = 0
    for sources, obj in compiled:
        checked += len(sources)
        if not os.path.exists(obj):
            failures.add("%s: not built (the check reads the whole tree's objects)" % os.path.relpath(obj, build))
            continue
        listing = subprocess.run(["nm", "-C", "-u", obj], capture_output=True, text=True, check=True).stdout
        called = {kind for symbol, kind in DECODERS.items() if symbol in listing}
        if not called:
            continue
        # Each source with its headers: the types a name has come from there.
        calls = {kind: [] for kind in called}
        for source in sources:
            texts = texts_of(source, root, headers)
            whole = "\n".join(texts.values())
            names = {
                "pictures": names_of_type(whole, ["QImage", "QPixmap"]),
                "readers": names_of_type(whole, ["QImageReader"]),
                # A name some text gives a string as well is taken for a file name.
                "values": names_of_type(whole, ["QImage", "QPixmap", "QSize", "QSizeF", "int"])
                - names_of_type(whole, ["QString"]),
                "blocks": {text: blocks(text) for text in texts.values()},
                "functions": set().union(*(resource_functions(t, blocks(t)) for t in texts.values())),
                "returns": set(re.findall(r"\b(?:QImage|QPixmap)\s+(?:\w+::)*(\w+)\s*\(", whole)),
            }
            for kind in called:
                calls[kind] += [(path, call) for path, text in texts.items() for call in finders[kind](text, names)]
        for kind in sorted(called):
            if not calls[kind]:
                batch = ", ".join(os.path.relpath(s, root) for s in sources)
                failures.add("%s: decodes a picture file where this check sees no call" % batch)
            for path, (line, call, resource) in calls[kind]:
                if resource or (kind == "read" and path in ALLOWED):
                    continue
                failures.add("%s:%d: %s decodes a file without a bound; go through SystemUtil::readImage"
                             % (path, line, " ".join(call.split())))
    for failure in sorted(failures):
        print(failure)
    print("%d sources of src/ checked, %d findings" % (checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
