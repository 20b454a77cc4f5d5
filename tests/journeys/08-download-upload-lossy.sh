# Download to the simulated keyboard and upload back over a line that loses a fifth of the frames either way:
# the program sends again what was lost, and both ends still hold the same keys.
source "$J_HERE/device-roundtrip.sh"
state=$XDG_DATA_HOME/Brisko/Vormatic/simulated-keyboard.state
echo "faults loss=0.2,seed=7" >>"$state"
device_roundtrip
