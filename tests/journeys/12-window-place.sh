# The main window dragged by its title bar to another place and made larger keeps that place and size after the
# program is quit and started again.
start_program
main=$(window '^Vormatic AT')
read -r x0 y0 <<<"$(window_origin "$main")"

step "перетащить окно за заголовок на 200, 100 пикселей"
xdotool mousemove --sync $((x0 + 150)) $((y0 - 10))
sleep "$J_PAUSE"
xdotool mousedown 1
sleep "$J_PAUSE"
xdotool mousemove --sync $((x0 + 250)) $((y0 + 40))
sleep "$J_PAUSE"
xdotool mousemove --sync $((x0 + 350)) $((y0 + 90))
sleep "$J_PAUSE"
xdotool mouseup 1
moved() { [ "$(window_origin "$main")" = "$((x0 + 200)) $((y0 + 100))" ]; }
wait_for "окно на новом месте (сейчас $(window_origin "$main"))" moved

step "потянуть правый нижний угол рамки на 100, 80 пикселей"
size() { xwininfo -id "$main" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}'; }
read -r w0 h0 <<<"$(size)"
read -r x1 y1 <<<"$(window_origin "$main")"
xdotool mousemove --sync $((x1 + w0 - 1)) $((y1 + h0 + 3))
sleep "$J_PAUSE"
xdotool mousedown 1
sleep "$J_PAUSE"
xdotool mousemove --sync $((x1 + w0 + 49)) $((y1 + h0 + 43))
sleep "$J_PAUSE"
xdotool mousemove --sync $((x1 + w0 + 99)) $((y1 + h0 + 83))
sleep "$J_PAUSE"
xdotool mouseup 1
resized() { [ "$(size)" = "$((w0 + 100)) $((h0 + 80))" ]; }
wait_for "окно больше на 100 × 80 (сейчас $(size))" resized

step "Файл → Выход и снова запуск"
menu ф в
wait_program_end || fail "программа завершилась с ошибкой"
start_program
main=$(window '^Vormatic AT')
check "окно открылось там, где его оставили" moved
check "и того же размера" resized
