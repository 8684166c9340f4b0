#!/usr/bin/env bash
# Lists the tests of each program given and fails when one shows raw bytes
# ("32-byte object <8C-0D ...>", in its name or in the value GoogleTest prints
# beside it) or is a parameterised case named by its bare index: both are what
# a suite gets when its cases are not named through comune/nomi_casi.h; and
# when two tests of a program have one name (each file of a program keeps its
# tests in a namespace of its own, so the build no longer stops at a repeat).
set -uo pipefail
esito=0
for programma in "$@"; do
    if ! elenco=$("$programma" --gtest_list_tests); then
        echo "$programma: --gtest_list_tests failed"
        esito=1
        continue
    fi
    cattivi=$(awk '
        !/^ / { suite = $1 }
        /-byte object|<[0-9A-F][0-9A-F]([- ][0-9A-F][0-9A-F])*>/ || (/^ / && $1 ~ /\/[0-9]+$/) {
            riga = $0
            if (sub(/^ +/, "", riga)) riga = suite riga
            print "  " riga
        }' <<<"$elenco")
    if [[ -n $cattivi ]]; then
        echo "$(basename "$programma"): tests not named from their data:"
        echo "$cattivi"
        esito=1
    fi
    ripetuti=$(awk '!/^ / { suite = $1 } /^ / { print suite $1 }' <<<"$elenco" | sort | uniq -d)
    if [[ -n $ripetuti ]]; then
        echo "$(basename "$programma"): tests named twice:"
        sed 's/^/  /' <<<"$ripetuti"
        esito=1
    fi
done
exit $esito
