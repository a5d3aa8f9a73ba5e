#!/usr/bin/env python3
"""The rules check (scripts/check_rules.py) on a copy of the tree: it passes on the tree as it is,
and each breach planted in the copy makes it fail, naming the file; what a rule allows passes.

    check_rules_test.py SOURCE_ROOT

Exits 77 (skipped) after the other cases when clang-format 14 is missing for the layout's cases (the
check itself then fails, which is one of the cases).
"""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(SOURCE, "scripts", "check_rules.py")

spec = importlib.util.spec_from_file_location("check_rules", CHECK)
check_rules = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_rules)

# (rule, planted file, its text, whether the check must fail)
CASES = [
    # A procedure of the caller's own subsystem, of a subsystem beneath it, of the suite floor.
    ("by-name", "accounts/planted.cpp", 'void f() { qrv::ProcedureRegistry::instance().call("BROWSEGLMASTER"); }', True),
    ("by-name", "batches/planted.cpp", 'void f() { ProcedureRegistry::instance().start("BrowseGLFiscal"); }', True),
    ("by-name", "statements/planted.cpp",
     'void f(bool a) {\n    ProcedureRegistry::instance().call(a ? "UPDATEGLBUDGETS" : "X");\n}', True),
    ("by-name", "ledger/planted.cpp", 'void f() { registry.call("UPDATENOTES"); }', True),
    # The name held in a named constant, in a local table, given to a helper (and on through a
    # second), held in a member of a table or a designated initialiser; the registry by an alias.
    ("by-name", "accounts/planted.cpp",
     'constexpr const char* kList = "BROWSEGLMASTER";\n'
     'void f() { qrv::ProcedureRegistry::instance().call(kList); }', True),
    ("by-name", "batches/planted.cpp",
     'void f(int k) {\n    static const char* kLists[] = {"BROWSEAPBATCH", "BROWSEGLFISCAL"};\n'
     '    ProcedureRegistry::instance().call(kLists[k - 1]);\n}', True),
    ("by-name", "batches/planted.cpp",
     'static bool open(const char* procedure, const char* what) {\n    ProcedureRegistry::instance().call(procedure);\n'
     '    return what != nullptr;\n}\nvoid hand(const char* name) { open(name, "x"); }\n'
     'void f() { hand("DATECHANGELIMITS"); }', True),
    ("by-name", "reports/limits/planted.cpp",
     'struct PlantedFamily {\n    const char* key;\n    const char* plantedForm;\n};\n'
     'const PlantedFamily kPlanted[] = {{"a", "BROWSEGLPROJECTIONS"}, {"b", "UPDATEGLTRANSLIMITS"}};\n'
     'void f(const PlantedFamily* family) { ProcedureRegistry::instance().call(family->plantedForm); }', True),
    ("by-name", "statements/planted.cpp",
     'struct PlantedSpec {\n    const char* plantedReport;\n};\n'
     'const PlantedSpec kSpec{.plantedReport = "PRINTGLFINDEPTBUDGET"};\n'
     'void f(const PlantedSpec& s) { ProcedureRegistry::instance().call(s.plantedReport); }', True),
    ("by-name", "batches/planted.cpp",
     'void f() {\n    auto& procedures = ProcedureRegistry::instance();\n'
     '    procedures.call("BROWSEGLFISCAL");\n}', True),
    # A peer the caller does not stand on, another module of the suite, the host, a name in a comment.
    ("by-name", "statement_design/planted.cpp", 'void f() { ProcedureRegistry::instance().call("BROWSEGLMASTER"); }',
     False),
    ("by-name", "accounts/planted.cpp", 'void f() { ProcedureRegistry::instance().call("BROWSEEQHEADER"); }', False),
    ("by-name", "host/planted.cpp", 'void f() { ProcedureRegistry::instance().call("BROWSEGLMASTER"); }', False),
    ("by-name", "accounts/planted.cpp", '// ProcedureRegistry::instance().call("BROWSEGLMASTER");', False),
    # Names that travel to a peer or above: through a constant, a helper, a table's member.
    ("by-name", "accounts/planted.cpp",
     'constexpr const char* kPicker = "BROWSEEQHEADER";\n'
     'void f() { ProcedureRegistry::instance().call(kPicker); }', False),
    ("by-name", "statement_design/planted.cpp",
     'static void open(const char* procedure) { ProcedureRegistry::instance().call(procedure); }\n'
     'void f() { open("BROWSEGLMASTER"); }', False),
    ("by-name", "reports/limits/planted.cpp",
     'struct PlantedList {\n    const char* plantedPrint;\n};\n'
     'const PlantedList kPlanted[] = {{"PRINTGLTRIALBALANCE"}};\n'
     'void f(const PlantedList& l) { ProcedureRegistry::instance().call(l.plantedPrint); }', False),
    # The raw transaction outside the runtime; inside it, and the word in text, are allowed.
    ("transaction", "ledger/planted.cpp", "void f() { qrv::Transaction t({}); }", True),
    ("transaction", "batches/planted.cpp", "std::unique_ptr<qrv::Transaction> t;", True),
    ("transaction", "batches/planted.cpp", "void f(Transaction& t);", True),
    ("transaction", "frame/planted.h", '#include "runtime/records/transaction.h"', True),
    ("transaction", "runtime/planted.cpp", "void f() { Transaction t({}); }", False),
    ("transaction", "ledger/planted.cpp", 'const char* s = "Transaction Batch";  // a Transaction here', False),
    ("transaction", "batches/planted.cpp", "auto wait = Transaction::kReorderTimeout;", False),
    # A transaction begun in SQL outside the runtime; inside it, and a text that only begins with the word, are allowed.
    ("transaction", "ledger/planted.cpp", 'int f(Database& db) { return db.exec("BEGIN IMMEDIATE"); }', True),
    ("transaction", "batches/planted.cpp", 'void f(sqlite3* h) { sqlite3_exec(h, "begin;", nullptr, nullptr, nullptr); }',
     True),
    ("transaction", "host/planted.cpp", 'const char* kBegin = " BEGIN EXCLUSIVE TRANSACTION ";', True),
    # ... in a compound text, as a savepoint, built from parts (the rest added to a BEGIN), from
    # adjacent literals, in a raw literal.
    ("transaction", "ledger/planted.cpp",
     'int f(Database& db) { return db.exec("BEGIN IMMEDIATE; UPDATE GLMASTER SET Description = \'x\'"); }', True),
    ("transaction", "batches/planted.cpp",
     'int f(Database& db, const std::string& n) { return db.exec(("SAVEPOINT " + n).c_str()); }', True),
    ("transaction", "statements/planted.cpp",
     'int f(Database& db, bool now) {\n    return db.exec((std::string("BEGIN ") + (now ? "IMMEDIATE" : "")).c_str());\n}',
     True),
    ("transaction", "multicompany/planted.cpp",
     'int f(Database& db) { return db.exec((std::string("BEG") + "IN " + "IMMEDIATE").c_str()); }', True),
    ("transaction", "frame/planted.cpp", 'const char* kBegin = "BEG"\n                     "IN IMMEDIATE";', True),
    ("transaction", "host/planted.cpp", 'const char* kBegin = R"sql(PRAGMA foreign_keys=ON; BEGIN EXCLUSIVE;)sql";',
     True),
    ("transaction", "runtime/planted.cpp", 'int f(Database& db) { return db.exec("BEGIN IMMEDIATE"); }', False),
    ("transaction", "runtime/planted.cpp", 'int f(Database& db) { return db.exec("SAVEPOINT qrv_unit_1"); }', False),
    ("transaction", "ledger/planted.cpp", 'const char* caption = "Begin Date";  // db.exec("BEGIN")', False),
    ("transaction", "ledger/planted.cpp", 'const char* caption = "Beginning Balance";', False),
    ("transaction", "ledger/planted.cpp",
     'const char* kTrigger = "CREATE TRIGGER t BEFORE DELETE ON GLMASTER BEGIN SELECT 1; END";', False),
    # Test helpers by their path from tests/.
    ("test-includes", "tests/reports/planted_test.cpp", '#include "reports/posted_ledger.h"', True),
    ("test-includes", "tests/reports/planted_test.cpp", '#include "posted_ledger.h"', True),
    ("test-includes", "tests/host/planted_test.cpp", '#include "tests/support/ledger_company.h"', True),
    ("test-includes", "tests/reports/planted_test.cpp",
     '#include "tests/reports/posted_ledger.h"\n#include "support/ledger_company.h"\n#include "reports/limits/limit_set_list.h"',
     False),
]


