#!/bin/bash
# The real window while MOLTRA works: clicks and keys given during a run are
# dropped, never carried out when the run is over; and when the display goes
# away during a run, the run's hidden and lock files go with the program. Drives the program on a
# virtual screen (Xvfb, with openbox as window manager) with xdotool, counts
# each output file's commits with inotifywait, and leaves screenshots of each
# step in the output folder for a person to look at.
#
#   tests/gui/window_input_during_work.sh build/test/moltra [out-folder]
#
# Rows and loci of the table: MOLTRA_ROWS, MOLTRA_LOCI (over 96 loci, so
# that no repeat-motif dialog opens during a run). The input of a case must
# reach the program while its run is still going: the script checks that
# before and after the input, and a run over too soon makes the case
# INCONCLUSIVE (a larger table is needed for a faster build). Every wait has
# a time limit, so the script always ends with a verdict: exit 0 when every
# check passed, 1 when one failed, 2 when a case was inconclusive, 77 when a
# tool is missing (it installs nothing).
set -u

moltra=$(realpath "${1:?usage: $0 path/to/moltra [out-folder]}")
out=${2:-$(mktemp -d /tmp/moltra-window.XXXXXX)}
rows=${MOLTRA_ROWS:-1000}
loci=${MOLTRA_LOCI:-120}

for tool in Xvfb openbox xdotool xwininfo inotifywait import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

mkdir -p "$out/data" "$out/config" "$out/shots"
out=$(realpath "$out")
data=$out/data
failures=0
inconclusive=0
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

# A table of `rows` individuals in five populations, tab-delimited, with a heading row.
make_table() {
    awk -v rows="$rows" -v loci="$loci" 'BEGIN {
        srand(7); printf "Pop\tID"
        for (l = 1; l <= loci; l++) printf "\tL%d\tL%d.2", l, l
        printf "\n"
        for (r = 1; r <= rows; r++) {
            printf "P%d\ti%d", r % 5 + 1, r
            for (a = 1; a <= 2 * loci; a++) printf "\t%d", 100 + 2 * int(rand() * 8)
            printf "\n"
        }
    }' >"$data/table.txt"
}
make_table

exec 3< <(Xvfb -displayfd 1 -screen 0 1366x768x24 -nolisten tcp 2>"$out/xvfb.log")
read -r -t 20 display <&3 || { echo "FAIL: Xvfb did not start"; exit 1; }
pids+=($!)
export DISPLAY=:$display
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
sleep 1

inotifywait -m -q -e moved_to --format '%f' "$data" >"$out/commits.log" &
pids+=($!)
(cd "$data" && XDG_CONFIG_HOME=$out/config exec "$moltra") >"$out/moltra.log" 2>&1 &
moltra_pid=$!
pids+=("$moltra_pid")

