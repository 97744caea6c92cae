# The two set-up commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
SANITIZE_DIR ?= build-sanitize
CMAKE_FLAGS ?=
# Our own builds and CI treat warnings as errors; a plain cmake build does not.
WERROR ?= ON
# Compiles go through ccache once it is installed: the four builds a full check
# makes (plain, fuzz, sanitizers, release) then compile only what changed
# since any earlier build on the machine, in any clone of the project.
LAUNCHER = $$(command -v ccache >/dev/null && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Tests run side by side, one per core.
JOBS := $(shell nproc 2>/dev/null || echo 2)
# How long `make test` runs each fuzz target; a longer hunt: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 10

.PHONY: run test test-sanitize fuzz fuzz-build package-check deps configure build bench clean

run: build
	./$(BUILD_DIR)/nuvrel

test: build fuzz-build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)
	./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Any leak fails, except the ones inside system libraries that
# scripts/lsan.supp names.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DNUVREL_SANITIZE=ON -DNUVREL_BUILD_BENCH=OFF $(LAUNCHER) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

fuzz: fuzz-build
	./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNUVREL_BUILD_FUZZ=ON $(LAUNCHER) \
	  -DNUVREL_BUILD_UI=OFF -DNUVREL_BUILD_TESTS=OFF -DNUVREL_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR)

# The optimised build a packager makes, the installed tree, the Debian
# package, and the installed program started and ended (needs root to
# install the package).
package-check: deps
	NUVREL_CMAKE_LAUNCHER="$(LAUNCHER)" ./scripts/check-package.sh $(BUILD_DIR)-release

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DNUVREL_WERROR=$(WERROR) $(LAUNCHER) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

bench: build
	for b in $(BUILD_DIR)/bench/nuvrel_*_bench; do $$b; done

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-release $(FUZZ_DIR) $(SANITIZE_DIR)
