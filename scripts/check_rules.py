#!/usr/bin/env python3
"""Checks the rules of README's "One way of each thing" that a machine can check.

    check_rules.py [--root DIR] [--rule NAME]... [--list-unformatted] [PATH...]

Rules (all of them unless --rule names some):
  by-name   a procedure calls another by exported name (ProcedureRegistry call/start) only when the
            callee is registered above the caller's floor or in a floor the caller does not stand on
            (a peer), or stands for another module of the suite (suite/services/sibling_*.cpp); the host
            calls by name freely. The name is followed where it travels: written at the call, held in
            a named constant or a variable (a table of names too; in the file or a header it
            includes), given to a helper as its argument (each caller of the helper weighed by its
            own floor, through any number of helpers, in the helper's file and the files that include
            the header beside it), or held in a struct's member (every name the struct's initialisers
            give that member, by position or designated); the registry may be reached through an
            alias (a reference to it, or a name for its type). A name a function returns is not
            followed.
  transaction
            outside runtime/, the product holds no raw Transaction (runtime/records/transaction.h): no object,
            pointer or reference of it and no include of its header (its time-outs may be named), and
            begins no transaction of its own in SQL: no text (adjacent literals, raw ones too, are one
            text) holds a statement BEGIN [DEFERRED|IMMEDIATE|EXCLUSIVE] [TRANSACTION] or SAVEPOINT, at
            its start or after a ";" ("BEGIN IMMEDIATE; UPDATE ..."), nor ends in such a BEGIN that
            the rest of the statement may be added to ("BEGIN " + mode); units of work go through
            UnitOfWork (runtime/records/unit_of_work.h). Tests and benchmarks may.
  test-includes
            a test helper is included by its path from tests/: "support/NAME.h" for tests/support,
            "tests/FOLDER/NAME.h" for the others, never as "FOLDER/NAME.h" or beside its includer.
  format    every C++ file is as clang-format 14 lays it out with .clang-format, except the files
            listed in scripts/clang_format_pending.txt (not formatted yet); a listed file that has
            become formatted must leave the list. Fails when clang-format 14 is missing
            (scripts/install-deps.sh installs it): a layout nobody checked has not passed.
  decisions every decision of docs/decisions.md is a list item written "- " at the line's start (an
            item led by "*", "+", a bullet such as "•", a number, blanks or a tab is refused) and says
            first which kind of decision it is: "Left open: " (a choice the behaviour asked for leaves
            open), "Internal: " (a choice a user never meets as behaviour) or "Mends <fault>: " with
            <fault> one of "a crash", "lost data", "corrupted data", "a wrong result", "a failure
            reported as success", "unsafe input"; one decision a line (no second kind further on,
            unless quoted); a "Mends" line says what went wrong without the mend, in words that say
            so: "before", "without", "otherwise", "no longer", "would" or "could"; a line runs to
            600 characters at most. Below the first
            decision every line is a decision, a heading ("#") or blank: a plain paragraph there
            would be a decision no kind was given.

--list-unformatted prints the files clang-format 14 would change (to make the list).
Files are those `git ls-files` names, or, outside a git work tree, those found under the root; PATHs
(files or folders from the root) narrow the files the layout is checked in.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

RULES = ("by-name", "transaction", "test-includes", "format", "decisions")
PENDING_LIST = "scripts/clang_format_pending.txt"
DECISIONS = "docs/decisions.md"
DECISION_LONGEST = 600  # characters a decision line may hold
FAULTS = ("a crash", "lost data", "corrupted data", "a wrong result", "a failure reported as success", "unsafe input")
DECISION_KIND = re.compile(r"- (?:Left open|Internal|Mends (?:" + "|".join(map(re.escape, FAULTS)) + r")): \S")
LIST_ITEM = re.compile(r"[ \t]*(?:[-*+\u2022\u2023\u25e6\u2043\u00b7\u2013\u2014]|\d+[.)])(?:[ \t]|$)")
# A kind named again further on a line: a second decision (a kind in quotes is only named).
SECOND_KIND = re.compile(r"(?<![\w\"'`\u201c\u2018])(?:Left open|Internal|Mends (?:"
                         + "|".join(map(re.escape, FAULTS)) + r")): ")
MENDS = re.compile(r"- Mends [^:]*: ")
# How a "Mends" line says what went wrong without the mend.
FAULT_BEFORE = re.compile(r"\b(?:before|without|otherwise|would|could|no longer)\b", re.I)
CPP_SUFFIXES = (".cpp", ".h")
# Procedures that stand for the suite's other modules: reached by name as the suite reaches them.
OTHER_MODULES = re.compile(r"^suite/services/sibling_[^/]*\.cpp$")
# Floors whose callers may call anything by name: menus and scripts live there.
FREE_CALLERS = {"qrv_host"}
RAW_TRANSACTION_FLOORS_ALLOWED = {"qrv_runtime"}


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True).stdout
        return sorted(f for f in out.decode().split("\0") if f and os.path.isfile(os.path.join(root, f)))
    except (subprocess.CalledProcessError, FileNotFoundError):
        found = []
        for top, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if d not in (".git", "build", "node_modules")]
            found += [os.path.relpath(os.path.join(top, f), root) for f in files]
        return sorted(found)


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


_COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def without_comments(text):
    """The text with comments blanked (strings kept), lines and columns unchanged."""
    return _COMMENT_OR_STRING.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'" else blank(m), text)


def code_only(text):
    """The text with comments and string and character literals blanked."""
    return _COMMENT_OR_STRING.sub(blank, text)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


# ---- floors -------------------------------------------------------------------------------------

class Floors:
    """The floors of CMakeLists.txt: each target's folders and the floors it stands on."""

    def __init__(self, cmake_text):
        self.dirs = {}
        deps = {}
        for m in re.finditer(r"^\s*qrv_floor\(([^)]*)\)", cmake_text, re.M):
            words = m.group(1).split()
            target, section = words[0], None
            self.dirs[target], deps[target] = [], []
            for w in words[1:]:
                if w in ("DIRS", "DEPS", "LIBS", "EXCLUDE"):
                    section = w
                elif section == "DIRS":
                    self.dirs[target].append(w.strip('"'))
                elif section == "DEPS":
                    deps[target].append(w)
        subsystems = [t for t in self.dirs if not re.match(r"^qrv_(runtime|pdf|suite|data|ledger|frame|host)$", t)]
        for t in deps:
            deps[t] = [s for d in deps[t] for s in (subsystems if d == "${QRV_SUBSYSTEM_FLOORS}" else [d])]
        self.below = {t: self._beneath(t, deps) for t in self.dirs}

    def _beneath(self, target, deps):
        seen, todo = set(), list(deps[target])
        while todo:
            d = todo.pop()
            if d not in seen and d in deps:
                seen.add(d)
                todo += deps[d]
        return seen

    def of(self, path):
        best, best_len = None, -1
        for target, dirs in self.dirs.items():
            for d in dirs:
                if path.startswith(d + "/") and len(d) > best_len:
                    best, best_len = target, len(d)
        return best

    def sees(self, caller, callee):
        return callee == caller or callee in self.below.get(caller, ())


