# Front door of the project. `make play` and `make test` do everything from a fresh Debian 12 machine.
BUILD ?= build
SAN_BUILD ?= build-sanitize
ARM64_BUILD ?= build-arm64
WEB_BUILD ?= build-web
# Where the browser build's libraries are built and kept, by version (CI keeps them outside its clone).
WEB_DEPS ?= $(WEB_BUILD)/deps
WEB_PORT ?= 8080
CLANG_BUILD ?= build-clang
TSAN_BUILD ?= build-tsan
LIBCXX_BUILD ?= build-libcxx
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SOAK_MINUTES ?= 30
STRESS_FRAMES ?= 1000000
STRESS_SEED ?= 1

.PHONY: web serve-web test-web web-bench
.PHONY: all deps configure build test bench campaign soak play contact-sheet sanitize-configure sanitize-build test-sanitize tsan-build test-tsan stress stress-sanitize fuzz test-arm64 test-clang build-libcxx clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 900

bench: build web-bench
	@cmake --build $(BUILD) --target bench

# The bot plays the 26 levels with and without the shop: docs/campaign.md.
campaign: build
	@cmake --build $(BUILD) --target campaign

soak: build
	@$(BUILD)/bench/soak/skarnox_soak --minutes $(SOAK_MINUTES)

# The event-order stress run: random input in awkward orders, invariants checked after every frame.
stress: build
	@$(BUILD)/bench/soak/skarnox_stress --frames $(STRESS_FRAMES) --seed $(STRESS_SEED)

play: build
	@./scripts/play.sh $(BUILD)

# Every screen at 800x480, 1920x1080, 2400x1080 and 1024x768 on one sheet: $(BUILD)/contact-sheet/screens.png;
# the 26 level maps, their actors marked, each under its level, family and landmarks, on another:
# $(BUILD)/contact-sheet/maps.png
contact-sheet: build
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $(BUILD)/tests/content/screen_sheet $(BUILD)/contact-sheet
	@$(BUILD)/tools/levels/skarnox-levels --sheet $(BUILD)/contact-sheet/maps.png \
	    $(foreach n,$(shell seq 1 26),$(BUILD)/content/resources/tileset/map$(n).tmx)

# One clang tree with the address and undefined-behaviour sanitizers serves the sanitized suite,
# the sanitized stress run and the fuzzers: its libraries also carry libFuzzer's coverage
# instrumentation (-fsanitize=fuzzer-no-link), which only a fuzzer's own link (-fsanitize=fuzzer)
# turns into feedback; elsewhere the sanitizer runtime's empty callbacks take it. A debug build, so
# refusals are fatal in the stress run and the fuzzers too, but optimised as a fuzz build wants: on
# two cores -O2 cost no more to build than -O1, ran the suite in less than half the time -O0 took,
# and the fuzzers through as many inputs as a release build. CMAKE_FLAGS reach it as they reach the
# native build (CI turns warnings into errors here too: this is its clang build). A tree of another
# compiler (gcc's, from when it built this tree) keeps its compiler whatever CC says: it starts over.
sanitize-configure: deps
	@if [ -f $(SAN_BUILD)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' $(SAN_BUILD)/CMakeCache.txt; then \
	    echo "$(SAN_BUILD) was configured for another compiler: starting it over with clang"; rm -rf $(SAN_BUILD); fi
	@CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -G Ninja -DSKARNOX_SANITIZE=ON -DSKARNOX_FUZZ=ON \
	    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-g -O2" "-DCMAKE_CXX_FLAGS_DEBUG=-g -O2" \
	    $(CMAKE_FLAGS) >/dev/null

sanitize-build: sanitize-configure
	@cmake --build $(SAN_BUILD) -j $(JOBS)

# LeakSanitizer's scan at exit reads the thread-local storage of every library the process loaded;
# Mesa's GL driver, loaded and unloaded again through SDL, can leave it reading freed memory and
# crash. Preloaded, the driver stays loaded to the end.
GL_DRIVER := $(wildcard /usr/lib/$(shell gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so)
SAN_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
           $(if $(GL_DRIVER),LD_PRELOAD=$(GL_DRIVER) ASAN_OPTIONS=verify_asan_link_order=0)

# The suite under the sanitizers, but for the runs from the content archive and the 26-level
# campaign: they play the same code as the folder's runs and each level's own bot test, and under
# the sanitizers they took most of the time.
test-sanitize: sanitize-build
	@$(SAN_ENV) ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS) --timeout 1800 \
	       -E '^(zip\.|Campaign\.)'

# The engine and game tests under the thread sanitizer, in a build of their own on the native
# build's content pack. What it reports inside libraries built without it (the GL driver, SDL) is
# suppressed by library in tests/tsan.supp; anything in our own code fails the test.
tsan-build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target content_art content_maps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DSKARNOX_TSAN=ON -DSKARNOX_HOST_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target engine_tests game_tests

test-tsan: tsan-build
	@TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp second_deadlock_stack=1" \
	       ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) --timeout 1800

stress-sanitize: sanitize-build
	@$(SAN_ENV) $(SAN_BUILD)/bench/soak/skarnox_stress --frames $(STRESS_FRAMES) --seed $(STRESS_SEED)

# Each fuzzer for FUZZ_SECONDS, in the sanitizer tree (only the fuzzers are built if that is all
# it lacks).
fuzz: sanitize-configure
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target fuzzers
	@./scripts/fuzz.sh $(SAN_BUILD) $(FUZZ_SECONDS) $(JOBS)

# The library, engine, runner and in-process tests cross-built for arm64 and run under qemu-user,
# headless. The content pack (and the content tool a test calls) come from the native build.
test-arm64: configure
	@./scripts/install-arm64-deps.sh
	@cmake --build $(BUILD) -j $(JOBS) --target content_art content_maps content_zip contentgen
	@cmake -S . -B $(ARM64_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
	       -DSKARNOX_HOST_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS)
	@ctest --test-dir $(ARM64_BUILD) --output-on-failure -j $(JOBS) --timeout 1800

# The whole tree again with clang, warnings as errors, and its tests: two compilers keep the code to
# the language rather than to one compiler's reading of it.
test-clang: deps
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DSKARNOX_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS) --timeout 900

