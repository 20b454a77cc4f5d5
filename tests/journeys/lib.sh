# Sourced by every journey (run.sh starts each one with this library loaded). A journey drives the real program
# through the X server only: key and button events made with XTEST, windows found by their titles, results read
# from outside (the command-line tool, the settings file, window titles).
#
# The runner sets: DISPLAY, HOME, XDG_* (fresh folders), J_BIN (the build's bin folder), J_WORK (a scratch folder
# for the journey's files), J_OUT (where failure evidence goes).

set -uo pipefail

J_PAUSE=${J_PAUSE:-0.1}        # between two key or button events: a person's speed, not synchronisation
J_TIMEOUT=${J_TIMEOUT:-20}     # seconds to wait for a window, a title or a file before failing
J_PROGRAM_PID=""
J_GROUP=0                      # the keyboard layout group in use: 0 Latin, 1 Russian

# ---------------------------------------------------------------- failing

step() { echo "[$(date +%T.%3N)] $*"; }

# Keeps what shows the failure (the screen and the program's standard error) and ends the journey.
fail() {
    echo "ОШИБКА: $*" >&2
    if [ -s "$J_OUT/stderr.txt" ]; then
        echo "Программа вывела в stderr (последние строки):" >&2
        tail -n 5 "$J_OUT/stderr.txt" | sed 's/^/    /' >&2
    fi
    mkdir -p "$J_OUT"
    import -display "$DISPLAY" -window root "$J_OUT/screen.png" 2>/dev/null || true
    xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null >"$J_OUT/windows.txt" || true
    # Inside $(...) the journey's own shell has to be ended as well.
    [ "$BASHPID" != "$$" ] && kill -TERM "$$"
    exit 1
}

cleanup_program() {
    if [ -n "$J_PROGRAM_PID" ] && kill -0 "$J_PROGRAM_PID" 2>/dev/null; then
        kill "$J_PROGRAM_PID" 2>/dev/null
        wait "$J_PROGRAM_PID" 2>/dev/null
    fi
    J_PROGRAM_PID=""
}
trap cleanup_program EXIT

# ---------------------------------------------------------------- waiting

# wait_for DESCRIPTION COMMAND...: polls COMMAND until it succeeds, fails the journey after J_TIMEOUT seconds.
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + J_TIMEOUT))
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            fail "не дождались за $J_TIMEOUT с: $what"
        fi
        if [ -n "$J_PROGRAM_PID" ] && ! kill -0 "$J_PROGRAM_PID" 2>/dev/null; then
            # The program may have ended just after the last look, as the very thing waited for.
            "$@" >/dev/null 2>&1 && return 0
            fail "программа завершилась, пока ждали: $what"
        fi
        sleep 0.1
    done
}

visible_window() { xdotool search --onlyvisible --name "$1" | head -n1 | grep .; }

# Prints the id of the visible window whose title matches the regular expression, waiting for it.
window() {
    wait_for "окно «$1»" visible_window "$1"
    visible_window "$1"
}

no_window() { ! visible_window "$1"; }
wait_window_gone() { wait_for "закрытие окна «$1»" no_window "$1"; }

active_title() { xdotool getwindowname "$(xdotool getactivewindow)"; }
active_matches() { active_title | grep -qE -- "$1"; }

# Waits until the window with the focus has a title matching the regular expression.
wait_active() { wait_for "окно «$1» с фокусом (сейчас «$(active_title 2>/dev/null)»)" active_matches "$1"; }

# After a device operation: the device dialogs come and go within milliseconds, and now and then the window
# manager is left naming one that is gone as the active window, so no window has the keyboard. A person then
# clicks the main window's title bar; a device window still on the screen is a failure.
stale_or_main_active() {
    active_matches '^Vormatic AT' && return 0
    window_unmapped "$(xdotool getactivewindow)"
}

