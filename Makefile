# The two set-up commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
# Our own builds and CI treat warnings as errors; a plain cmake build does not.
WERROR ?= ON

.PHONY: run test package-check deps configure build bench clean

run: build
	./$(BUILD_DIR)/nuvrel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

# The optimised build a packager makes, the installed tree, the Debian
# package, and the installed program started and ended (needs root to
# install the package).
package-check: deps
	./scripts/check-package.sh $(BUILD_DIR)-release

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DNUVREL_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

bench: build
	for b in $(BUILD_DIR)/bench/nuvrel_*_bench; do $$b; done

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-release
