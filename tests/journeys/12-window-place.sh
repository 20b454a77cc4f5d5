# The main window dragged by its title bar to another place and made larger keeps that place and size after the
# program is quit and started again. The first start fills most of the screen, so the moves stay small enough for
# the window manager to allow them on a 1280 x 800 screen.
start_program
main=$(window '^Vormatic AT')
read -r x0 y0 <<<"$(window_origin "$main")"

step "перетащить окно за заголовок на 200, 30 пикселей"
xdotool mousemove --sync $((x0 + 150)) $((y0 - 10))
sleep "$J_PAUSE"
xdotool mousedown 1
sleep "$J_PAUSE"
xdotool mousemove --sync $((x0 + 250)) $((y0 + 5))
sleep "$J_PAUSE"
xdotool mousemove --sync $((x0 + 350)) $((y0 + 20))
sleep "$J_PAUSE"
xdotool mouseup 1
moved() { [ "$(window_origin "$main")" = "$((x0 + 200)) $((y0 + 30))" ]; }
wait_for "окно на новом месте (сейчас $(window_origin "$main"))" moved

step "потянуть правый нижний угол рамки на 100, 60 пикселей"
size() { xwininfo -id "$main" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}'; }
read -r w0 h0 <<<"$(size)"
read -r x1 y1 <<<"$(window_origin "$main")"
xdotool mousemove --sync $((x1 + w0 - 1)) $((y1 + h0 + 3))
sleep "$J_PAUSE"
xdotool mousedown 1
sleep "$J_PAUSE"
xdotool mousemove --sync $((x1 + w0 + 49)) $((y1 + h0 + 33))
sleep "$J_PAUSE"
xdotool mousemove --sync $((x1 + w0 + 99)) $((y1 + h0 + 63))
sleep "$J_PAUSE"
xdotool mouseup 1
resized() { [ "$(size)" = "$((w0 + 100)) $((h0 + 60))" ]; }
wait_for "окно больше на 100 × 60 (сейчас $(size))" resized

step "Файл → Выход и снова запуск"
menu ф в
wait_program_end || fail "программа завершилась с ошибкой"
start_program
main=$(window '^Vormatic AT')
check "окно открылось там, где его оставили" moved
check "и того же размера" resized
