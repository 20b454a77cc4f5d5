# Quitting with a modified layout: the close question comes; Cancel keeps the program running, Yes saves the
# layout and the program ends, leaving its settings written.
start_program
new_from_template 0
click_cell 1 1
press Delete

step "Файл → Выход, «Отмена»"
menu ф в
window '^Внимание' >/dev/null
wait_active '^Внимание'
press Escape
wait_window_gone '^Внимание'
wait_active '^Vormatic AT'
check "программа работает" program_running

step "закрыть окно программы, «Да», сохранить"
wmctrl -c 'Vormatic AT'
window '^Внимание' >/dev/null
wait_active '^Внимание'
press Return
save_as_dialog "$J_WORK/quit.vmd"
wait_program_end || fail "программа завершилась с ошибкой"
export_layout "$J_BIN/TEMPLATE/CASH64.VMD" >"$J_WORK/template.json"
export_layout "$J_WORK/quit.vmd" >"$J_WORK/quit.json"
check "сохранена раскладка без клавиши (1,1)" layout_diff "$J_WORK/template.json" "$J_WORK/quit.json" --clear 1,1,1,1
check "настройки записаны при выходе" grep -q 'rcNormalPosition_Left' "$XDG_CONFIG_HOME/Brisko/Vormatic.conf"
