#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Lumora contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the short HLS clips that the demo server plays for every lesson:
# slowly turning gradients in the theme's colours with a title and a clock.
# Usage: make-media.sh FFMPEG OUTPUT_DIR
set -euo pipefail
ffmpeg=$1
out=$2
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
colours=("0x762D51:0x191552:0x3C2F8F" "0x191552:0x8E3B63:0x2B1E5E" "0x5C2140:0x1E3A6E:0xA34B74")
# write_subtitles DIR LANG LINE...: one WebVTT cue per 4 s and its playlist.
write_subtitles() {
  local dir=$1 lang=$2 start=0
  shift 2
  {
    printf 'WEBVTT\n\n'
    for line in "$@"; do
      printf '00:00:%02d.000 --> 00:00:%02d.800\n%s\n\n' "$start" "$((start + 3))" "$line"
      start=$((start + 4))
    done
  } >"$dir/subs_$lang.vtt"
  printf '#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:20\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:20.0,\nsubs_%s.vtt\n#EXT-X-ENDLIST\n' \
    "$lang" >"$dir/subs_$lang.m3u8"
}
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
  # A second, lighter quality of the same picture, and a subtitle track in
  # each language: the master playlist that offers them is what a course's
  # first lesson plays.
  "$ffmpeg" -v error -y -i "$dir/index.m3u8" -vf scale=426:240 -c:v libx264 -preset veryfast -crf 28 -g 50 \
    -f hls -hls_time 4 -hls_playlist_type vod -hls_segment_filename "$dir/low%02d.ts" "$dir/low.m3u8"
  write_subtitles "$dir" ar "الدرس $n: مقدمة" "نراجع الفكرة الأساسية" "ثم نحل مثالًا معًا" "لاحظ الخطوة الأخيرة" "إلى اللقاء في الدرس التالي"
  write_subtitles "$dir" en "Lesson $n: introduction" "We review the main idea" "Then we solve an example together" "Note the last step" "See you in the next lesson"
  cat >"$dir/master.m3u8" <<EOF
#EXTM3U
#EXT-X-VERSION:3
#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID="subs",NAME="العربية",LANGUAGE="ar",DEFAULT=NO,AUTOSELECT=NO,URI="subs_ar.m3u8"
#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID="subs",NAME="English",LANGUAGE="en",DEFAULT=NO,AUTOSELECT=NO,URI="subs_en.m3u8"
#EXT-X-STREAM-INF:BANDWIDTH=900000,RESOLUTION=640x360,SUBTITLES="subs"
index.m3u8
#EXT-X-STREAM-INF:BANDWIDTH=300000,RESOLUTION=426x240,SUBTITLES="subs"
low.m3u8
EOF
done
touch "$out/stamp"
