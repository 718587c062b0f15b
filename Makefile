# The two set-up commands of the README are `make play` and `make test`;
# both install what is missing and build first.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
MAKEFLAGS += --no-print-directory

.PHONY: play test test-asan fuzz bench soak package assets sounds contact golden-replays replay-check deps build build-asan build-fuzz clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

build-fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

play: build
	@build/vellomire $(ARGS)

test: build
	@ctest --preset default -j $(JOBS)

test-asan: build-asan
	@ctest --preset asan -j $(JOBS)

# Every parser of outside input under libFuzzer and the sanitizers (build-fuzz/).
fuzz: build-fuzz
	@fuzz/run $(FUZZ_SECONDS)

bench: build
	@for b in build/bench/bench_*; do $$b; done

# Automatic games back to back under the sanitizers for HOURS simulated hours;
# prints games, reports and resident memory after the first game and at the end.
HOURS ?= 1
soak: build-asan
	@scripts/soak $(HOURS) build-asan/vellomire

# A .deb of the game (binary in /usr/games, data in /usr/share/games/vellomire).
package: build
	@cd build && cpack -G DEB | tail -1

# Redraws every picture under assets/ (commit the result).
assets: build
	@build/tools/artgen/artgen --out .

# Synthesises every sound under assets/sounds (commit the result).
sounds: build
	@build/tools/sfxgen/sfxgen --out .

# Plays the golden replays' games again (commit the result when play changed on purpose).
golden-replays: build
	@build/tools/replaygen/replaygen tests/fixtures/replays

# Records and verifies the automatic games of seeds 1 to 200, five at a time.
replay-check: build
	@scripts/replay-check 1 200 --jobs 5

# Every picture and every frame on one page, for looking at (not committed).
contact: build
	@mkdir -p out
	@build/tools/artgen/artgen --out out/art --contact out/contact.png
	@echo "out/contact.png"

clean:
	rm -rf build build-asan build-fuzz
