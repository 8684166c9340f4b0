#!/usr/bin/env bash
# The build fails on a warning unless its configuration is told otherwise:
# configures the source tree $1 in a temporary folder and reads the compile
# lines written.
# - Plainly every object is compiled with -Werror (the test command and CI
#   stop at a new warning).
# - With CMake's --compile-no-warning-as-error none is, for that configure.
# - With -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF (a user's newer compiler) none
#   is, and the choice lasts: through the re-configure the build runs of
#   itself once a CMakeLists.txt is newer than its build files, and through
#   cmake run again on the folder without the option.
# The tests' own -Werror=subobject-linkage is a check of theirs, kept either
# way.
set -uo pipefail
sorgenti=$1
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
esito=0
# The compile lines of the station's own sources (the C++ ones) in build $1.
righe() {
    grep '"command"' "$cartella/$1/compile_commands.json" | grep -- '-o [^ ]*\.cpp\.o\|/src/' || true
}
configura() {
    cmake -S "$sorgenti" -B "$cartella/$1" -G Ninja "${@:2}" >"$cartella/$1.log" 2>&1 ||
        { echo "configuring ($1) failed:"; cat "$cartella/$1.log"; exit 1; }
    righe "$1"
}
# The re-configure a change of a CMakeLists.txt brings about: the build files
# made older than the lists they come from (the source tree is left as it
# is), then the build asked for them, as any build first does.
riconfigura_da_sola() {
    find "$cartella/$1" -maxdepth 1 -name build.ninja -exec touch -d '2000-01-01' {} +
    cmake --build "$cartella/$1" --target build.ninja >"$cartella/$1.rifatta.log" 2>&1 ||
        { echo "re-configuring ($1) failed:"; cat "$cartella/$1.rifatta.log"; exit 1; }
    grep -q 'Re-running CMake' "$cartella/$1.rifatta.log" ||
        { echo "the build did not configure again ($1):"; cat "$cartella/$1.rifatta.log"; exit 1; }
    righe "$1"
}
# Compile lines of $2 (a build described as $1) that carry -Werror.
con_werror() {
    if [[ -z $2 ]]; then
        echo "$1: no compile line of the station's sources was written"
        esito=1
        return
    fi
    local con
    con=$(grep -Ec -- '-Werror( |$)' <<<"$2")
    if [[ $con -ne 0 ]]; then
        echo "$1: $con compile lines still carry -Werror: a user's newer compiler cannot build"
        grep -m1 -E -- '-Werror( |$)' <<<"$2"
        esito=1
    fi
}

semplice=$(configura semplice)
if [[ -z $semplice ]]; then
    echo "no compile line of the station's sources was written"
    exit 1
fi
senza=$(grep -vEc -- '-Werror( |$)' <<<"$semplice")
if [[ $senza -ne 0 ]]; then
    echo "configured plainly, $senza compile lines lack -Werror: a warning would not fail the test command"
    esito=1
fi
con_werror "configured with --compile-no-warning-as-error" "$(configura ammessi --compile-no-warning-as-error)"
# The user's choice is about the station's own sources: its folder is
# configured without the tests and benchmarks, a configure half as long.
con_werror "configured with -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF" \
    "$(configura scelta -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -DSUPERVISORE_TEST=OFF -DSUPERVISORE_BENCH=OFF)"
con_werror "the same, configured again by the build after a CMakeLists.txt change" "$(riconfigura_da_sola scelta)"
con_werror "the same, configured again by cmake without the option" "$(configura scelta)"
exit "$esito"
