# Sourced by the download and upload journeys: a layout downloaded to the simulated keyboard (F5) and read back
# (Устройство → Чтение) into a new layout; the keys of both saved files match, and so does what the command-line
# tool reads from the keyboard.
device_roundtrip() {
    start_program
    new_from_template 0
    save_new "$J_WORK/sent.vmd"

    step "F5: загрузка в клавиатуру"
    press F5
    window '^Тестирование' >/dev/null
    close_window '^Тестирование'
    wait_main_after_device

    step "новая пустая раскладка, Устройство → Чтение"
    new_from_template 3
    local unsaved
    unsaved=$(save_state)
    menu у ч
    # The keys are written into the layout at the end of the reading, while its dialog is still up.
    wait_save_state_change "$unsaved"
    wait_window_gone '^Чтение'
    wait_main_after_device
    save_new "$J_WORK/read.vmd"

    export_layout "$J_WORK/sent.vmd" >"$J_WORK/sent.json"
    export_layout "$J_WORK/read.vmd" >"$J_WORK/read.json"
    check "клавиши прочитанной раскладки — те же, что у загруженной" \
        layout_diff "$J_WORK/sent.json" "$J_WORK/read.json" --keys-only
    cli device upload "$J_WORK/cli.vmd" --faults seed=1 >/dev/null || fail "vormatic-cli device upload не удался"
    export_layout "$J_WORK/cli.vmd" >"$J_WORK/cli.json"
    check "клавиатура, прочитанная vormatic-cli, хранит те же клавиши" \
        layout_diff "$J_WORK/sent.json" "$J_WORK/cli.json" --keys-only
}
