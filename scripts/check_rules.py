#!/usr/bin/env python3
"""Checks the rules of README's "One way of each thing" that a machine can check.

    check_rules.py [--root DIR] [--rule NAME]... [--list-unformatted] [PATH...]

Rules (all of them unless --rule names some):
  by-name   a procedure calls another by exported name (ProcedureRegistry call/start) only when the
            callee is registered above the caller's floor or in a floor the caller does not stand on
            (a peer), or stands for another module of the suite (suite/services/sibling_*.cpp); the host
            calls by name freely. Names given in a variable are not followed.
  transaction
            outside runtime/, the product holds no raw Transaction (runtime/records/transaction.h): no object,
            pointer or reference of it and no include of its header (its time-outs may be named);
            units of work go through UnitOfWork (runtime/records/unit_of_work.h). Tests and benchmarks may.
  test-includes
            a test helper is included by its path from tests/: "support/NAME.h" for tests/support,
            "tests/FOLDER/NAME.h" for the others, never as "FOLDER/NAME.h" or beside its includer.
  format    every C++ file is as clang-format 14 lays it out with .clang-format, except the files
            listed in scripts/clang_format_pending.txt (not formatted yet); a listed file that has
            become formatted must leave the list. Exits 77 (skipped) when clang-format 14 is missing.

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

RULES = ("by-name", "transaction", "test-includes", "format")
SKIPPED = 77
PENDING_LIST = "scripts/clang_format_pending.txt"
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
_BY_NAME_CALL = re.compile(r"(?:ProcedureRegistry::instance\(\)|\bregistry)\s*\.\s*(?:call|start)\s*\(")


def arguments(text, open_paren):
    depth, i = 0, open_paren
    while i < len(text):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return text[open_paren + 1 : i]
        i += 1
    return text[open_paren + 1 :]


def check_by_name(root, files, floors):
    registered = {}
    for path in files:
        if floors.of(path) and path.endswith(CPP_SUFFIXES):
            for m in _REGISTRATION.finditer(without_comments(read(root, path))):
                registered[m.group(1).upper()] = path
    problems = []
    for path in files:
        caller = floors.of(path)
        if not caller or caller in FREE_CALLERS or not path.endswith(CPP_SUFFIXES):
            continue
        text = without_comments(read(root, path))
        for m in _BY_NAME_CALL.finditer(text):
            for name in re.findall(r'"([^"]+)"', arguments(text, m.end() - 1)):
                where = registered.get(name.upper())
                if not where or OTHER_MODULES.match(where):
                    continue
                callee = floors.of(where)
                if floors.sees(caller, callee):
                    problems.append(f"{path}:{line_of(text, m.start())}: {name} is called by name, but it is "
                                    f"registered in {where}, which this floor stands on: call it directly")
    return problems


_RAW_TRANSACTION = re.compile(r"(?<![\w.:])(?:qrv::)?Transaction\b(?=\s*(?:[&*>({]|[A-Za-z_]))")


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
    problems, skipped = [], False
    if "by-name" in rules:
        problems += check_by_name(root, files, floors)
    if "transaction" in rules:
        problems += check_transaction(root, files, floors)
    if "test-includes" in rules:
        problems += check_test_includes(root, files)
    if "format" in rules:
        exe = clang_format_14()
        if exe:
            problems += check_format(root, laid_out, exe)
        else:
            print("clang-format 14 is not installed: the layout was not checked (scripts/install-deps.sh)")
            skipped = True
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} rule(s) broken (README: One way of each thing)")
        return 1
    return SKIPPED if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
