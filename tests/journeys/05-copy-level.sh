# One level of one key copied (level 0 shown) and pasted over another key: only that level of the target changes.
start_program
export_layout "$J_BIN/TEMPLATE/CASH64.VMD" >"$J_WORK/template.json"
new_from_template 0

step "уровень 0, Ctrl+C клавиши (1,1), Ctrl+V в (2,3)"
chord Shift F1
click_cell 1 1
chord Control c
click_cell 2 3
chord Control v
save_new "$J_WORK/level.vmd"
export_layout "$J_WORK/level.vmd" >"$J_WORK/level.json"
check "у (2,3) сменился только уровень 0" \
    layout_diff "$J_WORK/template.json" "$J_WORK/level.json" --copy-level 1,1,1,1:0:2,3