# ---- rules --------------------------------------------------------------------------------------

_REGISTRATION = re.compile(r'(?:QRV_REGISTER_PROCEDURE\s*\(|ProcedureRegistrar\s+\w+\s*[({])\s*"([^"]+)"')
_REGISTRY = r"(?:qrv::)?ProcedureRegistry::instance\(\)|\bregistry\b"
_REGISTRY_ALIAS = re.compile(r"(\w+)\s*=\s*&?\s*(?:qrv::)?ProcedureRegistry::instance\(\)")
_REGISTRY_TYPE_ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*(?:qrv::)?ProcedureRegistry\s*;")
_LITERAL = re.compile(r'"((?:\\.|[^"\\\n])*)"')
_LAMBDA = re.compile(r"\s*\[[^\]]*\]\s*(?:\([^)]*\)\s*)?(?:mutable\s*)?(?:->[^{]*)?\{")
_DECLARED_PARAMETER = re.compile(r"\s*(?:const\s+)?[\w:<>]+\s*[*&]*\s+[*&]*\w+\s*(?:=.*)?$", re.S)
# A name an expression reads: not a call, a qualifier, a member, nor the object of a data member.
_READ_NAME = re.compile(r"(?<![\w.:>])([A-Za-z_]\w*)\b(?!\s*(?:\(|::|->|\.\s*\w+\b(?!\s*\()))")
_DATA_MEMBER = re.compile(r"(?:->|\.)\s*([A-Za-z_]\w*)(?!\s*\()")
_NOT_NAMES = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof", "static_cast",
              "const_cast", "reinterpret_cast", "dynamic_cast", "new", "delete", "throw", "const", "constexpr",
              "static", "auto", "char", "int", "bool", "void", "unsigned", "true", "false", "nullptr", "this",
              "std", "string", "string_view", "qrv", "operator", "else", "do", "case", "default", "struct", "class"}


