# Download to the simulated keyboard and upload back over a clean line.
source "$J_HERE/device-roundtrip.sh"
device_roundtrip
