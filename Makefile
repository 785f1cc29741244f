# Wraps CMake: `make run` builds and starts the viewer, `make test` builds and runs every test,
# `make bench` builds and runs the benchmarks against less, `make fuzz` runs each fuzzer for
# FUZZ_SECONDS in FUZZ_WORKERS processes, `make valgrind` runs the tests under memcheck.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
PREFIX ?= /usr/local
# The text embedded as the document, e.g. make run DOCUMENT=notes.txt
DOCUMENT ?= document/lectern.txt

.PHONY: all setup configure build run test bench fuzz valgrind screenshots install package clean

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

fuzz: setup
	@scripts/packages.sh clang libclang-rt-dev
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_WORKERS=$(FUZZ_WORKERS) JOBS=$(JOBS) fuzz/run.sh

# The unit tests and the replay of the fuzz corpora, under memcheck in the plain build.
MEMCHECK = valgrind --quiet --error-exitcode=1 --leak-check=full
valgrind: build
	@scripts/packages.sh valgrind
	$(MEMCHECK) $(BUILD)/tests/unitTests
	$(MEMCHECK) $(BUILD)/fuzz/keyDecoderFuzzerReplay fuzz/corpus/keyDecoderFuzzer
	$(MEMCHECK) $(BUILD)/fuzz/viewerFuzzerReplay fuzz/corpus/viewerFuzzer
	$(MEMCHECK) $(BUILD)/fuzz/frameFuzzerReplay fuzz/corpus/frameFuzzer

# Redraws the pictures in doc/screens from the binary just built.
screenshots: build
	cmake --build $(BUILD) --target screenshots

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# dpkg-shlibdeps, from dpkg-dev, finds the libraries that the package depends on.
package: build
	@scripts/packages.sh dpkg-dev
	cd $(BUILD) && cpack

# The same set-up and build as for the tests, with the benchmarks and what they compare with.
bench:
	@scripts/packages.sh libbenchmark-dev less
	$(MAKE) build CMAKE_FLAGS="$(CMAKE_FLAGS) -DLECTERN_BENCH=ON"
	$(BUILD)/bench/lecternBench $(BUILD)/lectern

clean:
	rm -rf $(BUILD)
