# A layout protected with a password (Сервис → Параметры → Раскладка → Установить), saved and closed, then opened
# with a wrong password (refused) and with the right one (opens; saved under another name it has the same keys).
start_program
new_from_template 0

step "пароль через Параметры"
menu с п
settings=$(window '^Параметры')
wait_active '^Параметры'
click_in "$settings" 492 24
alt_letter у
window '^Пароль' >/dev/null
wait_active '^Пароль'
type_text 'Secret7'
press Return
window '^Подтверждение пароля' >/dev/null
wait_active '^Подтверждение пароля'
type_text 'Secret7'
press Return
wait_window_gone '^Подтверждение пароля'
wait_active '^Параметры'
click_in "$settings" 532 389
wait_window_gone '^Параметры'
save_new "$J_WORK/prot.vmd"
check "файл защищён паролем" test "$(cli export "$J_WORK/prot.vmd" --password Secret7 | grep -c '"Password": "Secret7"')" = 1

step "Файл → Закрыть"
menu ф з

step "открыть с неверным паролем"
chord Control o
open_dialog "$J_WORK/prot.vmd"
window '^Пароль' >/dev/null
wait_active '^Пароль'
type_text 'secret7'
press Return
window '^Ошибка' >/dev/null
wait_active '^Ошибка'
press Return
wait_window_gone '^Ошибка'
wait_active '^Vormatic AT'

step "открыть с верным паролем, сохранить как copy.vmd"
chord Control o
open_dialog "$J_WORK/prot.vmd"
window '^Пароль' >/dev/null
wait_active '^Пароль'
type_text 'Secret7'
press Return
wait_window_gone '^Пароль'
wait_active '^Vormatic AT'
menu ф к
save_as_dialog "$J_WORK/copy.vmd"
wait_file "$J_WORK/copy.vmd"
cli export "$J_WORK/prot.vmd" --password Secret7 >"$J_WORK/prot.json" || fail "prot.vmd не читается"
cli export "$J_WORK/copy.vmd" --password Secret7 >"$J_WORK/copy.json" || fail "copy.vmd не читается с паролем"
check "открытая с паролем раскладка — та же" layout_diff "$J_WORK/prot.json" "$J_WORK/copy.json"
