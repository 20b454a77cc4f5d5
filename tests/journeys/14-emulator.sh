# The keyboard emulator run over the connected keyboard's memory, with the test window listening: a small layout
# is written into the keyboard with the command-line tool, the program started with it, the test window opened
# (Окно → Тестирование) and the emulator (Устройство → Эмулятор клавиатуры), its source switched to the keyboard's
# memory (Alt+П). PC keys pressed in the emulator (Q, A, Shift+Z, W held 1.5 s) and a click on a drawn key must
# reach the test window as the programmed keys' set 1 codes only, never as the PC keys' own codes; the W key's
# record repeats while it is held. Once the main window has the focus again the test window hears nothing more.

# What each key sends (scan code set 2) and what the test window shows of it (set 1, decimal):
#   (1,2), Q        F1 press and release       059 187
#   (1,3), A        "1" typed on its press     002 130
#   (1,8), Shift+Z  F4 press and release       062 190
#   (2,2), W        F2 repeated while held     060 ... 060 188
#   (3,1), mouse    F3 press and release       061 189
cat >"$J_WORK/emu.json" <<'JSON'
{
  "Keys": [
    {"Column": 1, "Row": 2, "Func": 0, "Levels": [{"Press": "05", "Release": "F0 05", "Note": "F1"}]},
    {"Column": 1, "Row": 3, "Func": 0, "Levels": [{"Press": "16 F0 16", "Note": "1"}]},
    {"Column": 1, "Row": 8, "Func": 0, "Levels": [{"Press": "0C", "Release": "F0 0C", "Note": "F4"}]},
    {"Column": 2, "Row": 2, "Func": 0, "Levels": [{"Press": "06", "Release": "F0 06", "Repeat": 1, "Note": "F2"}]},
    {"Column": 3, "Row": 1, "Func": 0, "Levels": [{"Press": "04", "Release": "F0 04", "Note": "F3"}]}
  ]
}
JSON
cli import "$J_WORK/emu.json" "$J_WORK/emu.vmd" >/dev/null || fail "vormatic-cli import не удался"
cli device download "$J_WORK/emu.vmd" >/dev/null || fail "vormatic-cli device download не удался"
start_program "$J_WORK/emu.vmd"
main=$(window '^Vormatic AT')

step "Окно → Тестирование; окно отодвинуто в левый нижний угол экрана"
use_group 0
chord Alt o  # the menu's &-letter is a Latin O
menu_items т
test=$(window '^Тестирование')
wait_active '^Тестирование'
xdotool windowmove "$test" 0 470

step "главное окно, Устройство → Эмулятор клавиатуры; окно отодвинуто вправо"
click_title "$main"
wait_active '^Vormatic AT'
menu у э
emu=$(window '^Эмулятор клавиатуры')
wait_active '^Эмулятор клавиатуры'
xdotool windowmove "$emu" 400 36
emu_moved() { [ "$(window_origin "$emu")" = "400 36" ]; }
wait_for "эмулятор на новом месте (сейчас $(window_origin "$emu"))" emu_moved

step "Alt+П: память клавиатуры"
alt_letter п

step "щелчок в поле кодов окна тестирования, затем по заголовку эмулятора"
click_in "$test" 200 150
wait_active '^Тестирование'
click_title "$emu"
wait_active '^Эмулятор клавиатуры'

step "Q, A, Shift+Z"
# While Q is down its drawn key shows pressed: where it lies tells where the keys are.
key_down q
pressed_key() { import -display "$DISPLAY" -window "$emu" -depth 8 ppm:- 2>/dev/null | /usr/bin/python3 "$J_HERE/colourblock.py" 308CC6; }
wait_for "нажатая клавиша (1:2) на экране эмулятора" pressed_key
read -r qx qy qw qh <<<"$(pressed_key)"
key_up q
press a
chord Shift z

step "W держится 1,5 с"
hold w 1.5

step "щелчок мышью по клавише (3:1)"
# Keys are 15 mm apart with 1.2 mm between them: (3:1) is two steps right of (1:2) and one up.
click_in "$emu" $((qx + qw / 2 + 2 * qw * 150 / 138)) $((qy + qh / 2 - qh * 150 / 138))

step "главное окно, стрелка вправо"
click_title "$main"
wait_active '^Vormatic AT'
press Right

step "коды из окна тестирования: его контекстное меню, «Выделить все», «Копировать»"
# The field takes the keys as codes while it listens, Ctrl+C among them: the menu copies.
click_in "$test" 200 150
wait_active '^Тестирование'
click_in "$test" 200 150 3
menu_items в
click_in "$test" 200 150 3
menu_items к
clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }
wait_for "коды в буфере обмена" clipboard
codes=$(clipboard)
step "окно тестирования: $codes"

# The set 1 codes of the PC keys pressed in the emulator and of the arrow in the main window, presses and releases.
no_pc_codes() {
    local pc
    for pc in 016 144 030 158 042 170 044 172 017 145 224 077 205; do
        [[ " $codes" != *" $pc "* ]] || { echo "код $pc"; return 1; }
    done
}
check "в окне тестирования нет кодов клавиш ПК" no_pc_codes
repeats=$(grep -o '060' <<<"$codes" | wc -l)
# 1,5 s: the press, then a repeat after 0,5 s and every 0,1 s; a loaded machine holds the key a little longer.
repeated() { ((repeats >= 6 && repeats <= 25)); }
check "F2 послан $repeats раз: нажатие и автоповтор" repeated
expected="059 187 002 130 062 190 $(printf '060 %.0s' $(seq "$repeats"))188 061 189 "
check "окно тестирования получило ровно коды запрограммированных клавиш" [ "$codes" = "$expected" ]
