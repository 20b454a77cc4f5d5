# Copy, paste, cut, delete and undo on blocks of keys, all levels shown, with the keys of the Edit menu.
start_program
export_layout "$J_BIN/TEMPLATE/CASH64.VMD" >"$J_WORK/template.json"
new_from_template 0

step "Ctrl+C блока (1,1)-(2,2), Ctrl+V в (10,1)"
chord Shift Right
chord Shift Down
chord Control c
click_cell 10 1
chord Control v

step "Ctrl+X блока (1,3)-(2,3), Ctrl+V в (10,4)"
click_cell 1 3
chord Shift Right
chord Control x
click_cell 10 4
chord Control v

step "Delete блока (3,1)-(3,2), затем Ctrl+Z"
click_cell 3 1
chord Shift Down
press Delete
click_cell 4 5
chord Control z

step "Delete клавиши (4,4)"
click_cell 4 4
press Delete
save_new "$J_WORK/blocks.vmd"
export_layout "$J_WORK/blocks.vmd" >"$J_WORK/blocks.json"
check "копия, вырезка, удаление с отменой и удаление легли куда надо, остальное как в шаблоне" \
    layout_diff "$J_WORK/template.json" "$J_WORK/blocks.json" --copy 1,1,2,2:10,1 \
    --copy 1,3,2,3:10,4 --clear 1,3,2,3 --clear 4,4,4,4
