# The first start, with nothing stored, opens the main window large enough for its six toolbars and a useful part of
# the grid, and wholly on the 1280 x 800 screen (title bar included), not at a small fixed size.
start_program
main=$(window '^Vormatic AT')
geometry() { xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                          /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'; }
read -r x y w h <<<"$(geometry)"
step "главное окно: $x, $y, $w × $h"
on_screen() { [ "$x" -ge 0 ] && [ "$y" -ge 20 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 800 ]; }
large_enough() { [ "$w" -ge 800 ] && [ "$h" -ge 600 ]; }
check "окно вместе с заголовком на экране" on_screen
check "окно не меньше 800 × 600: видны все панели инструментов и часть раскладки" large_enough