def arguments(text, open_paren):
    depth, i = 0, open_paren
    while i < len(text):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return text[open_paren + 1 : i]
        i += 1
    return text[open_paren + 1 :]


def closing(code, opening):
    """The offset of the bracket that closes the one at `opening` (in code with strings blanked)."""
    depth = 0
    for i in range(opening, len(code)):
        if code[i] in "([{":
            depth += 1
        elif code[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def split_top(text):
    """`text` cut at the commas outside brackets and template arguments: (offset, part) each."""
    parts, depth, angles, begin = [], 0, 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and i and (text[i - 1].isalnum() or text[i - 1] == "_"):
            angles += 1
        elif c == ">" and angles and text[i - 1] != "-":
            angles -= 1
        elif c == "," and depth == 0 and angles == 0:
            parts.append((begin, text[begin:i]))
            begin = i + 1
    parts.append((begin, text[begin:]))
    return parts


def parameter_name(parameter):
    parameter = parameter.split("=")[0]
    pointer = re.search(r"\(\s*[*&]\s*(\w+)\s*\)", parameter)
    if pointer:
        return pointer.group(1)
    last = re.search(r"(\w+)\s*(?:\[[^\]]*\]\s*)?$", parameter)
    return last.group(1) if last else ""


class Function:
    def __init__(self, name, parameters, head, body, end):
        self.name, self.parameters, self.head, self.body, self.end = name, parameters, head, body, end

    def holds(self, offset):
        return self.body < offset < self.end


class Source:
    """A file as the by-name rule reads it: its text without comments (strings kept), the same text
    with strings blanked (`code`, offsets alike), its functions and its calls of the registry."""

    _HEAD = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
    _AFTER_PARAMETERS = re.compile(r"\s*(?:(?:const|noexcept|override|final|mutable)\b\s*)*(?:->\s*[^{;()]+)?\{")

    def __init__(self, root, path):
        self.path = path
        self.text = without_comments(read(root, path))
        self.code = code_only(self.text)
        self._functions = None

    def functions(self):
        if self._functions is None:
            self._functions = []
            for m in self._HEAD.finditer(self.code):
                if m.group(1) in _NOT_NAMES:
                    continue
                close = closing(self.code, m.end() - 1)
                after = self._AFTER_PARAMETERS.match(self.code, close + 1)
                if after:
                    body = after.end() - 1
                    names = [parameter_name(p) for _, p in split_top(self.code[m.end() : close])]
                    self._functions.append(Function(m.group(1), names, m.start(), body, closing(self.code, body)))
        return self._functions

    def enclosing(self, offset):
        inside = [f for f in self.functions() if f.holds(offset)]
        return max(inside, key=lambda f: f.body) if inside else None

    def registry_calls(self):
        """(offset of the call, offset of its opening parenthesis) of each call or start by name."""
        receivers = [_REGISTRY]
        receivers += [rf"\b{re.escape(a)}\b" for a in _REGISTRY_ALIAS.findall(self.code)]
        receivers += [rf"\b{re.escape(t)}::instance\(\)" for t in _REGISTRY_TYPE_ALIAS.findall(self.code)]
        call = re.compile(rf"(?:{'|'.join(receivers)})\s*(?:\.|->)\s*(?:call|start)\s*\(")
        return [(m.start(), m.end() - 1) for m in call.finditer(self.code)]

    def initialisers(self, name, offset):
        """What `name` is given (defined or assigned), as (offset, text): within the function around
        `offset` when it gives it there, else outside every function."""
        found = []
        pattern = re.compile(rf"(?<![\w.>:]){re.escape(name)}\s*(?:\[[^\]]*\]\s*)?(=(?!=)|\{{)")
        for m in pattern.finditer(self.code):
            if m.group(1) == "{":
                end = closing(self.code, m.end(1) - 1) + 1
            else:
                end = m.end(1)
                while end < len(self.code) and self.code[end] != ";":
                    end = closing(self.code, end) + 1 if self.code[end] in "([{" else end + 1
            found.append((m.end(1), self.text[m.end(1) : end]))
        function = self.enclosing(offset)
        local = [d for d in found if function and function.holds(d[0])]
        return local or [d for d in found if not self.enclosing(d[0])]

    def calls_of(self, function):
        """Each call of `function` here, its definitions and declarations aside: its offset and its
        arguments, each as (offset, text)."""
        heads = {f.head for f in self.functions() if f.name == function}
        for m in re.finditer(rf"(?<![\w.:>]){re.escape(function)}\s*\(", self.code):
            if m.start() in heads:
                continue
            args = [(m.end() + at, part) for at, part in split_top(arguments(self.code, m.end() - 1))]
            if args and _DECLARED_PARAMETER.match(args[0][1]):
                continue
            yield m.start(), args


class NameTracer:
    """Follows a procedure name from the expression a registry call is given back to the texts that
    give it. Each name is told as (file, offset, name, how it got there): where it is written, or,
    for a name held in a constant or a member, where the call is made."""

    def __init__(self, root, files, floors):
        self.root, self.files = root, [f for f in files if floors.of(f) and f.endswith(CPP_SUFFIXES)]
        self.sources, self.members = {}, {}

    def source(self, path):
        if path not in self.sources:
            self.sources[path] = Source(self.root, path)
        return self.sources[path]

    def calls(self):
        for path in self.files:
            text = read(self.root, path)
            if "ProcedureRegistry" not in text and "registry" not in text:
                continue
            src = self.source(path)
            for call, open_paren in src.registry_calls():
                for i, (at, part) in enumerate(split_top(arguments(src.code, open_paren))):
                    at += open_paren + 1
                    expression = src.text[at : at + len(part)]
                    if i == 0:
                        yield from self.names(src, at, expression, call, "", frozenset())
                    else:  # a later argument counts as written
                        yield from ((path, call, m.group(1), "") for m in _LITERAL.finditer(expression))

    def names(self, src, offset, expression, call, via, seen):
        """The names `expression`, at `offset` in `src`, may hold; a name held elsewhere is told at
        `call`."""
        if (src.path, offset) in seen:
            return
        seen = seen | {(src.path, offset)}
        code = code_only(expression)
        if _LAMBDA.match(code):
            return
        for m in _LITERAL.finditer(expression):
            yield src.path, offset + m.start(), m.group(1), via
        code = re.sub(r"\[[^\]]*\]", lambda m: "[" + " " * (len(m.group(0)) - 2) + "]", code)
        for m in _DATA_MEMBER.finditer(code):
            for path, at, name in self.member_values(m.group(1)):
                given = f"{path}:{line_of(self.source(path).text, at)}"
                yield src.path, call, name, f"{via} (member {m.group(1)}, given in {given})"
        for m in _READ_NAME.finditer(code):
            if m.group(1) not in _NOT_NAMES:
                yield from self.read_name(src, offset + m.start(), m.group(1), call, via, seen)

    def read_name(self, src, offset, name, call, via, seen):
        function = src.enclosing(offset)
        if function and name in function.parameters:
            yield from self.helper_callers(src, function, function.parameters.index(name),
                                           f"{via} through {function.name}()", seen)
            return
        holder = src
        given = src.initialisers(name, offset)
        if not given:  # a constant of a header the file includes
            for include in re.findall(r'#\s*include\s+"([^"]+)"', src.text):
                if include in self.files and include != src.path:
                    holder = self.source(include)
                    given = holder.initialisers(name, 0)
                    if given:
                        break
        for at, text in given:
            for _, _, held, how in self.names(holder, at, text, at, f"{via} (held in {name})", seen):
                yield src.path, call, held, how

    def helper_callers(self, src, helper, index, via, seen):
        """The names the callers of `helper` hand it as argument `index`: in its own file, and in the
        files that include the header beside it when that declares it."""
        places = [src]
        header = os.path.splitext(src.path)[0] + ".h"
        if header in self.files and re.search(rf"\b{re.escape(helper.name)}\s*\(", read(self.root, header)):
            places += [self.source(f) for f in self.files
                       if f != src.path and f'#include "{header}"' in read(self.root, f)]
        for place in places:
            for _, args in place.calls_of(helper.name):
                if index < len(args):
                    at, arg = args[index]
                    yield from self.names(place, at, place.text[at : at + len(arg)], at, via, seen)

    def member_values(self, member):
        """The texts a struct member named `member` is given anywhere: by designated initialisers,
        and by its place in the initialisers of the structs that declare it."""
        if member not in self.members:
            holders = [self.source(f) for f in self.files if member in read(self.root, f)]
            found = []
            for src in holders:
                for m in re.finditer(rf'\.\s*{re.escape(member)}\s*=\s*"([^"]+)"', src.text):
                    found.append((src.path, m.start(), m.group(1)))
            for struct, place in self.structs_declaring(member, holders).items():
                for src in (self.source(f) for f in self.files if struct in read(self.root, f)):
                    found += positional_values(src, struct, place)
            self.members[member] = found
        return self.members[member]

    @staticmethod
    def structs_declaring(member, holders):
        structs = {}
        for src in holders:
            for m in re.finditer(r"\b(?:struct|class)\s+(\w+)[^;{()]*\{", src.code):
                place = member_place(src.code[m.end() : closing(src.code, m.end() - 1)], member)
                if place is not None:
                    structs[m.group(1)] = place
        return structs


def positional_values(src, struct, place):
    """The literals given by position to field `place` of `struct` in the objects and arrays of it
    that `src` initialises."""
    found = []
    for m in re.finditer(rf"\b{re.escape(struct)}\s+\w+\s*(\[[^\]]*\])?\s*=?\s*\{{", src.code):
        brace = m.end() - 1
        objects = [brace]
        if m.group(1):  # an array: each element an object
            inner = src.code[brace + 1 : closing(src.code, brace)]
            objects = [brace + 1 + at + len(part) - len(part.lstrip()) for at, part in split_top(inner)
                       if part.strip().startswith("{")]
        for start in objects:
            fields = split_top(src.code[start + 1 : closing(src.code, start)])
            if place < len(fields) and not fields[0][1].strip().startswith("."):
                at = start + 1 + fields[place][0]
                literal = _LITERAL.fullmatch(src.text[at : at + len(fields[place][1])].strip())
                if literal:
                    found.append((src.path, at, literal.group(1)))
    return found


def member_place(body, member):
    """The place of data member `member` among the data members of a struct's body; None when the
    body does not declare it."""
    declarations, depth, begin = [], 0, 0
    for i, c in enumerate(body):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if c == "}" and depth == 0 and re.search(r"\)[\w\s]*\{", body[begin : i + 1]):
                begin = i + 1  # a function defined in the body
        elif c == ";" and depth == 0:
            declarations.append(body[begin:i])
            begin = i + 1
    place = 0
    for d in declarations:
        d = re.sub(r"^\s*(?:(?:public|private|protected)\s*:\s*)*", "", d)
        head = d.split("=")[0]
        if not d or re.match(r"(?:using|typedef|friend|static|enum|struct|class|template)\b", d):
            continue
        if "(" in head and not re.search(r"\(\s*\*", head):
            continue  # a member function
        for _, part in (split_top(head) if "(" not in head else [(0, head)]):
            if parameter_name(part) == member:
                return place
            place += 1
    return None


def check_by_name(root, files, floors):
    registered = {}
    for path in files:
        if floors.of(path) and path.endswith(CPP_SUFFIXES):
            for m in _REGISTRATION.finditer(without_comments(read(root, path))):
                registered[m.group(1).upper()] = path
    problems = []
    tracer = NameTracer(root, files, floors)
    for path, offset, name, via in tracer.calls():
        caller = floors.of(path)
        where = registered.get(name.upper())
        if caller in FREE_CALLERS or not where or OTHER_MODULES.match(where):
            continue
        if floors.sees(caller, floors.of(where)):
            problem = (f"{path}:{line_of(tracer.source(path).text, offset)}: {name} is called by name{via}, but it "
                       f"is registered in {where}, which this floor stands on: call it directly")
            if problem not in problems:
                problems.append(problem)
    return problems


_RAW_TRANSACTION = re.compile(r"(?<![\w.:])(?:qrv::)?Transaction\b(?=\s*(?:[&*>({]|[A-Za-z_]))")
# A string literal of C++, raw or not (its text in group 2 or 3).
_ANY_LITERAL = re.compile(r'R"([^()\\\s]{0,16})\((.*?)\)\1"|"((?:\\.|[^"\\\n])*)"', re.S)
# In a text of SQL, a statement that begins a transaction: BEGIN, optionally DEFERRED, IMMEDIATE or
# EXCLUSIVE and TRANSACTION, ending the statement or the text (the rest added to it), or SAVEPOINT;
# at the text's start or after a ";".
_RAW_BEGIN = re.compile(r"(?:^|;)\s*(?:BEGIN(?:\s+(?:DEFERRED|IMMEDIATE|EXCLUSIVE))?(?:\s+TRANSACTION)?\s*(?:;|$)"
                        r"|SAVEPOINT\b)", re.I)


# What may stand between two literals that make one text: nothing (the compiler joins them), or a "+"
# of strings made of them ('std::string("BEG") + "IN"').
_JOINING = re.compile(r"(?:\s|[()+{}]|(?:std::)?string(?:_view)?\b)*")


def texts(code):
    """The texts of the code's string literals, literals joined where they make one text:
    (offset of the first, text)."""
    joined = []
    end = None
    for m in _ANY_LITERAL.finditer(code):
        text = m.group(2) if m.group(2) is not None else m.group(3)
        if joined and _JOINING.fullmatch(code, end, m.start()):
            joined[-1] = (joined[-1][0], joined[-1][1] + text)
        else:
            joined.append((m.start(), text))
        end = m.end()
    return joined


def check_transaction(root, files, floors):
    problems = []
    for path in files:
        floor = floors.of(path)
        if not floor or floor in RAW_TRANSACTION_FLOORS_ALLOWED or not path.endswith(CPP_SUFFIXES):
            continue
        text = read(root, path)
        for m in re.finditer(r'#\s*include\s+"runtime/records/transaction\.h"', text):
            problems.append(f"{path}:{line_of(text, m.start())}: includes runtime/records/transaction.h: "
                            "use UnitOfWork (runtime/records/unit_of_work.h)")
        for m in _RAW_TRANSACTION.finditer(code_only(text)):
            problems.append(f"{path}:{line_of(text, m.start())}: holds a raw Transaction: "
                            "use UnitOfWork (runtime/records/unit_of_work.h)")
        for offset, sql in texts(without_comments(text)):
            if _RAW_BEGIN.search(sql):
                problems.append(f'{path}:{line_of(text, offset)}: begins a transaction in SQL ("{sql}"): '
                                "use UnitOfWork (runtime/records/unit_of_work.h)")
    return problems


def check_test_includes(root, files):
    tracked = set(files)
    problems = []
    for path in files:
        if not path.endswith(CPP_SUFFIXES):
            continue
        text = read(root, path)
        for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', text, re.M):
            name = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if name.startswith("tests/support/"):
                wanted = name[len("tests/"):]
            elif name.startswith(("tests/", "support/")) or name in tracked:
                continue
            elif "tests/" + name in tracked:
                wanted = "tests/" + name
            elif beside.startswith("tests/") and beside in tracked:
                wanted = beside
            else:
                continue
            if wanted.startswith("tests/support/"):
                wanted = wanted[len("tests/"):]
            problems.append(f'{path}:{line_of(text, m.start())}: test helper included as "{name}": '
                            f'include it as "{wanted}"')
    return problems


def check_decisions(root):
    if not os.path.exists(os.path.join(root, DECISIONS)):
        return [f"{DECISIONS}: missing"]
    problems = []
    decided = False  # a decision came before: the introduction has ended
    for number, line in enumerate(read(root, DECISIONS).splitlines(), 1):
        kind = DECISION_KIND.match(line)
        if LIST_ITEM.match(line) and not line.startswith("- "):
            problems.append(f'{DECISIONS}:{number}: a decision is written "- " at the line\'s start')
        elif line.startswith("- ") and not kind:
            problems.append(f'{DECISIONS}:{number}: names no kind: begin it with "Left open: ", "Internal: " '
                            f'or "Mends <fault>: " ({", ".join(FAULTS)})')
        elif kind and len(line) > DECISION_LONGEST:
            problems.append(f"{DECISIONS}:{number}: runs over {DECISION_LONGEST} characters ({len(line)}): say what is "
                            "decided and, for a mend, the fault and what went wrong before, and no more")
        elif kind and SECOND_KIND.search(line, kind.end() - 1):
            problems.append(f"{DECISIONS}:{number}: holds two decisions: give each a line of its own with its kind")
        elif MENDS.match(line) and not FAULT_BEFORE.search(line[MENDS.match(line).end():]):
            problems.append(f'{DECISIONS}:{number}: does not say what went wrong without the mend ("before, ...", '
                            f'"without it, ...", "otherwise ...", "no longer ...", or what the fault would or could do)')
        elif decided and line.strip() and not line.startswith(("- ", "#")):
            problems.append(f"{DECISIONS}:{number}: a paragraph among the decisions: make it a decision of its own "
                            "with its kind, or a part of the decision above")
        decided = decided or line.startswith("- ")
    return problems


def clang_format_14():
    for name in ("clang-format-14", "clang-format"):
        exe = shutil.which(name)
        if exe:
            version = subprocess.run([exe, "--version"], capture_output=True, text=True).stdout
            if re.search(r"version 14\.", version):
                return exe
    return None


def unformatted(root, files, exe):
    sources = [f for f in files if f.endswith(CPP_SUFFIXES)]
    jobs = max(1, min(os.cpu_count() or 1, 8))
    chunks = [sources[i::jobs * 4] for i in range(jobs * 4)]

    def run(chunk):
        if not chunk:
            return set()
        out = subprocess.run([exe, "--dry-run", "-Werror", "--ferror-limit=1", *chunk], cwd=root,
                             capture_output=True, text=True).stderr
        return {line.split(":", 1)[0] for line in out.splitlines() if "[-Wclang-format-violations]" in line}

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return set().union(*pool.map(run, chunks))


def check_format(root, files, exe):
    pending_path = os.path.join(root, PENDING_LIST)
    pending = []
    if os.path.exists(pending_path):
        pending = [l.strip() for l in read(root, PENDING_LIST).splitlines() if l.strip() and not l.startswith("#")]
    pending = [f for f in pending if f in files or not os.path.exists(os.path.join(root, f))]
    drift = unformatted(root, files, exe)
    problems = [f"{f}: not laid out as .clang-format says (clang-format-14 -i {f})"
                for f in sorted(drift - set(pending))]
    problems += [f"{PENDING_LIST}: {f} is formatted now: take it off the list"
                 for f in pending if f in files and f not in drift]
    problems += [f"{PENDING_LIST}: {f} is no longer in the tree: take it off the list"
                 for f in pending if f not in files]
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--rule", action="append", choices=RULES)
    parser.add_argument("--list-unformatted", action="store_true")
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    root, rules = args.root, args.rule or list(RULES)
    files = tracked_files(root)
    laid_out = [f for f in files if not args.paths or any(f == p or f.startswith(p.rstrip("/") + "/") for p in args.paths)]
    if args.list_unformatted:
        exe = clang_format_14()
        if not exe:
            sys.exit("clang-format 14 is not installed")
        print("\n".join(sorted(unformatted(root, laid_out, exe))))
        return 0
    floors = Floors(read(root, "CMakeLists.txt"))
    problems = []
    if "by-name" in rules:
        problems += check_by_name(root, files, floors)
    if "transaction" in rules:
        problems += check_transaction(root, files, floors)
    if "test-includes" in rules:
        problems += check_test_includes(root, files)
    if "decisions" in rules:
        problems += check_decisions(root)
    if "format" in rules:
        exe = clang_format_14()
        if exe:
            problems += check_format(root, laid_out, exe)
        else:
            problems.append("clang-format 14 is not installed, so the layout cannot be checked: "
                            "install it with scripts/install-deps.sh")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} rule(s) broken (README: One way of each thing)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
