# Wraps CMake: `make run` builds and starts the viewer, `make test` builds and runs every test,
# `make fuzz` runs each fuzzer for FUZZ_SECONDS, `make valgrind` runs the tests under memcheck.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all setup configure build run test fuzz valgrind clean

all: build

setup:
	@scripts/packages.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lectern

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

fuzz: setup
	@scripts/packages.sh clang libclang-rt-dev
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run.sh

# The unit tests and the replay of both fuzz corpora, under memcheck in the plain build.
MEMCHECK = valgrind --quiet --error-exitcode=1 --leak-check=full
valgrind: build
	@scripts/packages.sh valgrind
	$(MEMCHECK) $(BUILD)/tests/unitTests
	$(MEMCHECK) $(BUILD)/fuzz/keyDecoderFuzzerReplay fuzz/corpus/keyDecoderFuzzer
	$(MEMCHECK) $(BUILD)/fuzz/viewerFuzzerReplay fuzz/corpus/viewerFuzzer

clean:
	rm -rf $(BUILD)
