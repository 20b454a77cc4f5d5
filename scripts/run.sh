#!/bin/sh
# Starts the program from a build folder. The first time, connects a simulated keyboard (a 64-key model
# with a card reader) so that the device commands have something to talk to; an existing one is kept.
set -eu
build="${1:-build}"
state="${XDG_DATA_HOME:-$HOME/.local/share}/Brisko/Vormatic/simulated-keyboard.state"
if [ ! -e "$state" ]; then
    "$build/bin/vormatic-cli" device create --model 64 --device-id 1 --controller 2.0 --card-reader >/dev/null
    echo "Подключена имитация клавиатуры КП-64: $state"
fi
exec "$build/bin/vormatic"
