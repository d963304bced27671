#!/usr/bin/env bash
# The page is built with Asyncify instrumenting only the functions in asyncify_waits.txt:
# those on a path from the program to the page's wait (trivanta_wait). This script finds
# that set again: it links the page's objects once more with Asyncify's own analysis, which
# follows every direct call and takes every call through a pointer as one that may wait,
# except in the functions of asyncify_never_waits.txt (their calls through pointers reach
# drawing, logging, memory and text output, never a wait).
#   --check  fails, naming them, when functions reach a wait and are not in the list (the
#            page would break in them), or are in the list and no longer reach one
#   --write  writes the list anew
# Both lists spell names as the newer tool chains print templates (">>", not "> >") and as the
# older ones print a lambda's scope ("main::$_0", not "main(int, char**)::$_0"): the analysis's
# names are brought to that spelling before they are compared (the build links with patterns
# that match either, web/web.cmake).
# usage: web/asyncify_list.sh BUILD_WEB_DIR --check|--write
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
export LC_ALL=C  # the order of sort and comm, the same as Python's
web=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page's own link command, with the analysis in place of the list.
link=$(sed -e 's/ -sASYNCIFY_ONLY=[^ ]*//' -e "s| -o trivanta.js| -o $work/trivanta.js|" \
  "$build/CMakeFiles/trivanta.dir/link.txt")
# One core: the analysis prints its findings from several threads otherwise, mixed.
(cd "$build" && BINARYEN_CORES=1 eval "$link -sASYNCIFY_ADVISE=1 -sASYNCIFY_REMOVE=@$build/asyncify_never_waits.patterns") \
  >"$work/advice.txt" 2>&1 || { cat "$work/advice.txt" >&2; exit 1; }

python3 - "$work/advice.txt" "$web/asyncify_never_waits.txt" >"$work/found.txt" <<'PY'
import fnmatch, re, sys
text = open(sys.argv[1]).read()
for code, char in (("\\20", " "), ("\\28", "("), ("\\29", ")"), ("\\2c", ","), ("\\5b", "["), ("\\5d", "]")):
    text = text.replace(code, char)
def spelled(name):  # the lists' spelling of a name
    while "> >" in name:
        name = name.replace("> >", ">>")
    return re.sub(r"\([^()]*\)::\$_", "::$_", name)
never = [spelled(l.strip()) for l in open(sys.argv[2]) if l.strip() and not l.startswith("#")]
names = {spelled(n) for n in re.findall(r"^\[asyncify\] (.*) can change the state due to ", text, re.M)}
# The analysis names the functions it was told never wait too; they are not instrumented.
print("\n".join(sorted(n for n in names if not any(fnmatch.fnmatchcase(n, p) for p in never))))
PY

list=$web/asyncify_waits.txt
if [[ $mode == --write ]]; then
  cp "$work/found.txt" "$list"
  echo "wrote $(wc -l <"$list") functions to $list"
  exit 0
fi
missing=$(comm -23 "$work/found.txt" <(sort "$list"))
stale=$(comm -13 "$work/found.txt" <(sort "$list"))
if [[ -n $missing ]]; then
  echo "these functions reach the page's wait but are not in web/asyncify_waits.txt:"
  echo "$missing"
fi
if [[ -n $stale ]]; then
  echo "these functions in web/asyncify_waits.txt no longer reach the page's wait:"
  echo "$stale"
fi
if [[ -n $missing || -n $stale ]]; then
  echo "(web/asyncify_list.sh BUILD_WEB_DIR --write writes the list anew; a function whose"
  echo " calls through pointers never wait belongs in web/asyncify_never_waits.txt)"
  exit 1
fi
echo "web/asyncify_waits.txt holds every function on a path to the page's wait ($(wc -l <"$list"))"
