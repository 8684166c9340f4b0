#!/usr/bin/env bash
# The build fails on a warning unless its configuration is told otherwise:
# configures the source tree $1 twice in a temporary folder, plainly and with
# CMake's --compile-no-warning-as-error, and reads the compile lines written.
# Plainly every object is compiled with -Werror (the test command and CI
# stop at a new warning); with the option none is (a user's newer compiler
# builds). The tests' own -Werror=subobject-linkage is a check of theirs, kept
# either way.
set -uo pipefail
sorgenti=$1
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
esito=0
configura() {
    cmake -S "$sorgenti" -B "$cartella/$1" -G Ninja "${@:2}" >"$cartella/$1.log" 2>&1 ||
        { echo "configuring ($1) failed:"; cat "$cartella/$1.log"; exit 1; }
    # The compile lines of the station's own sources (the C++ ones).
    grep '"command"' "$cartella/$1/compile_commands.json" | grep -- '-o [^ ]*\.cpp\.o\|/src/' || true
}
semplice=$(configura semplice)
ammessi=$(configura ammessi --compile-no-warning-as-error)
if [[ -z $semplice || -z $ammessi ]]; then
    echo "no compile line of the station's sources was written"
    exit 1
fi
senza=$(grep -vEc -- '-Werror( |$)' <<<"$semplice")
if [[ $senza -ne 0 ]]; then
    echo "configured plainly, $senza compile lines lack -Werror: a warning would not fail the test command"
    esito=1
fi
con=$(grep -Ec -- '-Werror( |$)' <<<"$ammessi")
if [[ $con -ne 0 ]]; then
    echo "configured with --compile-no-warning-as-error, $con compile lines still carry -Werror: a user's newer compiler cannot build"
    grep -m1 -E -- '-Werror( |$)' <<<"$ammessi"
    esito=1
fi
exit "$esito"
