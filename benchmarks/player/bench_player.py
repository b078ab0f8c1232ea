#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Lumora contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The lesson video player against the mpv command-line player, side by side
in one run under Xvfb, on the same demo stream with the same Referer and the
same kind of video output (OpenGL, Mesa's software renderer):
- time to the first video frame: Lumora from creating the player, mpv from
  its start (target: Lumora <= 0.8 x mpv);
- CPU while playing 30 s, from 3 s after the first frame (target: <= 1.0 x
  mpv). One run of either varies by up to a third on a shared machine, so
  RUNS pairs alternate and their medians are compared;
- resident memory after switching lessons 50 times (target: <= the figure
  after the first lesson + 5 MB).
Usage: [RUNS=5] [CPU_SECONDS=30] bench_player.py BUILD_DIR"""
import json, os, re, statistics, subprocess, sys, tempfile, time, urllib.request

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(os.environ.get("RUNS", "5"))
cpu_seconds = int(os.environ.get("CPU_SECONDS", "30"))
key = "lumora-demo-key"

MPV_SCRIPT = """
local shown = false
mp.register_event("playback-restart", function()
    if not shown then shown = true; io.stdout:write("first-frame\\n"); io.stdout:flush() end
end)
"""

def api(base, path, token=None, body=None):
    headers = {"Content-Type": "application/json", "Accept": "application/json", "x-api-key": key}
    if token:
        headers["Authorization"] = "Bearer " + token
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(f"{base}/api/development/{path}", data=data, headers=headers,
                                     method="POST" if data else "GET")
    return json.load(urllib.request.urlopen(request, timeout=10))

def streams(base):
    token = api(base, "login", body={"username": "791234567", "password": "Amman@2024",
                                     "country_code": "962"})["data"]["token"]
    found = []
    def walk(items):
        for item in items:
            # Lessons without an address show an error, not a stream.
            if item.get("file_type") == "video" and item.get("video_link"):
                found.append(base + item["video_link"])
            walk(item.get("sub_items") or [])
    for chapter in api(base, "courses/1/content", token)["data"]:
        walk(chapter["items"])
    return found

def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")

def mpv_run(site, stream, script, measure_cpu):
    cmd = ["mpv", "--no-config", "--vo=gpu", "--gpu-api=opengl", "--gpu-sw=yes", "--hwdec=no", "--ytdl=no", "--keep-open=yes",
           "--loop-file=inf", "--ao=null", f"--referrer={site}", "--geometry=960x540", "--no-osc",
           "--really-quiet", f"--script={script}", stream]
    start = time.time()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = p.stdout.readline()
        if "first-frame" not in line:
            raise SystemExit("mpv did not show the stream")
        first = (time.time() - start) * 1000
        cpu = None
        if measure_cpu:
            time.sleep(3)
            before = cpu_ms(p.pid)
            time.sleep(cpu_seconds)
            cpu = cpu_ms(p.pid) - before
        return first, cpu
    finally:
        p.terminate()
        p.wait(10)

def lumora_run(site, lessons, measure_cpu, switches=0):
    env = dict(os.environ, CPU_SECONDS=str(cpu_seconds if measure_cpu else 1),
               SWITCHES=str(switches), LUMORA_INSTANCE="lumora-bench-player")
    out = subprocess.run([f"{build}/benchmarks/player/bench-player", site] + lessons, env=env,
                         capture_output=True, text=True, timeout=900)
    if out.returncode != 0:
        raise SystemExit("bench-player failed: " + out.stderr[-2000:])
    return dict(line.split(": ", 1) for line in out.stdout.splitlines() if ": " in line)

def stream_fps(stream, site):
    out = subprocess.run(["ffprobe", "-v", "error", "-headers", f"Referer: {site}\r\n", "-select_streams", "v:0",
                          "-show_entries", "stream=r_frame_rate", "-of", "csv=p=0", stream],
                         capture_output=True, text=True).stdout.split()
    return (out[0] + " fps") if out else "an unknown rate"

def main():
    if "DISPLAY" not in os.environ:
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", sys.executable] + sys.argv)
    home = tempfile.mkdtemp(prefix="lumora-bench-player-")
    log = open(os.path.join(home, "server.log"), "w+")
    server = subprocess.Popen([f"{build}/demo-server/lumora-demo-server", "--port", "0", "--api-key", key],
                              stdout=subprocess.PIPE, stderr=log, text=True)
    try:
        port = re.match(r"listening on http://127\.0\.0\.1:(\d+)/", server.stdout.readline()).group(1)
        site = f"http://127.0.0.1:{port}"
        lessons = streams(site)
        fps = stream_fps(lessons[0], site)
        script = os.path.join(home, "first_frame.lua")
        with open(script, "w") as f:
            f.write(MPV_SCRIPT)
        # Warm the file cache of both, then alternate the runs.
        mpv_run(site, lessons[0], script, False)
        lumora_run(site, lessons[:1], False)
        mpv_first, lumora_first, mpv_cpus, lumora_cpus, window_fps = [], [], [], [], []
        for _ in range(runs):
            mpv_first.append(mpv_run(site, lessons[0], script, False)[0])
            lumora_first.append(float(lumora_run(site, lessons[:1], False)["first-frame-ms"]))
        for _ in range(runs):
            mpv_cpus.append(mpv_run(site, lessons[0], script, True)[1])
            played = lumora_run(site, lessons[:1], True)
            lumora_cpus.append(float(played["cpu-ms"]))
            window_fps.append(played.get("window-frames-per-second", "?"))
        full = lumora_run(site, lessons, False, switches=50)
    finally:
        server.terminate()
        server.wait(10)
    refused = [l for l in open(log.name) if "/store/" in l and not l.rstrip().endswith(" 200")]
    mpv_cpu, lumora_cpu = statistics.median(mpv_cpus), statistics.median(lumora_cpus)
    mf, lf = statistics.median(mpv_first), statistics.median(lumora_first)
    first_kb, after_kb = int(full["rss-after-first-kb"]), int(full["rss-after-switches-kb"])
    print(f"first video frame   mpv {mf:7.1f} ms   lumora {lf:7.1f} ms   ratio {lf / mf:5.2f} x (target <= 0.80)")
    print(f"CPU over {cpu_seconds} s        mpv {mpv_cpu:7.0f} ms   lumora {lumora_cpu:7.0f} ms   "
          f"ratio {lumora_cpu / mpv_cpu:5.2f} x (target <= 1.00), medians of {runs} alternating runs")
    print(f"                    each run: mpv {', '.join(f'{c:.0f}' for c in mpv_cpus)} ms; "
          f"lumora {', '.join(f'{c:.0f}' for c in lumora_cpus)} ms")
    print(f"                    lumora's window drew {', '.join(window_fps)} frames per second "
          f"(the stream has {fps})")
    print(f"RSS after lesson 1  {first_kb / 1024:7.1f} MiB   after {full['switches']} switches "
          f"{after_kb / 1024:7.1f} MiB   growth {(after_kb - first_kb) / 1024:+6.1f} MiB (target <= +5)")
    print(f"switching           first frame median {full.get('switch-first-frame-median-ms', '?')} ms   "
          f"dispose on the UI thread median {full.get('dispose-median-ms', '?')} ms, "
          f"max {full.get('dispose-max-ms', '?')} ms")
    if refused:
        print(f"stream requests refused by the server: {len(refused)}")

main()
