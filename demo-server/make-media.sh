#!/usr/bin/env bash
# Makes the short HLS clips that the demo server plays for every lesson:
# slowly turning gradients in the theme's colours with a title and a clock.
# Usage: make-media.sh FFMPEG OUTPUT_DIR
set -euo pipefail
ffmpeg=$1
out=$2
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
colours=("0x762D51:0x191552:0x3C2F8F" "0x191552:0x8E3B63:0x2B1E5E" "0x5C2140:0x1E3A6E:0xA34B74")
for n in 1 2 3; do
  dir="$out/clip$n"
  mkdir -p "$dir"
  IFS=: read -r c0 c1 c2 <<<"${colours[$((n - 1))]}"
  filter=""
  if [[ -r "$font" ]]; then
    filter="drawtext=fontfile=$font:text='Lumora demo lesson $n':fontcolor=white:fontsize=34:x=(w-tw)/2:y=(h-th)/2-24,"
    filter+="drawtext=fontfile=$font:text='%{pts\\:hms}':fontcolor=white@0.8:fontsize=22:x=(w-tw)/2:y=(h/2)+28,"
  fi
  filter+="format=yuv420p"
  "$ffmpeg" -v error -y -f lavfi \
    -i "gradients=s=640x360:r=25:n=3:c0=$c0:c1=$c1:c2=$c2:speed=0.02:d=20:seed=$n" \
    -vf "$filter" -c:v libx264 -preset veryfast -crf 23 -g 50 \
    -f hls -hls_time 4 -hls_playlist_type vod -hls_segment_filename "$dir/segment%02d.ts" \
    "$dir/index.m3u8"
done
touch "$out/stamp"
