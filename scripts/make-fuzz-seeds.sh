#!/usr/bin/env bash
# Writes a small seed corpus for the two layout reader fuzz targets:
#   scripts/make-fuzz-seeds.sh BUILD_DIR OUT_DIR   ->  OUT_DIR/vmd/*, OUT_DIR/vmo/*
# The layout files are made by the program itself (vormatic-cli import), the older-format files
# byte by byte here.
set -euo pipefail
build_dir=${1:?build folder with bin/vormatic-cli}
out=${2:?output folder}
cli="$build_dir/bin/vormatic-cli"
mkdir -p "$out/vmd" "$out/vmo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

json() { printf '%s' "$2" > "$work/$1.json"; }
json empty '{}'
json keys '{"MaxLevel": 2, "CardTracks": 5, "Language": 1, "LockCorrection": true, "CodeInterval": 7,
  "Buffered": false,
  "Card": {"Levels": [{"Press": "3B", "Release": "5A", "Click": 3}, {}, {}, {"Note": "track"}]},
  "Keys": [{"Column": 1, "Row": 1, "Func": 0, "Levels": [{"Press": "12 1C F0 1C F0 12", "Release": "FF 5A",
             "Repeat": 1, "Click": 2, "Note": "note"}, {}, {"Press": "E1 14 77 E1 F0 14 F0 77"}]},
           {"Column": 2, "Row": 1, "Func": 0, "Levels": [{"Press": "12 1C F0 1C F0 12", "Release": "FF 5A",
             "Repeat": 1, "Click": 2, "Note": "note"}, {}, {"Press": "E1 14 77 E1 F0 14 F0 77"}]},
           {"Column": 255, "Row": 1, "Func": 4}, {"Column": 3, "Row": 4, "Func": 11, "Levels": [{}, {"Note": "x"}]}],
  "Notes": [{"Column": 1, "Row": 1, "Note": "key", "Mark": "mark"}, {"Column": 5, "Row": 5, "Note": "A"},
            {"Column": 6, "Row": 5, "Note": "A"}],
  "Groups": [{"Column": 3, "Row": 1, "MasterColumn": 4, "MasterRow": 2, "Left": 3, "Top": 1, "Right": 4, "Bottom": 2}]}'
"$cli" import "$work/empty.json" "$out/vmd/empty.vmd"
"$cli" import "$work/keys.json" "$out/vmd/keys.vmd"
"$cli" import "$work/keys.json" "$out/vmd/protected.vmd" --password secret
# Tags without a meaning of each length class, then a key record.
printf '\xff\x52\x05\x30\x01\x50\x01\x02\xa0\x02\x01\x02\x40\x01\x01\x27\x00\x24\x00\x90\x01\x1c\x01' \
    > "$out/vmd/unknown-tags.vmd"

# Older format: type 7 with one key, type 5 (no key-kind table) with a key and the card record.
printf '\x07\x51\x01\x00\x03' > "$out/vmo/type7.vmo"
head -c 12 /dev/zero >> "$out/vmo/type7.vmo"
printf '\x00\x00\x00\x03\x16\xf0\x16\x00\x00\x00\x00\x00\x00\x00\x00\x00' >> "$out/vmo/type7.vmo"
printf '\x05\x51\x07\x81\x0f' > "$out/vmo/type5.vmo"
printf '\x15\x07\x00\x01\x1c\x02\xf0\x1c\x05\x00\x01n' >> "$out/vmo/type5.vmo"
head -c 15 /dev/zero >> "$out/vmo/type5.vmo"
printf '\xff\xff\x0b\x01\x3b\x00\x06\x00\x00' >> "$out/vmo/type5.vmo"
for i in 1 2 3; do printf '\x00\x00\x00\x00\x00' >> "$out/vmo/type5.vmo"; done
echo "Seeds written to $out"
