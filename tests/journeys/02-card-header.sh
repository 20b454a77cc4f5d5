# The header of card track 2 typed in the card window, which Ctrl+R opens and later brings back with the header
# editor still focused: the keys of Ctrl and R, held when the window comes up, must not be recorded, and nothing
# is recorded until the user clicks into the editor again.
start_program
template=$J_BIN/TEMPLATE/CASH64.VMD
export_layout "$template" >"$J_WORK/template.json"
new_from_template 0

step "Ctrl+R, заголовок дорожки 2: «1»"
chord Control r
card=$(window '^Считыватель магнитных карт')
wait_active '^Считыватель магнитных карт'
click_in "$card" 223 105
press 1
click_cell 1 5
wait_active '^Vormatic AT'

step "снова Ctrl+R, щелчок в заголовок, дописать «2»"
chord_held '^Считыватель магнитных карт' Control r
# Coming back by its shortcut the window does not record by itself: the user puts the focus into the editor.
click_in "$card" 223 105
press 2
click_cell 1 5
save_new "$J_WORK/card.vmd"
export_layout "$J_WORK/card.vmd" >"$J_WORK/card.json"
check "заголовок дорожки 2 — ровно 16 F0 16 1E F0 1E, остальное как в шаблоне" \
    layout_diff "$J_WORK/template.json" "$J_WORK/card.json" --card "2:Press=16 F0 16 1E F0 1E"
