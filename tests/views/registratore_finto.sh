#!/bin/sh
# Stands in for the sound recorder: writes down, one a line, the arguments it got.
for a in "$@"; do printf '%s\n' "$a"; done > "$OUT.tmp"
mv "$OUT.tmp" "$OUT"
