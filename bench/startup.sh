#!/usr/bin/env bash
# Start of the program to a usable window, and the most memory it held, on a generated catalogue
# of 100 000 records (VELMORA_BENCH_RECORDS for another count), in fresh processes on the
# offscreen platform. The plain read of the same file in a fresh process is given beside it.
#   bench/startup.sh [build folder, build/release by default] [runs, 5 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${2:-5}"
records="${VELMORA_BENCH_RECORDS:-100000}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data/Orvanta/Velmora 1"
mkdir -p "$data" "$work/config" "$work/runtime" "$work/cache"
chmod 700 "$work/runtime"
"$build/bin/velmora-tool" generate "$records" "$data/vlmr1.velmora.dtb" >/dev/null
echo "catalogue: $records records, $(stat -c %s "$data/vlmr1.velmora.dtb") bytes"

times=()
peaks=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  # The run ends before the next starts: a second instance would only hand over to the first.
  HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    VELMORA_SERVICE_URL="${VELMORA_SERVICE_URL:-http://127.0.0.1:9/}" \
    "$build/bin/bench_startup" > "$work/shown" 2> /dev/null
  read -r shown peak < "$work/shown"
  times+=($(( (shown - start) / 1000000 )))
  peaks+=($(( peak / 1024 )))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
echo "start to a usable window, ms (sorted): $sorted"
echo "peak resident memory, MiB: ${peaks[*]}"

plain=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  cat "$data/vlmr1.velmora.dtb" > /dev/null
  plain+=($(( ($(date +%s%N) - start) / 1000000 )))
done
echo "plain read of the file in a fresh process, ms: ${plain[*]}"
