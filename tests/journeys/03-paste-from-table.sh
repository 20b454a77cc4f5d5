# Special paste (Ctrl+W) of an entry of the category "Цифры" into one selected key, on level 0.
start_program
export_layout "$J_BIN/TEMPLATE/CASH64.VMD" >"$J_WORK/template.json"
new_from_template 0

step "уровень 0, клавиша (9,1), Ctrl+W"
chord Shift F1
click_cell 9 1
chord Control w
J_TIMEOUT=10 window '^Специальная вставка' >/dev/null
wait_active '^Специальная вставка'
# The action list has the focus: back to the categories, "Ц" finds "Цифры", then "2" in the actions.
chord Shift Tab
use_group 1
press ц
use_group 0
press Tab 2 Return
wait_window_gone '^Специальная вставка'
save_new "$J_WORK/paste.vmd"
export_layout "$J_WORK/paste.vmd" >"$J_WORK/paste.json"
check "в (9,1) на уровне 0 — «2» из «Цифры», остальное как в шаблоне" \
    layout_diff "$J_WORK/template.json" "$J_WORK/paste.json" --func 9,1,9,1:0 \
    --set "9,1,9,1:0:Press=1E" --set "9,1,9,1:0:Release=F0 1E" --set "9,1,9,1:0:Note=2" --set "9,1,9,1:0:Repeat=1"