shot=0
screenshot() {  # name
    shot=$((shot + 1))
    import -window root "$out/shots/$(printf %02d "$shot")-$1.png"
}
# The verdict: what passed and failed, and the exit status that says it.
finish() {
    sort "$out/commits.log" | uniq -c >"$out/commit-counts.txt"
    echo "screenshots: $out/shots; commits per file: $out/commit-counts.txt"
    if ((failures > 0)); then echo "VERDICT: FAIL ($failures failed)"; exit 1; fi
    if ((inconclusive > 0)); then echo "VERDICT: INCONCLUSIVE"; exit 2; fi
    echo "VERDICT: PASS"
    exit 0
}
fail() {  # what: a step the rest cannot go on from
    echo "FAIL: $1"
    failures=$((failures + 1))
    screenshot "failed"
    finish
}
shown() {  # the captions of the visible windows, one a line
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$w"; done
}
await() {  # caption [seconds]: waits until a window of that caption shows
    local i
    for ((i = 0; i < ${2:-60} * 5; i++)); do
        shown | grep -qxF "$1" && { sleep 0.5; return 0; }
        sleep 0.2
    done
    fail "no window \"$1\" (shown: $(shown | paste -sd '|'))"
}
at() {  # caption x y: the screen point at x,y of that window's inner area
    local info
    info=$(xwininfo -name "$1")
    echo $(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") + $2)) \
         $(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + $3))
}
click() {  # caption x y [count]
    # shellcheck disable=SC2046  # x and y
    xdotool mousemove $(at "$1" "$2" "$3")
    sleep 0.2
    xdotool click --repeat "${4:-1}" --delay 80 1
    sleep 0.3
}
commits() { wc -l <"$out/commits.log"; }
hidden() { compgen -G "$data/.*.moltra-*" >/dev/null; }  # a file being written
quiet() {  # waits until no file was committed for five seconds (at most two minutes)
    local last=-1 i
    for ((i = 0; i < 24 && $(commits) != last; i++)); do
        last=$(commits)
        sleep 5
    done
}
await_commits() {  # count: waits until the folder saw that many commits
    local i
    for ((i = 0; i < 1500; i++)); do
        (($(commits) >= $1)) && return 0
        sleep 0.2
    done
    fail "$(commits) commits, not $1"
}
await_writing() {  # the run writes its first file: a hidden file shows in the folder (or a file is committed)
    local i
    for ((i = 0; i < 6000; i++)); do
        { hidden || (($(commits) > before)); } && return 0
        sleep 0.05
    done
    fail "no file was being written five minutes after the click"
}
# The run goes on: no program has finished all its files and the start
# form, shown when the run is over, is not shown yet.
running() { (($(commits) - before < files)) && ! shown | grep -qxF "File Creation/Conversion"; }
under_way() {  # when: the run goes on, or the case cannot tell anything
    running && return 0
    echo "INCONCLUSIVE: the run was over $1; run again with a larger MOLTRA_ROWS (now $rows)"
    inconclusive=$((inconclusive + 1))
    screenshot "run-over-too-soon"
    finish
}
await_end() {  # the run is over: the Output Selections form is gone
    local i
    for ((i = 0; i < 3000; i++)); do
        if ! shown | grep -qxF "Output Selections"; then
            local tenths=$(((${EPOCHREALTIME/./} - ${clicked/./}) / 100000))
            echo "the run took about $((tenths / 10)).$((tenths % 10)) s"
            sleep 0.5
            return 0
        fi
        sleep 0.2
    done
    fail "the run did not end in ten minutes"
}
check() {  # what, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
once_each() { [ $(($(commits) - before)) -eq "$files" ]; }
only_start_form() { [ "$(shown)" = "File Creation/Conversion" ]; }

# The places of the controls (inside the window's frame) on this screen.
raw_button=(168 154)                   # start form: "Create From Raw Data"
loci_box=(368 89) headings=(16 114) pop=(16 164) ident=(16 189) first_allele=(368 389)
file_row=(500 292) proceed=(670 514)   # raw-data form
ticks=("279 116" "478 246" "478 168")  # Output Selections: GENEPOP, STRUCTURE, LAMARC
back=(391 435) run=(477 435)
files=5                                 # GENEPOP and STRUCTURE with their population names, LAMARC

# Start form -> raw-data form -> Output Selections, with the table described.
to_output_form() {  # first time?
    await "File Creation/Conversion"
    click "File Creation/Conversion" "${raw_button[@]}"
    await "Raw Data Specifications"
    local form="Raw Data Specifications"
    if [ "$1" = first ]; then
        click "$form" "${headings[@]}"
        click "$form" "${pop[@]}"
        click "$form" "${ident[@]}"
        click "$form" "${first_allele[@]}"
        xdotool key ctrl+a type 3
        click "$form" "${loci_box[@]}"
        xdotool key ctrl+a type "$loci"
        click "$form" "${file_row[@]}"  # leaves the loci box: a notice about more than 96 loci
        await "Loci Repeat Motif"
        xdotool key Return
        sleep 0.5
        click "$form" "${file_row[@]}"
        screenshot "raw-data-form"
    fi
    click "$form" "${proceed[@]}"
    await "Data Preview" 300
    xdotool key Return
    await "Output Selections" 300
    if [ "$1" = first ]; then
        local t
        # shellcheck disable=SC2086  # x and y
        for t in "${ticks[@]}"; do click "Output Selections" $t; done
    fi
    screenshot "output-selections"
}

# 1. A double-click on MOLTRA runs the job once.
to_output_form first
before=$(commits)
click "Output Selections" "${run[@]}" 2
clicked=$EPOCHREALTIME
await_end
took=$(((${EPOCHREALTIME/./} - ${clicked/./}) / 1000))  # ms
await "File Creation/Conversion"
await_commits $((before + files))
quiet
screenshot "after-double-click"
check "a double-click on MOLTRA: each file committed once ($(($(commits) - before)) commits)" once_each

# The other cases give their input while the run goes on, which takes a
# few seconds of their own: a run of less than ten seconds (a Release
# build) is made about twenty seconds long by a table of more rows, read
# afresh on the next "Proceed".
if ((took < 10000 && rows < 40000)); then
    rows=$((rows * (20000 / (took + 1) + 1)))
    ((rows > 40000)) && rows=40000
    echo "the table grows to $rows rows"
    make_table
fi

# 2. Enter and a second click during a run are dropped: the run's files
# are committed once, and Enter does not reach the start form afterwards
# (where it would open the raw-data form).
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
clicked=$EPOCHREALTIME
await_writing
under_way "before Enter and the second click"
xdotool key Return
click "Output Selections" "${run[@]}"
under_way "before Enter and the second click had reached it"
screenshot "during-run"
await_end
quiet
screenshot "after-enter-and-click"
check "Enter and a second click during a run: only the start form shows afterwards ($(shown | paste -sd '|'))" \
      only_start_form
check "Enter and a second click during a run: each file committed once ($(($(commits) - before)) commits)" once_each
only_start_form || finish

# 3. "<-Back" and the close box (Alt+F4) during a run are dropped: only the
# start form shows afterwards, and the Output Selections keep their ticks.
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
clicked=$EPOCHREALTIME
await_writing
under_way "before \"<-Back\" and Alt+F4"
click "Output Selections" "${back[@]}"
xdotool key alt+F4
under_way "before \"<-Back\" and Alt+F4 had reached it"
screenshot "during-run-back-and-close"
await_end
quiet
screenshot "after-back-and-close"
check "\"<-Back\" during a run: only the start form shows ($(shown | paste -sd '|'))" only_start_form
check "the start form took no click either: each file committed once ($(($(commits) - before)) commits)" once_each
only_start_form || finish
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
await "File Creation/Conversion" 600
quiet
check "after the close box, the ticks are kept: the next run commits each file once ($(($(commits) - before)) commits)" once_each

check "MOLTRA still runs" kill -0 "$moltra_pid"

# 4. The display goes away during a run (as when the user logs out: no
# SIGHUP, the X connection breaks): the program ends and leaves none of
# the run's hidden files or lock files in the folder. The last case, as
# it ends the screen.
ended() { ! ps -o stat= -p "$moltra_pid" | grep -qv Z; }  # gone, or a zombie not yet reaped
run_files() { ls -A "$data" | grep -F '.moltra-' | paste -sd ' '; }
no_run_files() { [ -z "$(run_files)" ]; }
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
await_writing
under_way "before the display went away"
during=$(run_files)
screenshot "before-display-loss"
kill -KILL "${pids[0]}"
for ((i = 0; i < 300; i++)); do ended && break; sleep 0.1; done
check "after the display went away, MOLTRA ended" ended
check "after the display went away, none of the run's files is left (during the run: $during)" no_run_files
finish