wait_main_after_device() {
    wait_for "окно «Vormatic AT» с фокусом (сейчас «$(active_title 2>/dev/null)»)" stale_or_main_active
    if ! active_matches '^Vormatic AT'; then
        step "замечание: активным осталось скрытое окно «$(active_title)»; щелчок по заголовку главного окна"
        local origin
        origin=$(window_origin "$(window '^Vormatic AT')")
        click_at $((${origin% *} + 300)) $((${origin#* } - 10))
        wait_active '^Vormatic AT'
    fi
}

# ---------------------------------------------------------------- the program

# Starts the program with the given arguments and waits until its main window has the focus. With the settings
# of a fresh home the tip of the day and the device information come up first: they are closed as a person would.
start_program() {
    "$J_BIN/vormatic" "$@" >>"$J_OUT/stdout.txt" 2>>"$J_OUT/stderr.txt" &
    J_PROGRAM_PID=$!
    step "программа запущена: vormatic $*"
    window '^Vormatic AT' >/dev/null
    if [ "${J_START_WINDOWS:-1}" = 1 ]; then
        window '^Совет дня' >/dev/null
        window '^Информация об устройстве' >/dev/null
        wait_active '^Информация об устройстве'
        press Escape
        wait_window_gone '^Информация об устройстве'
        wait_active '^Совет дня'
        press Escape
        wait_window_gone '^Совет дня'
    fi
    wait_active '^Vormatic AT'
}

program_running() { [ -n "$J_PROGRAM_PID" ] && kill -0 "$J_PROGRAM_PID" 2>/dev/null; }
program_ended() { ! program_running; }

wait_program_end() {
    wait_for "завершение программы" program_ended
    wait "$J_PROGRAM_PID" 2>/dev/null
    local code=$?
    J_PROGRAM_PID=""
    return "$code"
}

# Fails when the program wrote a line matching the regular expression to its standard error.
no_stderr() {
    if grep -E -- "$1" "$J_OUT/stderr.txt" >/dev/null 2>&1; then
        fail "программа сообщила: $(grep -E -- "$1" "$J_OUT/stderr.txt" | head -n1)"
    fi
}

cli() { "$J_BIN/vormatic-cli" "$@"; }

# The keyboard a new user gets from `make run` (a 64-key model with a card reader); every journey starts with it.
connect_keyboard() {
    cli device create --model 64 --device-id 1 --controller 2.0 --card-reader "$@" >/dev/null ||
        fail "vormatic-cli device create не удался"
}

# Waits until the file is written again after the given moment (a file made with `touch` before the save).
newer_than() { [ "$1" -nt "$2" ]; }
wait_saved() { wait_for "запись файла $1" newer_than "$1" "$2"; }

# ---------------------------------------------------------------- keys

# X key codes of the US layout (Linux input code + 8); the Russian letters sit on the same keys.
declare -A J_KEY=(
    [Escape]=9 [BackSpace]=22 [Tab]=23 [Return]=36 [Control]=37 [Shift]=50 [Alt]=64 [space]=65 [CapsLock]=66
    [F1]=67 [F2]=68 [F3]=69 [F4]=70 [F5]=71 [F6]=72 [F7]=73 [F8]=74 [F9]=75 [F10]=76 [F11]=95 [F12]=96
    [Home]=110 [Up]=111 [PageUp]=112 [Left]=113 [Right]=114 [End]=115 [Down]=116 [PageDown]=117 [Insert]=118
    [Delete]=119
)
J_ROW1='1234567890-='  # key codes 10..21
J_ROW2='qwertyuiop[]'  # 24..35
J_ROW3="asdfghjkl;'"   # 38..48
J_ROW4='zxcvbnm,./'    # 52..61
J_ROW1S='!@#$%^&*()_+'
J_ROW2S='QWERTYUIOP{}'
J_ROW3S='ASDFGHJKL:"'
J_ROW4S='ZXCVBNM<>?'
J_RU2='йцукенгшщзхъ'
J_RU3='фывапролджэ'
J_RU4='ячсмитьбю.'

# Prints "CODE" or "CODE shift" for one character (Latin group), or the code of a Russian letter's key.
keycode_of() {
    local c=$1 i rows starts
    if [ "$c" = ' ' ]; then echo 65; return; fi
    if [ "$c" = '`' ]; then echo 49; return; fi
    if [ "$c" = '~' ]; then echo "49 shift"; return; fi
    if [ "$c" = '\' ]; then echo 51; return; fi
    if [ "$c" = '|' ]; then echo "51 shift"; return; fi
    if [ "$c" = 'ё' ]; then echo 49; return; fi
    rows=("$J_ROW1" "$J_ROW2" "$J_ROW3" "$J_ROW4" "$J_ROW1S" "$J_ROW2S" "$J_ROW3S" "$J_ROW4S" "" "$J_RU2" "$J_RU3" "$J_RU4")
    starts=(10 24 38 52 10 24 38 52 0 24 38 52)
    for i in "${!rows[@]}"; do
        local row=${rows[$i]}
        [ -z "$row" ] && continue
        local rest=${row%%"$c"*}
        if [ "$rest" != "$row" ]; then
            if ((i >= 4 && i < 8)); then echo "$((starts[i] + ${#rest})) shift"; else echo $((starts[i] + ${#rest})); fi
            return
        fi
    done
    return 1
}

code_of() {
    local k=$1
    if [[ $k =~ ^[0-9]+$ ]] && ((k > 8)); then echo "$k"; return; fi
    if [ -n "${J_KEY[$k]:-}" ]; then echo "${J_KEY[$k]}"; return; fi
    local c
    c=$(keycode_of "$k") || fail "неизвестная клавиша: $k"
    echo "${c%% *}"
}

# Key events are collected and sent by one xdotool run, with a person's pause after each of them: starting a
# program per event would make a loaded machine type in bursts.
J_EVENTS=()

add_event() {
    local code
    code=$(code_of "$2")
    # xdotool reads a one-digit argument as the digit's key, so Escape (key code 9) goes by its name.
    [ "$code" = 9 ] && code=Escape
    J_EVENTS+=("$1" "$code" sleep "$J_PAUSE")
}

send_events() {
    ((${#J_EVENTS[@]} == 0)) && return 0
    xdotool "${J_EVENTS[@]}"
    J_EVENTS=()
}

key_down() { add_event keydown "$1"; send_events; }
key_up() { add_event keyup "$1"; send_events; }

# press KEY...: each key down and up in turn.
press() {
    local k
    for k in "$@"; do
        add_event keydown "$k"
        add_event keyup "$k"
    done
    send_events
}

# chord MODIFIER... KEY: holds the modifiers, presses the key, lets go in reverse order ("chord Control s").
chord() {
    local keys=("$@") n=$#
    local i
    for ((i = 0; i < n; i++)); do add_event keydown "${keys[i]}"; done
    for ((i = n - 1; i >= 0; i--)); do add_event keyup "${keys[i]}"; done
    send_events
}

# chord_held TITLE_RE MODIFIER KEY: a shortcut whose keys are let go only once the window it brings up has the
# focus, as on a machine slower than the hand.
chord_held() {
    local title=$1 modifier=$2 key=$3
    add_event keydown "$modifier"
    add_event keydown "$key"
    send_events
    wait_active "$title"
    add_event keyup "$key"
    add_event keyup "$modifier"
    send_events
}

# hold KEY SECONDS: the key stays down that long (the X server's auto-repeat does the rest).
hold() {
    key_down "$1"
    sleep "$2"
    key_up "$1"
}

# Switches between the Latin and the Russian keyboard layout. (The group key, pressed through XTEST, does not
# switch the group of the core keyboard, so the layout list is turned round instead.)
use_group() {
    if [ "$1" != "$J_GROUP" ]; then
        if [ "$1" = 1 ]; then setxkbmap -layout ru,us; else setxkbmap -layout us,ru; fi
        J_GROUP=$1
    fi
}

# Types Latin text (file names, passwords) key by key.
type_text() {
    use_group 0
    local s=$1 i c code
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        code=$(keycode_of "$c") || fail "нет клавиши для «$c»"
        if [ "${code#* }" = shift ]; then
            add_event keydown Shift
            add_event keydown "${code%% *}"
            add_event keyup "${code%% *}"
            add_event keyup Shift
        else
            add_event keydown "$code"
            add_event keyup "$code"
        fi
    done
    send_events
}

# menu LETTER...: Alt with the menu's &-letter, then the &-letters of the items (Russian letters).
menu() {
    use_group 1
    chord Alt "$(keycode_of "$1")"
    shift
    local l
    for l in "$@"; do press "$(keycode_of "$l")"; done
    use_group 0
}

# Alt with a Russian &-letter of a dialog's control ("Alt+У" for "&Установить").
alt_letter() { menu "$1"; }

# menu_items LETTER...: the Russian &-letters of the items of a menu already open (a popup menu, or one opened
# by a Latin letter).
menu_items() {
    use_group 1
    local l
    for l in "$@"; do press "$(keycode_of "$l")"; done
    use_group 0
}

# ---------------------------------------------------------------- mouse

# click_at X Y [BUTTON]: a button (the left one unless told: 3 is the right one) at a point of the screen.
click_at() {
    # A move with --sync to where the pointer already is waits for a motion that never comes.
    if [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" != "x:$1 y:$2" ]; then
        xdotool mousemove --sync "$1" "$2"
    fi
    sleep "$J_PAUSE"
    xdotool mousedown "${3:-1}"
    sleep "$J_PAUSE"
    xdotool mouseup "${3:-1}"
    sleep "$J_PAUSE"
}

window_unmapped() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# Prints "X Y" of a window's inside (below its frame) on the screen.
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# click_in WINDOW X Y [BUTTON]: a point given relative to the top-left corner of a window's inside.
click_in() {
    local origin
    origin=$(window_origin "$1")
    click_at $((${origin% *} + $2)) $((${origin#* } + $3)) "${4:-1}"
}

# click_title WINDOW: the window's title bar, a little right of its left end, as a person brings a window to
# the front.
click_title() {
    local origin
    origin=$(window_origin "$1")
    click_at $((${origin% *} + 100)) $((${origin#* } - 10))
}

# ---------------------------------------------------------------- dialogs

# Types a path into the open or save dialog with the given title and accepts it.
file_dialog() {
    local title=$1 path=$2
    window "^$title" >/dev/null
    wait_active "^$title"
    # The name field has the focus; select what is in it so the path replaces it.
    chord Control a
    type_text "$path"
    press Return
    wait_window_gone "^$title"
}

save_as_dialog() { file_dialog 'Сохранить как' "$1"; }
open_dialog() { file_dialog 'Открыть' "$1"; }

# ---------------------------------------------------------------- results

# Prints the layout file as JSON (through the command-line tool).
export_layout() { cli export "$@" || fail "vormatic-cli export $* не удался"; }

file_exists() { [ -s "$1" ]; }
wait_file() { wait_for "файл $1" file_exists "$1"; }

# check DESCRIPTION COMMAND...: fails the journey with the description unless the command succeeds.
check() {
    local what=$1
    shift
    if ! "$@"; then
        fail "не выполнено: $what"
    fi
    step "верно: $what"
}

# Compares two exported layouts; the rest of the arguments say what may differ (see layoutdiff.py).
layout_diff() { /usr/bin/python3 "$J_HERE/layoutdiff.py" "$@"; }

# ---------------------------------------------------------------- the layout window

# click_cell COLUMN ROW [DEPTH]: clicks a cell of the layout window that sits DEPTH places down the cascade of
# layout windows (0: the first one) in the main window at its first-start place and size.
click_cell() {
    local depth=${3:-0}
    click_in "$(window '^Vormatic AT')" $((43 + 25 * depth + 26 * ($1 - 1))) $((151 + 26 * depth + 26 * ($2 - 1)))
}

# A new layout from the template list (Ctrl+N); the argument is the number of Down presses from the first one.
new_from_template() {
    chord Control n
    window '^Создать' >/dev/null
    wait_active '^Создать'
    local i
    for ((i = 0; i < ${1:-0}; i++)); do press Down; done
    press Return
    wait_window_gone '^Создать'
    wait_active '^Vormatic AT'
}

# Saves the active layout for the first time: Ctrl+S, then the save dialog.
save_new() {
    chord Control s
    save_as_dialog "$1"
    wait_file "$1"
}

# ---------------------------------------------------------------- the screen

# Prints a checksum of a rectangle of the screen: region X Y WIDTH HEIGHT.
region() { import -display "$DISPLAY" -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null | md5sum; }

region_differs() { [ "$(region "$1" "$2" "$3" "$4")" != "$5" ]; }

# The text of the save state panel (panel 0 of the status bar: "Не сохранен" while the active layout is
# modified) as X Y WIDTH HEIGHT on the screen, measured from the main window's bottom edge, where the status bar
# is whatever the window's size.
save_state_area() {
    xwininfo -id "$(window '^Vormatic AT')" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ +Height:/ {h = $NF} END {print x + 4, y + h - 17, 170, 14}'
}

# The save state panel's checksum.
save_state() {
    region $(save_state_area)
}

# Waits until the save state panel shows something else than it did (its checksum given).
wait_save_state_change() {
    local area
    area=$(save_state_area)
    wait_for "смена состояния сохранения в строке состояния" region_differs $area "$1"
}

# Closes a window as its close button does (through the window manager).
close_window() {
    wmctrl -c "$(xdotool getwindowname "$(window "$1")")"
    wait_window_gone "$1"
}
