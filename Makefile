# Wraps CMake: `make run` builds and starts the viewer, `make test` builds and runs every test,
# `make bench` builds and runs the benchmarks against less.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The text embedded as the document, e.g. make run DOCUMENT=notes.txt
DOCUMENT ?= document/lectern.txt

.PHONY: all setup configure build run test bench install package clean

all: build

setup:
	@scripts/packages.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLECTERN_DOCUMENT=$(abspath $(DOCUMENT)) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lectern

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

# The same set-up and build as for the tests, with the benchmarks and what they compare with.
bench:
	@scripts/packages.sh libbenchmark-dev less
	$(MAKE) build CMAKE_FLAGS="$(CMAKE_FLAGS) -DLECTERN_BENCH=ON"
	$(BUILD)/bench/lecternBench $(BUILD)/lectern

clean:
	rm -rf $(BUILD)
