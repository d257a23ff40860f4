#!/bin/bash
# The real window while MOLTRA works: clicks and keys given during a run are
# dropped, never carried out when the run is over. Drives the program on a
# virtual screen (Xvfb, with openbox as window manager) with xdotool, counts
# each output file's commits with inotifywait, and leaves screenshots of each
# step in the output folder for a person to look at.
#
#   tests/gui/window_input_during_work.sh build/test/moltra [out-folder]
#
# Rows and loci of the table: MOLTRA_ROWS, MOLTRA_LOCI (over 96 loci, so
# that no repeat-motif dialog opens during a run). Exits 77 when a tool is
# missing; installs nothing.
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
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

# A table of `rows` individuals in five populations, tab-delimited, with a heading row.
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
    echo "FAIL: no window \"$1\" (shown: $(shown | paste -sd '|'))"
    screenshot "missing"
    exit 1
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
quiet() {  # waits until no file was committed for five seconds
    local last=-1
    while [ "$(commits)" != "$last" ]; do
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
    echo "FAIL: $(commits) commits, not $1"
    exit 1
}
check() {  # what, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
once_each() { [ $(($(commits) - before)) -eq "$files" ]; }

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
await "File Creation/Conversion" 600
await_commits $((before + files))
quiet
screenshot "after-double-click"
check "a double-click on MOLTRA: each file committed once ($(($(commits) - before)) commits)" once_each

# 2. Enter and a second click during a run are dropped.
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
await_commits $((before + 1))  # the run is under way
xdotool key Return
click "Output Selections" "${run[@]}"
screenshot "during-run"
await "File Creation/Conversion" 600
await_commits $((before + files))
quiet
check "Enter and a second click during a run: each file committed once ($(($(commits) - before)) commits)" once_each

# 3. "<-Back" and the close box (Alt+F4) during a run are dropped: only the
# start form shows afterwards, and the Output Selections keep their ticks.
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
await_commits $((before + 1))
click "Output Selections" "${back[@]}"
xdotool key alt+F4
await "File Creation/Conversion" 600
await_commits $((before + files))
quiet
screenshot "after-back-and-close"
check "\"<-Back\" during a run: only the start form shows ($(shown | paste -sd '|'))" \
      [ "$(shown)" = "File Creation/Conversion" ]
check "the start form took no click either: each file committed once ($(($(commits) - before)) commits)" once_each
to_output_form again
before=$(commits)
click "Output Selections" "${run[@]}"
await "File Creation/Conversion" 600
quiet
check "after the close box, the ticks are kept: the next run commits each file once ($(($(commits) - before)) commits)" once_each

check "MOLTRA still runs" kill -0 "$moltra_pid"
sort "$out/commits.log" | uniq -c >"$out/commit-counts.txt"
echo "screenshots: $out/shots; commits per file: $out/commit-counts.txt"
((failures == 0)) || exit 1
