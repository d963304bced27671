#!/usr/bin/env python3
"""Deliberate one-line breaks: applies each mutant of mutants.txt in turn to a scratch
clone of the repository, rebuilds, runs the test suite, and reports which breaks no test
noticed. Slow (a rebuild per mutant); run it by hand, not in the test command.

usage: tests/mutants/run.py [PATTERN]      (only mutants whose description has PATTERN)
       MUTANTS_REV=COMMIT tests/mutants/run.py   (break that commit instead of HEAD)
       MUTANTS_FIRST=N tests/mutants/run.py     (from the Nth mutant of the list on)
       MUTANTS_SHARD=I/N tests/mutants/run.py   (only every Nth mutant, from the Ith: for
                                                 running N copies side by side)

mutants.txt: blocks separated by blank lines; in each, `file:`, `from:`, `to:` and `why:`
lines, where a pilcrow stands for a line break. `from` must occur exactly once in the file
(tests/mutants/check.sh, one of the tests, says so for every block); a break that does not
apply is reported STALE, and like a missed one makes the exit status 1.
"""
import os, subprocess, sys, tempfile

here = os.path.dirname(os.path.abspath(__file__))
top = os.path.abspath(os.path.join(here, "..", ".."))


def mutants(folder):
    block = {}
    for line in open(os.path.join(folder, "mutants.txt"), encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip():
            if block:
                yield block
            block = {}
        elif not line.startswith("#"):
            key, _, value = line.partition(": ")
            block[key] = value.replace("\u00b6", "\n")
    if block:
        yield block


def run(cmd, cwd):
    return subprocess.run(cmd, cwd=cwd, shell=True, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode


def main():
    pattern = sys.argv[1] if len(sys.argv) > 1 else ""
    work = tempfile.mkdtemp(prefix="trivanta-mutants-")
    subprocess.run(["git", "clone", "-q", top, work], check=True)
    if os.environ.get("MUTANTS_REV"):
        subprocess.run(["git", "checkout", "-q", os.environ["MUTANTS_REV"]], cwd=work, check=True)
    if run("scripts/build.sh", work) != 0:
        sys.exit("the unbroken tree does not build")
    caught = missed = stale = 0
    first = int(os.environ.get("MUTANTS_FIRST", "1"))
    shard, shards = (int(v) for v in os.environ.get("MUTANTS_SHARD", "1/1").split("/"))
    # The list as committed in the clone, so that editing it meanwhile changes nothing.
    for number, m in enumerate(mutants(os.path.join(work, "tests", "mutants")), start=1):
        if number < first or (number - shard) % shards != 0 or pattern not in m["why"]:
            continue
        path = os.path.join(work, m["file"])
        original = open(path, encoding="latin-1").read()
        if original.count(m["from"]) != 1:
            stale += 1
            print(f"STALE   {m['why']}: 'from' found {original.count(m['from'])} times"
                  " (tests/mutants/check.sh lists every such break)", flush=True)
            continue
        open(path, "w", encoding="latin-1").write(original.replace(m["from"], m["to"]))
        built = run("cmake --build build -j$(nproc)", work) == 0
        failed = not built or run("ctest --test-dir build -j$(nproc) --timeout 120", work) != 0
        open(path, "w", encoding="latin-1").write(original)
        if failed:
            caught += 1
            print(f"caught  {m['why']}" + ("" if built else " (did not build)"), flush=True)
        else:
            missed += 1
            print(f"MISSED  {m['why']}", flush=True)
    print(f"mutants: {caught} caught, {missed} missed, {stale} stale")
    sys.exit(1 if missed or stale else 0)


if __name__ == "__main__":
    main()