def copy_tree(destination):
    for path in check_rules.tracked_files(SOURCE):
        if path.endswith(check_rules.CPP_SUFFIXES) or path in ("CMakeLists.txt", ".clang-format",
                                                                check_rules.PENDING_LIST, check_rules.DECISIONS):
            target = os.path.join(destination, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(SOURCE, path), target)


def run_check(root, *args):
    done = subprocess.run([sys.executable, CHECK, "--root", root, *args], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


failures = []


def expect(name, code, output, fails, planted=None):
    wanted = 1 if fails else 0
    if code != wanted or (fails and planted and planted not in output):
        failures.append(f"{name}: exit {code}, wanted {wanted}\n{output}")


def plant(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text + "\n")
    return full


def layout_cases(root):
    clean = "runtime/values/decimal.h"
    code, output = run_check(root, "--rule", "format", clean)
    expect("a formatted file", code, output, False)
    full = os.path.join(root, clean)
    original = open(full).read()
    with open(full, "w") as f:
        f.write(original.replace("\n", "\n\n\n", 1).replace("    ", "  ", 1))
    code, output = run_check(root, "--rule", "format", clean)
    expect("a formatted file drifting", code, output, True, clean)
    with open(full, "w") as f:
        f.write(original)
    pending = os.path.join(root, check_rules.PENDING_LIST)
    with open(pending, "a") as f:
        f.write(clean + "\n")
    code, output = run_check(root, "--rule", "format", clean)
    expect("a listed file that is formatted", code, output, True, clean)


def missing_formatter_case(root):
    """Where clang-format 14 cannot be found, the layout's check fails rather than passes."""
    with tempfile.TemporaryDirectory() as empty:
        done = subprocess.run([sys.executable, CHECK, "--root", root, "--rule", "format"], capture_output=True,
                              text=True, env={**os.environ, "PATH": empty})
    output = done.stdout + done.stderr
    if done.returncode != 1 or "clang-format 14 is not installed" not in output:
        failures.append(f"format without clang-format 14: exit {done.returncode}, wanted 1\n{output}")


# (a decision line planted, whether the check must fail, where: at the end of the record, in its
# "middle" between two decisions, or in its "introduction" before the first)
DECISION_CASES = [
    ("- The proof listing prints one page per batch.", True),
    ("- Left open the proof listing prints one page per batch.", True),
    ("- Mends a typo: the proof listing's caption.", True),
    ("- Mends wrong result: the totals.", True),
    ("-  Internal: the listing reads batches in one pass.", True),
    # A decision written as another kind of list item.
    ("* Internal: the listing reads batches in one pass.", True),
    ("+ Internal: the listing reads batches in one pass.", True),
    ("\u2022 Internal: the listing reads batches in one pass.", True),
    ("1. Internal: the listing reads batches in one pass.", True),
    ("2) Left open: the proof listing prints one page per batch.", True),
    ("  - Internal: the listing reads batches in one pass.", True),
    ("\t- Internal: the listing reads batches in one pass.", True),
    ("-\tInternal: the listing reads batches in one pass.", True),
    # Two decisions on one line.
    ("- Internal: the listing reads batches in one pass. Left open: the proof listing prints one page per batch.",
     True),
    ("- Mends a crash: a batch without lines no longer ends the run; Internal: the listing reads in one pass.", True),
    # A mend that does not say what went wrong without it.
    ("- Mends a wrong result: the totals add up.", True),
    ("- Mends a failure reported as success: a write that fails is reported.", True),
    # A decision line over the longest a line may run.
    ("- Internal: the listing reads batches in one pass" + ", then the next" * 40 + ".", True),
    ("- Internal: the listing reads batches in one pass" + ", then the next" * 36 + ".", False),
    # A paragraph among the decisions.
    ("Text that is no decision line.", True),
    ("   Text under a heading, indented.", True),
    ("Text between two decisions.", True, "middle"),
    ("- Left open: the proof listing prints one page per batch.", False),
    ("- Internal: the listing reads batches in one pass.", False),
    ("- Internal: the check refuses a second \"Left open: \" only where it is not quoted.", False),
    ("- Mends a crash: a batch without lines no longer ends the run.", False),
    ("- Mends a failure reported as success: before, a write that failed was reported done.", False),
    ("- Mends lost data: the save is one unit \u2014 without it a failure midway left half an entry.", False),
    ("- Mends a wrong result: the totals add up \u2014 otherwise the last line counts twice.", False),
    ("- Mends unsafe input: a typed name stays a value, where it could change the query.", False),
    ("## Batches and posting", False, "middle"),
    ("", False, "middle"),
    ("Text of the introduction.", False, "introduction"),
    ("   Text of the introduction, indented.", False, "introduction"),
]


def decision_cases(root):
    full = os.path.join(root, check_rules.DECISIONS)
    original = open(full).read()
    lines = original.splitlines(keepends=True)
    if not lines[-1].endswith("\n"):
        lines[-1] += "\n"
    decisions = [i for i, line in enumerate(lines) if line.startswith("- ")]
    places = {"introduction": decisions[0], "middle": decisions[len(decisions) // 2], "end": len(lines)}
    for text, fails, *where in DECISION_CASES:
        at = places[where[0] if where else "end"]
        with open(full, "w") as f:
            f.write("".join(lines[:at] + [text + "\n"] + lines[at:]))
        code, output = run_check(root, "--rule", "decisions")
        expect(f"decisions: {text!r} ({where[0] if where else 'end'})", code, output, fails,
               f"{check_rules.DECISIONS}:{at + 1}:")
    with open(full, "w") as f:
        f.write(original)


def main():
    all_rules = ["--rule", "by-name", "--rule", "transaction", "--rule", "test-includes", "--rule", "decisions"]
    code, output = run_check(SOURCE, *all_rules)
    expect("the tree as it is", code, output, False)
    with tempfile.TemporaryDirectory() as root:
        copy_tree(root)
        code, output = run_check(root, *all_rules)
        expect("the copy as it is", code, output, False)
        decision_cases(root)
        # Each rule's breaches are planted together, each in a file of its own, and must each be
        # named; what the rule allows is planted apart and must pass.
        for rule in dict.fromkeys(case[0] for case in CASES):
            for fails in (True, False):
                planted = [(f"{os.path.splitext(path)[0]}{i}{os.path.splitext(path)[1]}", text)
                           for i, (r, path, text, f) in enumerate(CASES) if r == rule and f == fails]
                files = [plant(root, path, text) for path, text in planted]
                code, output = run_check(root, "--rule", rule)
                for full in files:
                    os.remove(full)
                for path, text in planted:
                    if fails:
                        expect(f"{rule}: {path}: {text!r}", code, output, True, path + ":")
                    elif path in output:
                        failures.append(f"{rule}: {path}: {text!r} is allowed, but:\n{output}")
                if not fails:
                    expect(f"{rule}: what it allows", code, output, False)
        missing_formatter_case(root)
        layout_skipped = check_rules.clang_format_14() is None
        if not layout_skipped:
            layout_cases(root)
    for f in failures:
        print(f)
    if failures:
        return 1
    if layout_skipped:
        print("clang-format 14 is not installed: the layout's cases were not run")
        return 77
    print(f"{len(CASES) + len(DECISION_CASES) + 4} cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
