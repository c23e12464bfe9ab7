#!/usr/bin/env python3
"""Sorts a target's sources into batches for the batched compilation (cmake/QuorvelUnity.cmake).

Sources that are compiled together share one translation unit, so two of them must not both
define a file-local name (an anonymous namespace's member, a static function, a const or
constexpr variable, a macro) in the same namespace, nor differ in the namespaces they open with a
using-directive at file level. The reader here is a light one: it strips comments, strings and
preprocessor lines, follows braces, and collects the names declared at namespace level; a
false alarm only puts two files into different batches.

  unity_groups.py --batch N --prefix NAME --out FILE SOURCE...

writes a CMake list "source;group;source;group;..." to FILE (sources left out of every batch
have no entry).
"""
import argparse
import re
import sys

KEYWORDS = set("""if for while switch return sizeof decltype alignof alignas static_assert operator noexcept
const constexpr consteval constinit inline static extern virtual explicit friend typename template
unsigned signed long short int char bool float double void auto volatile mutable thread_local""".split())
# Macros of the test framework that declare a name of their own as their first argument.
NAMING_MACROS = re.compile(r"^(MATCHER|MATCHER_P\d?|ACTION|ACTION_P\d?|ACTION_TEMPLATE)$")


def strip(text):
    defines = re.findall(r"^[ \t]*#[ \t]*define[ \t]+(\w+)", text, re.M)
    text = re.sub(r"\\\n", " ", text)
    text = re.sub(r"//[^\n]*|/\*.*?\*/|R\"(\w*)\(.*?\)\1\"|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", " ", text,
                  flags=re.S)
    text = re.sub(r"^[ \t]*#[^\n]*", " ", text, flags=re.M)
    return text, defines


class Reader:
    def __init__(self):
        self.names = set()       # (namespace, name)
        self.aliases = {}        # (namespace, name) -> what it stands for
        self.directives = set()  # namespaces opened at file level

    def statement(self, tokens, path):
        if not tokens:
            return
        named = ".".join(n for n in path if n != "{anon}")
        in_anon = "{anon}" in path
        if tokens[0] == "using" and len(tokens) > 1 and tokens[1] == "namespace":
            self.directives.add("".join(tokens[2:]))
            return
        if tokens[0] == "namespace" and "=" in tokens:  # namespace alias
            self.aliases[(named, tokens[1])] = "".join(tokens[tokens.index("=") + 1:])
            return
        if tokens[0] == "using" and len(tokens) > 2 and tokens[2] == "=":
            self.aliases[(named, tokens[1])] = "".join(tokens[3:])
            return
        if tokens[0] == "using":  # a using-declaration: the same one may be repeated
            self.aliases[(named, tokens[-1])] = "".join(tokens[1:])
            return
        if tokens[0] == "template":
            depth, i = 0, 1
            while i < len(tokens):
                if tokens[i] == "<":
                    depth += 1
                elif tokens[i] == ">":
                    depth -= 1
                    if depth == 0:
                        i += 1
                        break
                i += 1
            tokens = tokens[i:]
            if not tokens:
                return
        if NAMING_MACROS.match(tokens[0]) and len(tokens) > 2:
            self.names.add((named, tokens[2]))
            return
        if re.match(r"^[A-Z][A-Z0-9_]+$", tokens[0]) and len(tokens) > 1 and tokens[1] == "(":
            return  # another macro's use (a test, a registration)
        head = tokens[:tokens.index("(")] if "(" in tokens else tokens
        internal = in_anon or "static" in head or "constexpr" in head or tokens[0] == "const"
        if "extern" in head or not internal:
            return
        for i, token in enumerate(tokens):
            if token in ("struct", "class", "union", "enum"):
                rest = [t for t in tokens[i + 1:] if t not in ("class", "struct")]
                if rest and re.match(r"^\w+$", rest[0]):
                    self.names.add((named, rest[0]))
                return
            if token in ("(", "=", "[", "{"):
                break
        depth = 0
        for i, token in enumerate(tokens):
            if token == "<":
                depth += 1
            elif token == ">":
                depth -= 1
            elif depth <= 0 and token in ("(", "=", "[", "{", ":"):
                if i > 0 and re.match(r"^[A-Za-z_]\w*$", tokens[i - 1]) and tokens[i - 1] not in KEYWORDS:
                    if i > 1 and tokens[i - 2] == "::":
                        return  # a member of a class defined elsewhere
                    self.names.add((named, tokens[i - 1]))
                return
        if len(tokens) > 1 and re.match(r"^[A-Za-z_]\w*$", tokens[-1]) and tokens[-1] not in KEYWORDS:
            self.names.add((named, tokens[-1]))


def read(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        text, defines = strip(handle.read())
    reader = Reader()
    for name in defines:
        reader.names.add(("#", name))
    tokens = re.findall(r"[A-Za-z_]\w*|::|\S", text)
    path_stack = []  # one entry per open brace: a namespace name, "{anon}" or None (any other block)
    statement = []
    for token in tokens:
        if token == "{":
            kind = None
            if statement and statement[0] == "namespace" or (len(statement) > 1 and statement[:2] == ["inline", "namespace"]):
                words = [t for t in statement if t not in ("inline", "namespace")]
                kind = "".join(words).replace("::", ".") if words else "{anon}"
            elif None not in path_stack:
                reader.statement(statement, path_stack)
            path_stack.append(kind)
            statement = []
        elif token == "}":
            if path_stack:
                path_stack.pop()
            statement = []
        elif token == ";":
            if None not in path_stack:
                reader.statement(statement, path_stack)
            statement = []
        else:
            statement.append(token)
    return reader


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", type=int, default=8)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args()

    groups = []  # each: [directives, names, aliases, sources]
    for source in args.sources:
        reader = read(source)
        directives = frozenset(reader.directives)
        placed = False
        for group in groups:
            # A using-directive reaches every later file of the batch and brings names to the
            # earlier files' names: the files of a batch open the same namespaces.
            if len(group[3]) >= args.batch or group[0] != directives or group[1] & reader.names:
                continue
            # An alias or using-declaration may be repeated as it stands, but not meet a name.
            if any(key in group[2] and group[2][key] != value for key, value in reader.aliases.items()):
                continue
            if group[1] & reader.aliases.keys() or reader.names & group[2].keys():
                continue
            group[1] |= reader.names
            group[2].update(reader.aliases)
            group[3].append(source)
            placed = True
            break
        if not placed:
            groups.append([directives, set(reader.names), dict(reader.aliases), [source]])
    entries = []
    for number, group in enumerate(groups):
        if len(group[3]) < 2:
            continue  # alone: compiled as it is
        for source in group[3]:
            entries += [source, f"{args.prefix}_{number}"]
    with open(args.out, "w", encoding="utf-8") as handle:
        handle.write(";".join(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
