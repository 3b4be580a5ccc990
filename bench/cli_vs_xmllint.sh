#!/usr/bin/env bash
# Whole-process timings of zentora-cli on the large generated plan beside `xmllint --noout` of the
# same file: what reading the plan costs at the least, so each command's figure is a ratio to a
# plain parse on the same machine at the same moment. Runs alternate (xmllint, command, xmllint,
# ...) so that a change of load on a shared machine falls on both alike; medians are printed with
# the spread of the per-pair ratios, and the peak resident memory of each (/usr/bin/time %M).
#
#   bench/cli_vs_xmllint.sh [-b BUILD] [-p PLAN] [-n RUNS] [-c CLI] [-- COMMAND ...]
#
# COMMAND is a quoted zentora-cli argument list where PLAN stands for the plan file, e.g.
# "--json check PLAN"; without any, every command that only reads, with --json. The plan is written by
# `report_bench --write-plan=PATH` (10,000 tasks, 100,000 entries) when it is not there yet.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
plan=""
runs=7
cli=""
while getopts "b:p:n:c:" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    p) plan="$OPTARG" ;;
    n) runs="$OPTARG" ;;
    c) cli="$OPTARG" ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
cli="${cli:-$build/bin/zentora-cli}"
plan="${plan:-$build/bench-large.znt}"

for tool in xmllint /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install libxml2-utils time)" >&2; exit 1; }
done
[ -x "$cli" ] || { echo "no zentora-cli at $cli (build first)" >&2; exit 1; }
if [ ! -f "$plan" ]; then
  writer="$build/bin/report_bench"
  [ -x "$writer" ] || writer="$(find "$build" -name report_bench -type f -perm -u+x | head -n1)"
  [ -x "$writer" ] || { echo "no report_bench in $build to write the plan" >&2; exit 1; }
  "$writer" --write-plan="$plan"
fi

commands=("$@")
# The commands that only read: categories, search and day read only the part of the plan they need.
[ ${#commands[@]} -gt 0 ] || commands=("--json check PLAN" "--json tasks PLAN" "--json categories PLAN"
  "--json search PLAN no-such-text-anywhere" "--json search PLAN budget --all"
  "--json summary PLAN --from 2024-01-01 --to 2024-01-07" "--json day PLAN 2024-03-01")

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Settings of this run stay out of the user's own.
export XDG_CONFIG_HOME="$tmp/config"

# One run: wall seconds (from the shell's clock, finer than time's) and peak KiB.
measure() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$tmp/mem" "$@" >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; return 1; }
  end=$EPOCHREALTIME
  echo "$(echo "$end - $start" | bc -l) $(tail -n1 "$tmp/mem")"
}

median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

printf '%s, %s runs each, plan %s (%s bytes)\n' "$(date -u +%FT%TZ)" "$runs" "$plan" "$(stat -c %s "$plan")"
printf '%-44s %9s %9s %7s %15s %8s\n' "command" "cmd s" "xmllint s" "ratio" "pair ratios" "memory"
for c in "${commands[@]}"; do
  read -r -a words <<<"${c//PLAN/$plan}"
  : >"$tmp/x"; : >"$tmp/c"; : >"$tmp/r"
  for ((i = 0; i < runs; ++i)); do
    read -r xt xm < <(measure xmllint --noout "$plan")
    read -r ct cm < <(measure "$cli" "${words[@]}")
    echo "$xt $xm" >>"$tmp/x"
    echo "$ct $cm" >>"$tmp/c"
    echo "$ct / $xt" | bc -l >>"$tmp/r"
  done
  xt=$(cut -d' ' -f1 "$tmp/x" | median); ct=$(cut -d' ' -f1 "$tmp/c" | median)
  xm=$(cut -d' ' -f2 "$tmp/x" | median); cm=$(cut -d' ' -f2 "$tmp/c" | median)
  lo=$(sort -g "$tmp/r" | head -n1); hi=$(sort -g "$tmp/r" | tail -n1)
  printf '%-44s %9.3f %9.3f %6.2fx %7.2f-%-7.2f %7.2fx\n' "${c//PLAN/P}" "$ct" "$xt" "$(echo "$ct / $xt" | bc -l)" \
    "$lo" "$hi" "$(echo "$cm / $xm" | bc -l)"
done
