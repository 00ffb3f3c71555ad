# The two commands of the README, plus benchmarks. Each installs what is missing first.
BUILD_RUN   ?= build/release
BUILD_TEST  ?= build/test
JOBS        ?= $(shell nproc)
ARGS        ?=

.PHONY: run test bench deps build-run build-test build-bench clean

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
test: build-test build-run
	@cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 MESA_SHADER_CACHE_DISABLE=true \
	  ctest --output-on-failure -j $(JOBS)

bench: build-run
	@for b in $(BUILD_RUN)/bench/bench_*; do echo "== $$b"; $$b $(ARGS) || exit 1; done

clean:
	rm -rf build
