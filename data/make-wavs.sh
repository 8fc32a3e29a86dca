#!/usr/bin/env bash
# Speaks each word of a word list into <wav-dir>/<word>.wav with espeak-ng, in parallel.
#   make-wavs.sh <words.tsv> <wav-dir> [word...]
# The words are the first column of the TSV (after its header line), or only the words named.
# The folder is built beside its final place and swapped in whole.
set -euo pipefail
tsv=$1
out=$2
shift 2

command -v espeak-ng >/dev/null || { echo "make-wavs.sh: espeak-ng is not installed" >&2; exit 1; }
partial="$out.partial"
rm -rf -- "$partial"
mkdir -p -- "$partial"

if [ $# -gt 0 ]; then
  printf '%s\n' "$@"
else
  tail -n +2 -- "$tsv" | cut -f1
fi | grep -v '^$' |
  xargs -d '\n' -P "$(nproc)" -n 16 bash -c '
    dir=$1; shift
    for word in "$@"; do
      printf "%s\n" "$word" | espeak-ng -v en-us -s 140 -w "$dir/$word.wav" --stdin
    done' _ "$partial"

rm -rf -- "$out"
mv -- "$partial" "$out"
