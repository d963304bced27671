#!/usr/bin/env bash
# Fails when a break of mutants.txt no longer applies to the code: a block that lacks one of
# its four lines, names a file that is gone, or whose `from` does not occur exactly once in
# its file (run.py would pass over such a break, and the rule it guards would go untried),
# or whose `to` is its `from`. Reads the blocks as run.py does: blank lines between them,
# `#` lines left out, a pilcrow for a line break; the files' bytes as they are.
# usage: tests/mutants/check.sh [ROOT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$here/../..}"

LC_ALL=C awk '
  function slurp(path,    text, line, status) {
    if (path in files) return files[path]
    text = ""
    while ((status = (getline line < path)) > 0) text = text line "\n"
    close(path)
    if (status < 0) return files[path] = "\001missing"
    return files[path] = text
  }
  function count(text, piece,    n, at) {
    n = 0
    while ((at = index(text, piece)) > 0) {
      ++n
      text = substr(text, at + length(piece))
    }
    return n
  }
  function fail(why) {
    printf "mutants.txt:%d: %s: %s\n", start, (("why" in b) ? b["why"] : "(no why)"), why
    ++bad
  }
  function check(    text, n) {
    if (!started) return
    ++blocks
    if (!("file" in b) || !("from" in b) || !("to" in b) || !("why" in b)) {
      fail("a block needs file:, from:, to: and why:")
    } else if ((text = slurp(b["file"])) == "\001missing") {
      fail("no file " b["file"])
    } else if ((n = count(text, b["from"])) != 1) {
      fail("from: found " n " times in " b["file"] ", not once")
    } else if (b["from"] == b["to"]) {
      fail("to: is from:, nothing is broken")
    }
    split("", b)
    started = 0
  }
  /^[ \t\r]*$/ { check(); next }
  /^#/ { next }
  {
    if (!started) start = FNR
    started = 1
    at = index($0, ": ")
    key = at ? substr($0, 1, at - 1) : $0
    value = at ? substr($0, at + 2) : ""
    gsub("\302\266", "\n", value)
    b[key] = value
  }
  END {
    check()
    if (bad) {
      printf "%d of %d breaks no longer apply: mend their from: to the code as it is now\n", bad, blocks
      exit 1
    }
    if (!blocks) { print "mutants.txt holds no breaks"; exit 1 }
    printf "%d breaks, each applying exactly once\n", blocks
  }
' "$here/mutants.txt"
