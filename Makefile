# The two set-up commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
# Our own builds and CI treat warnings as errors; a plain cmake build does not.
WERROR ?= ON

.PHONY: run test deps configure build bench clean

run: build
	./$(BUILD_DIR)/nuvrel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DNUVREL_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

bench: build
	for b in $(BUILD_DIR)/bench/nuvrel_*_bench; do $$b; done

clean:
	rm -rf $(BUILD_DIR)
