# The two commands of the README, plus benchmarks. Each installs what is missing first.
BUILD_RUN   ?= build/release
BUILD_TEST  ?= build/test
JOBS        ?= $(shell nproc)
ARGS        ?=

.PHONY: run test bench deps build-run build-test build-bench clean fuzz build-fuzz fuzz-merge

deps:
	@bash scripts/install-deps.sh

build-run: deps
	@cmake -S . -B $(BUILD_RUN) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAILMAZE_TESTS=OFF -DTRAILMAZE_BENCH=ON >/dev/null
	@cmake --build $(BUILD_RUN) -j $(JOBS)

run: build-run
	@bash scripts/run-game.sh $(BUILD_RUN)/trailmaze $(ARGS)

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRAILMAZE_SANITIZE=ON -DTRAILMAZE_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

# The optimised build of `make run` and `make bench` is compiled too: warnings that only the
# optimiser sees would otherwise first show on a player's machine.
# The browser build compiles beside the others at the lowest priority (nice 19): it takes only
# the time they leave idle (a build's last links, tests that wait for a server) and the rest once
# CTest is done; its output goes to build/web-build.log and shows when it fails. The browser test
# runs after CTest, alone, as its first frames are timed.
test: deps
	@web=""; status=0; \
	if [ -x "$(CHROMIUM)" ] && command -v emcc >/dev/null 2>&1; then \
	  mkdir -p build; \
	  nice -n 19 $(MAKE) --no-print-directory build-web browser-test-deps >build/web-build.log 2>&1 & web=$$!; \
	fi; \
	$(MAKE) --no-print-directory build-test build-run && \
	(cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 MESA_SHADER_CACHE_DISABLE=true \
	  ctest --output-on-failure -j $(JOBS)) || status=1; \
	if [ -z "$$web" ]; then \
	  echo "test: no $(CHROMIUM) or emcc here, so the browser test does not run (make deps brings both)"; \
	elif ! wait $$web; then \
	  cat build/web-build.log; echo "test: the browser build failed (build/web-build.log)"; status=1; \
	elif [ $$status -eq 0 ]; then \
	  $(MAKE) --no-print-directory browser-test || status=1; \
	fi; \
	exit $$status

# The browser build: build/web/site holds the page and everything it loads (laid out by
# web/package.mjs). Debian's emscripten runs its optimiser on node with Debian's own node modules.
BUILD_WEB   ?= build/web
WEB_HOST    ?= 127.0.0.1
WEB_PORT    ?= 8080
CHROMIUM    ?= /usr/bin/chromium
export NODE_PATH ?= /usr/share/nodejs

.PHONY: web build-web serve-web test-web browser-test browser-test-deps

web: deps build-web

build-web:
	@emcmake cmake -S . -B $(BUILD_WEB) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_WEB) -j $(JOBS)

# WEB_HOST=0.0.0.0 lets a phone on the same network in (README, "Browser").
serve-web: web
	@node web/serve.mjs --dir $(BUILD_WEB)/site --host $(WEB_HOST) --port $(WEB_PORT)

# Headless Chromium plays the build; the driver is the one pinned in tests/web/package-lock.json.
test-web: web
	@$(MAKE) --no-print-directory browser-test-deps browser-test

browser-test-deps:
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null

browser-test:
	@cd tests/web && TRAILMAZE_WEB_DIR=$(CURDIR)/$(BUILD_WEB)/site CHROMIUM=$(CHROMIUM) \
	  node --test --test-concurrency=1 --test-reporter=tap browser.test.mjs

bench: build-run
	@for b in $(BUILD_RUN)/bench/bench_*; do echo "== $$b"; $$b $(ARGS) || exit 1; done

# libFuzzer targets (fuzz/README.md): each runs FUZZ_SECONDS from its saved inputs.
BUILD_FUZZ   ?= build/fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=

build-fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTRAILMAZE_FUZZ=ON \
	  -DTRAILMAZE_TESTS=OFF -DTRAILMAZE_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

fuzz: build-fuzz
	@bash fuzz/run-fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-merge: build-fuzz
	@bash fuzz/run-fuzz.sh --merge $(BUILD_FUZZ) $(FUZZ_TARGETS)

clean:
	rm -rf build
