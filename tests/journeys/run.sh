#!/usr/bin/env bash
# Runs the journeys: the real program on its own X server (Xvfb) with a window manager, a fresh home folder and
# keys typed through the X server. Usage: run.sh BUILD_DIR [JOURNEY...] (names like 01-record-keys or 01).
# A failed journey leaves its screen, its log and the program's standard error in BUILD_DIR/journeys/NAME/
# (or JOURNEY_EVIDENCE/NAME/).
# Environment: JOURNEY_DISPLAYS (display numbers to use, default 81..89), JOURNEY_KEEP=1 keeps every
# journey's folder, JOURNEY_STRICT=1 fails the run when a journey marked as failing passes, JOURNEY_WATCH=1
# runs the journeys in a window of your own X server (Xephyr) to watch them, J_PAUSE=0.5 slows the keys down.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd) || exit 2
shift || true

# Journeys that fail on today's program because of a known fault, with the reason. A journey listed here that
# fails is reported and does not fail the run. One that passes is reported as XPASS for its line to be removed;
# it fails the run only with JOURNEY_STRICT=1, as some of these faults come and go with timing (Qt tells the X
# server's auto-repeat apart only when the repeated press has already arrived).
declare -A EXPECTED_FAILURES=(
)

for tool in Xvfb openbox xdotool import setxkbmap wmctrl xclip /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "journeys: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 2
    fi
done
if [ "${JOURNEY_WATCH:-0}" = 1 ] && ! command -v Xephyr >/dev/null; then
    echo "journeys: JOURNEY_WATCH=1 needs Xephyr (Debian package xserver-xephyr)" >&2
    exit 2
fi
for program in vormatic vormatic-cli; do
    [ -x "$build/bin/$program" ] || { echo "journeys: $build/bin/$program is not built" >&2; exit 2; }
done

displays=${JOURNEY_DISPLAYS:-$(seq 81 89)}
journey_timeout=${JOURNEY_TIMEOUT:-240}
evidence=${JOURNEY_EVIDENCE:-$build/journeys}

server_pid=""
display_number=""
wm_pid=""
journey_pgid=""
scratch=""

stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    local i
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
}

# Everything a journey started, then its window manager and server.
stop_all() {
    if [ -n "$journey_pgid" ]; then
        kill -- "-$journey_pgid" 2>/dev/null
        sleep 0.2
        kill -9 -- "-$journey_pgid" 2>/dev/null
        journey_pgid=""
    fi
    stop_pid "$wm_pid"; wm_pid=""
    stop_pid "$server_pid"; server_pid=""
    if [ -n "$scratch" ] && [ "${JOURNEY_KEEP:-0}" != 1 ]; then
        rm -rf "$scratch"
    fi
    scratch=""
}
trap 'stop_all; exit 130' INT TERM
trap stop_all EXIT

# Starts Xvfb on the first free display of the list; sets server_pid and display_number.
start_server() {
    local n i
    for n in $displays; do
        [ -e "/tmp/.X$n-lock" ] && continue
        if [ "${JOURNEY_WATCH:-0}" = 1 ]; then
            # A nested X server in a window of the desktop's own, to watch the journey.
            Xephyr ":$n" -screen 1280x800 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
        else
            Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
        fi
        server_pid=$!
        for ((i = 0; i < 100; i++)); do
            if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                display_number=$n
                return 0
            fi
            sleep 0.1
        done
        stop_pid "$server_pid"
        server_pid=""
    done
    return 1
}

run_journey() {
    local script=$1 name
    name=$(basename "$script" .sh)
    # Digits only: the journey types paths inside it key by key.
    until scratch=/tmp/vmj$RANDOM && mkdir -m 700 "$scratch" 2>/dev/null; do :; done
    local out="$scratch/out"
    mkdir -p "$out" "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime" "$scratch/w"
    chmod 700 "$scratch/runtime"

    if ! start_server; then
        echo "journeys: no free X display among: $displays" >&2
        return 2
    fi
    local n=$display_number
    export DISPLAY=":$n"
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
        wmctrl -m >/dev/null 2>&1 && break
        sleep 0.1
    done
    # A Latin and a Russian keyboard layout, as a Russian user's desktop has them.
    setxkbmap -layout us,ru

    local start=$SECONDS status
    env -u QT_QPA_PLATFORM -u SESSION_MANAGER \
        HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
        XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" \
        J_BIN="$build/bin" J_WORK="$scratch/w" J_OUT="$out" J_HERE="$here" LANG=C.UTF-8 \
        setsid timeout -k 5 "$journey_timeout" bash -c 'source "$J_HERE/lib.sh"; connect_keyboard; source "$1"' journey "$script" \
        >"$out/journey.log" 2>&1 &
    journey_pgid=$!
    wait "$journey_pgid"
    status=$?
    if ((status == 124)); then
        echo "ОШИБКА: путь не закончился за $journey_timeout с" >>"$out/journey.log"
        import -display ":$n" -window root "$out/screen.png" 2>/dev/null
    fi
    kill -- "-$journey_pgid" 2>/dev/null
    journey_pgid=""
    local took=$((SECONDS - start))

    local verdict
    local reason=${EXPECTED_FAILURES[$name]:-}
    if ((status == 0)); then
        if [ -n "$reason" ]; then verdict="XPASS"; else verdict="ok"; fi
    else
        if [ -n "$reason" ]; then verdict="xfail"; else verdict="FAIL"; fi
    fi
    printf '%-6s %-28s %4ds\n' "$verdict" "$name" "$took"
    rm -rf "${evidence:?}/$name"
    if [ "$verdict" != ok ]; then
        mkdir -p "$evidence/$name"
        cp -r "$out/." "$evidence/$name/"
        cp "$scratch/openbox.log" "$scratch/xvfb.log" "$evidence/$name/" 2>/dev/null
        if [ "$verdict" = FAIL ]; then
            sed 's/^/    /' "$out/journey.log" | tail -n 15
        elif [ "$verdict" = xfail ]; then
            grep -A3 '^ОШИБКА' "$out/journey.log" | sed 's/^/    /' | cut -c1-200
        fi
        echo "    (экран и вывод: $evidence/$name/)"
        [ -n "$reason" ] && echo "    ожидаемая ошибка: $reason"
        [ "$verdict" = XPASS ] && echo "    путь прошёл: уберите его из EXPECTED_FAILURES в $0"
    fi
    stop_all
    [ "$verdict" = ok ] || [ "$verdict" = xfail ] || { [ "$verdict" = XPASS ] && [ "${JOURNEY_STRICT:-0}" != 1 ]; }
}

if (($# > 0)); then
    scripts=()
    for j in "$@"; do
        found=("$here"/"$j"*.sh)
        [ -e "${found[0]}" ] || { echo "journeys: no journey $j" >&2; exit 2; }
        scripts+=("${found[0]}")
    done
else
    scripts=("$here"/[0-9][0-9]-*.sh)
fi

failed=0
started=$SECONDS
for script in "${scripts[@]}"; do
    run_journey "$script" || failed=$((failed + 1))
done
echo "journeys: ${#scripts[@]} run, $failed failed, $((SECONDS - started)) s"
((failed == 0))
