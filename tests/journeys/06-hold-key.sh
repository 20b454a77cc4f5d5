# A key held down for 2 s in level 0's press editor, while the X server repeats it: one press and one release.
start_program
export_layout "$J_BIN/TEMPLATE/CASH64.VMD" >"$J_WORK/template.json"
new_from_template 0

step "клавиша (9,1), Ctrl+K, «a» держится 2 с"
click_cell 9 1
chord Control k
keys=$(window '^\(9,1\)')
wait_active '^\(9,1\)'
click_in "$keys" 211 81
hold a 2
press Escape
click_cell 1 5
save_new "$J_WORK/hold.vmd"
export_layout "$J_WORK/hold.vmd" >"$J_WORK/hold.json"
check "в (9,1) на уровне 0 — одно нажатие и одно отжатие: 1C F0 1C" \
    layout_diff "$J_WORK/template.json" "$J_WORK/hold.json" --func 9,1,9,1:0 --set "9,1,9,1:0:Press=1C F0 1C"
