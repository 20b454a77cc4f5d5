# A block of keys programmed in the key window by typing "ab" into level 0's press editor, first with the window
# opened by Ctrl+K, then with the window already open and that editor focused when Ctrl+K brings it back: the
# keys of Ctrl and K, still held when the window comes up, must not be recorded.
start_program
template=$J_BIN/TEMPLATE/CASH64.VMD
export_layout "$template" >"$J_WORK/template.json"
new_from_template 0

step "блок (1,1)-(2,2), Ctrl+K"
chord Shift Right
chord Shift Down
chord Control k
keys=$(window '^размер \(2,2\)')
click_in "$keys" 211 81
press a b Escape
click_cell 1 5
save_new "$J_WORK/one.vmd"
export_layout "$J_WORK/one.vmd" >"$J_WORK/one.json"
check "уровень 0 блока (1,1)-(2,2) — ровно 1C F0 1C 32 F0 32, остальное как в шаблоне" \
    layout_diff "$J_WORK/template.json" "$J_WORK/one.json" --set "1,1,2,2:0:Press=1C F0 1C 32 F0 32"

step "блок (1,3)-(2,4), Ctrl+K при открытом окне клавиши"
press Up Up
chord Shift Right
chord Shift Down
touch "$J_WORK/before-second-save"
chord_held '^размер \(2,2\)' Control k
click_in "$keys" 211 81
press a b Escape
click_cell 1 5
chord Control s
wait_saved "$J_WORK/one.vmd" "$J_WORK/before-second-save"
export_layout "$J_WORK/one.vmd" >"$J_WORK/two.json"
check "уровень 0 блока (1,3)-(2,4) — ровно 1C F0 1C 32 F0 32, остальное как раньше" \
    layout_diff "$J_WORK/one.json" "$J_WORK/two.json" --set "1,3,2,4:0:Press=1C F0 1C 32 F0 32"