# The browser build: the libraries from Debian's source packages (built once per version into
# WEB_DEPS), then the game and its page into $(WEB_BUILD)/site, a folder any static web server can
# serve, with the native build's content pack.
web: configure
	@./scripts/install-web-deps.sh
	@cmake --build $(BUILD) -j $(JOBS) --target content_zip
	@prefix=$$(JOBS=$(JOBS) ./scripts/build-web-deps.sh $(WEB_DEPS)) && \
	  NODE_PATH=/usr/share/nodejs cmake -S . -B $(WEB_BUILD) -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/emscripten.cmake -DSKARNOX_WEB_DEPS=$$prefix \
	    -DSKARNOX_HOST_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the browser build on this machine: http://127.0.0.1:$(WEB_PORT)/
serve-web: web
	@node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The engine and game tests that need no window, as WebAssembly under node; then the page played by
# touch in headless Chromium, beside the native runner.
test-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target skarnox_runner
	@./scripts/install-web-test-deps.sh $(WEB_BUILD)/node
	@ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS) --timeout 900
	@node web/test/run.mjs --modules $(WEB_BUILD)/node --site $(WEB_BUILD)/site \
	  --runner $(BUILD)/runner/skarnox --content $(CURDIR)/$(BUILD)/content.zip --out $(WEB_BUILD)/test-out

# The browser build's sizes, start over a 10 Mbit/s link and main loop, for the report (bench/web).
web-bench: web
	@./scripts/install-web-test-deps.sh $(WEB_BUILD)/node
	@mkdir -p $(BUILD)/bench-results
	@node bench/web/web_bench.mjs --modules $(WEB_BUILD)/node --site $(WEB_BUILD)/site \
	  --out $(BUILD)/bench-results/web.json

# The library alone as an Android app's build makes it, as near as this machine comes to the NDK:
# clang with libc++ (the NDK's C++ runtime), every symbol resolved when the libraries are linked,
# and no PhysicsFS (an app's content is its package's assets folder).
build-libcxx: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(LIBCXX_BUILD) -G Ninja -DSKARNOX_LIBRARY_ONLY=ON \
		-DSKARNOX_WITH_PHYSFS=OFF -DSKARNOX_WERROR=ON -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
		"-DCMAKE_SHARED_LINKER_FLAGS=-stdlib=libc++ -Wl,--no-undefined" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(LIBCXX_BUILD) -j $(JOBS)

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(ARM64_BUILD) $(CLANG_BUILD) $(LIBCXX_BUILD) $(TSAN_BUILD) $(WEB_BUILD)
