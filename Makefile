# SPDX-FileCopyrightText: 2026 Lumora contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup build run test bench install package clean

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-demo $(BUILD)

# Prints the time of each phase (setup, configure, build, tests) at the end.
test:
	@scripts/make-test $(BUILD) $(JOBS)

bench: build
	@scripts/setup --extras
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	scripts/bench $(BUILD)
	benchmarks/player/bench_player.py $(BUILD)

# The client only; the demo server has a package of its own.
install: build
	cmake --install $(BUILD) --component client

# Debian packages of the client and of the demo server, in $(BUILD)/.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
