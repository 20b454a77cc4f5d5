# A file of the older format opened with Ctrl+O, the conversion question answered Yes, saved under a new name:
# the new file holds what the converter makes of the old one, and the old file is left as it was.
printf '\x07\x51\x01\x00\x03' >"$J_WORK/old.vmo"
head -c 15 /dev/zero >>"$J_WORK/old.vmo"
printf '\x03\x16\xf0\x16\x00\x00\x00\x00\x00\x00\x00\x00\x00' >>"$J_WORK/old.vmo"
old_sum=$(md5sum <"$J_WORK/old.vmo")
cli export "$J_WORK/old.vmo" --convert >"$J_WORK/expected.json" || fail "vormatic-cli не преобразует old.vmo"

start_program
step "Ctrl+O, old.vmo, «Да» на вопрос о преобразовании"
chord Control o
open_dialog "$J_WORK/old.vmo"
window '^Внимание' >/dev/null
wait_active '^Внимание'
press Return
wait_window_gone '^Внимание'
wait_active '^Vormatic AT'
save_new "$J_WORK/new.vmd"
export_layout "$J_WORK/new.vmd" >"$J_WORK/new.json"
check "новый файл — преобразованный старый" layout_diff "$J_WORK/expected.json" "$J_WORK/new.json"
check "старый файл не тронут" test "$(md5sum <"$J_WORK/old.vmo")" = "$old_sum"
