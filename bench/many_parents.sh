#!/bin/bash
# GERUD2 with a known-parent column writes one progeny file per parent. A
# table of PARENTS mothers (default 20,000), each sampled with two
# offspring, imported through the raw-data form and written by a run as a
# user makes them (moltra_play), with the allele-frequency file, under the
# desktop's usual limit of 1,024 open files, soft and hard; timed whole
# (/usr/bin/time -v).
# Usage: bench/many_parents.sh BUILD_DIR [WORK_DIR [PARENTS]]
#   BUILD_DIR: a Release build with the tests (moltra_play), e.g.
#   cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DMOLTRA_GUI=OFF
#   and its target moltra_play. Needs GNU time (/usr/bin/time).
set -eu
build=$(cd "${1:?usage: bench/many_parents.sh BUILD_DIR [WORK_DIR [PARENTS]]}" && pwd)
work=${2:-$(mktemp -d)}
parents=${3:-20000}
mkdir -p "$work"
cd "$work"
rm -rf data out
mkdir data out

awk -v n="$parents" 'BEGIN {
    printf "Population\tIndividual\tMother\tL1\tL1\tL2\tL2\r\n"
    for (p = 1; p <= n; p++) {
        printf "P1\tM%d\t\t150\t152\t201\t203\r\n", p
        printf "P1\to%da\tM%d\t150\t150\t201\t201\r\n", p, p
        printf "P1\to%db\tM%d\t152\t154\t203\t205\r\n", p, p
    }
}' > data/parents.txt

cat > parents.script <<EOF
click "Create From Raw Data"
folder Dir1 "$work/data"
select File1 "parents.txt"
tick chkOpt(1)
type txtLociNumImport "2"
tick chkOpt(3)
type txtPopID "1"
tick chkOpt(4)
type txtIndIDCol "2"
tick chkOpt(8)
type txtKnownParent "3"
type txtFirstAllele "4"
tick chkOpt(14)
click "Proceed"
msgbox "Data Preview" -> Yes
tick chkProgram(15)
type txtFolder "$work/out"
type txtFilename "parents"
click MOLTRA
msgbox "Create Allele Frequency File" -> Yes
beep
EOF

(
    # The soft limit first: a hard limit below the soft one is refused.
    ulimit -Sn 1024 && ulimit -Hn 1024 || exit 1
    echo "open files: soft $(ulimit -Sn), hard $(ulimit -Hn)"
    exec /usr/bin/time -v "$build/tests/moltra_play" parents.script --transcript transcript.txt > play.log 2> time.log
) || { cat play.log time.log transcript.txt >&2; exit 1; }
grep -i "too many open files" play.log transcript.txt time.log >&2 && exit 1
files=$(find out -name 'parents-GERUD-*-PROGENY.txt' | wc -l)
echo "$parents parents: $files progeny files, $(find out -type f | wc -l) files in all"
sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): /wall /p; s/.*Maximum resident set size (kbytes): /peak kB /p;
        s/.*User time (seconds): /user s /p; s/.*System time (seconds): /system s /p' time.log
[ "$files" -eq "$parents" ] && [ -f "out/parents-GERUD-ALLELE FREQUENCIES.txt" ]
