# Wraps CMake. Each target first installs the Debian packages that it needs (as root; otherwise
# it prints the apt-get line to run). `make help` prints this list.
#
#   make, make build    build the program                            (in BUILD, no tests)
#   make build-tests    build the program, the tests and the tools   (in BUILD)
#   make run            build the program and start it
#   make test           build everything and run every test, with TMPDIR a new folder that
#                       is removed afterwards                        (in BUILD)
#   make install        install the stripped program, its manual page, copyright file and
#                       changelog under DESTDIR/PREFIX               (from BUILD)
#   make package        build the Debian source and binary packages with dpkg-buildpackage
#                       from debian/, the unit tests run unless DEB_BUILD_OPTIONS=nocheck
#                                                                    (in PACKAGE_BUILD)
#   make check-package  the packages through lintian, their fields, files and program
#                       checked, and built a second time to compare byte for byte
#   make bench          the benchmarks against less                  (in BENCH_BUILD)
#   make fuzz           each fuzzer for FUZZ_SECONDS in FUZZ_WORKERS processes
#                                                                    (in build-fuzz)
#   make valgrind       the unit tests and the fuzz replays under memcheck
#   make screenshots    redraw the pictures in doc/screens
#   make web            the web edition, a static site in BUILD/web: serve it with
#                       `python3 -m http.server -d build/web`          (built in WEB_BUILD)
#   make web-test       the web page in headless Chromium, screen by screen against the
#                       terminal program in BUILD, both around the same DOCUMENT
#   make web-bench      the web page's start-up, key latency, idle CPU and size in headless
#                       Chromium, beside a floor page
#   make web-screenshot redraw doc/screens/web.png from the web page
#   make clean          remove every build folder
#   make help           print this list
#
# Variables:
#   DOCUMENT=notes.txt  the UTF-8 text to build in; a build folder keeps the one last given,
#                       so `make install` after `make run DOCUMENT=notes.txt` installs that
#                       program. DOCUMENT=document/lectern.txt goes back to the built-in one.
#   PREFIX=/usr/local   where `make install` puts bin/, share/man/ and share/doc/
#   DESTDIR=            a staging folder that `make install` puts PREFIX under, for packagers
#   WERROR=ON|OFF       whether compiler warnings are errors in the builds below (ON unless
#                       given); the package's build, like CMake's own, keeps them warnings
#   JOBS=N              how many compilers and tests run at once (the processors' number)
#   BUILD=build         the build folder of build, run, test, install, valgrind, screenshots
#   PACKAGE_BUILD=build-package  the folder of the packages and of their build
#   BENCH_BUILD=build-bench      the build folder of the benchmarks
#   WEB_BUILD=build-web          the build folder of the web edition
#   CMAKE_FLAGS=        more options for CMake, e.g. -DLECTERN_SANITIZE=ON
BUILD ?= build
PACKAGE_BUILD ?= build-package
BENCH_BUILD ?= build-bench
WEB_BUILD ?= build-web
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
PREFIX ?= /usr/local
WERROR ?=
DOCUMENT ?=

# configure FOLDER, BUILD_TESTING[, more options]; a new folder builds RelWithDebInfo
configure = cmake -S . -B $(1) -DBUILD_TESTING=$(2) -DLECTERN_WERROR=$(or $(WERROR),ON) \
	$(if $(DOCUMENT),-DLECTERN_DOCUMENT=$(abspath $(DOCUMENT))) $(3) $(CMAKE_FLAGS)

.PHONY: all build build-tests run test install package check-package bench fuzz valgrind \
	screenshots web web-test web-bench web-screenshot clean help

all: build

build:
	@scripts/packages.sh
	$(call configure,$(BUILD),OFF)
	cmake --build $(BUILD) -j $(JOBS)

build-tests:
	@scripts/packages.sh --tests
	$(call configure,$(BUILD),ON)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lectern

# The tests write their files under TMPDIR: here a folder of this run's own, so that no two
# runs, by two users or from two checkouts, meet in a shared /tmp; files left in it fail the
# run.
test: build-tests
	scripts/withTempDir.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --strip --prefix $(PREFIX)

# The source and binary packages, built by dpkg-buildpackage from a copy of the source
# package as Debian builds its own: optimised, with every hardening flag of dpkg-buildflags,
# warnings as warnings and the unit tests run (DEB_BUILD_OPTIONS=nocheck skips them).
package:
	@scripts/packages.sh $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),,--tests) dpkg-dev debhelper
	rm -rf $(PACKAGE_BUILD)
	scripts/buildPackage.sh $(PACKAGE_BUILD) -j$(JOBS)

check-package: package
	@scripts/packages.sh binutils tmux
	JOBS=$(JOBS) tests/package/checkPackage.sh $(PACKAGE_BUILD)

fuzz:
	@scripts/packages.sh --tests clang libclang-rt-dev
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_WORKERS=$(FUZZ_WORKERS) JOBS=$(JOBS) fuzz/run.sh

# Every unit test binary and the replay of the fuzz corpora, under memcheck in the plain build.
MEMCHECK = valgrind --quiet --error-exitcode=1 --leak-check=full
valgrind: build-tests
	@scripts/packages.sh valgrind
	$(MEMCHECK) $(BUILD)/tests/console/consoleTests
	$(MEMCHECK) $(BUILD)/tests/document/documentTests
	$(MEMCHECK) $(BUILD)/tests/viewer/viewerTests
	$(MEMCHECK) $(BUILD)/tests/web/webUnitTests
	$(MEMCHECK) $(BUILD)/tests/web/browserTerminalKeysTests
	$(MEMCHECK) $(BUILD)/tests/terminal/input/inputTests
	$(MEMCHECK) $(BUILD)/tests/terminal/session/sessionTests
	$(MEMCHECK) $(BUILD)/tests/terminal/output/outputTests
	$(MEMCHECK) $(BUILD)/tests/terminal/terminfo/terminfoTests
	$(MEMCHECK) $(BUILD)/tests/terminal/terminalTests
	$(MEMCHECK) $(BUILD)/tests/program/programTests
	$(MEMCHECK) $(BUILD)/fuzz/keyDecoderFuzzerReplay fuzz/corpus/keyDecoderFuzzer
	$(MEMCHECK) $(BUILD)/fuzz/viewerFuzzerReplay fuzz/corpus/viewerFuzzer
	$(MEMCHECK) $(BUILD)/fuzz/frameFuzzerReplay fuzz/corpus/frameFuzzer

# Redraws the pictures in doc/screens from the binary just built.
screenshots: build-tests
	cmake --build $(BUILD) --target screenshots

# A folder of its own, so that the build of the tests never carries the benchmarks.
bench:
	@scripts/packages.sh libbenchmark-dev libgtest-dev libvterm-dev less
	$(call configure,$(BENCH_BUILD),OFF,-DLECTERN_BENCH=ON)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/bench/benchStatisticsTests
	$(BENCH_BUILD)/bench/lecternBench $(BENCH_BUILD)/lectern

# emscripten's tools run on node, and a node from outside Debian finds Debian's own modules
# (acorn among them) only when told where they are. The document converter, compiled by
# emscripten too, runs under plain node on the build machine.
WEB_ENV = NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web:
	@scripts/packages.sh emscripten
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
		-DLECTERN_WERROR=$(or $(WERROR),ON) -DLECTERN_WEB_SITE=$(abspath $(BUILD))/web \
		-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) \
		$(if $(DOCUMENT),-DLECTERN_DOCUMENT=$(abspath $(DOCUMENT)))
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser and the font that the page asks for first, and the terminal program with the
# tool that records its screens.
web-test: web
	@scripts/packages.sh --tests chromium fonts-dejavu-core python3
	$(call configure,$(BUILD),ON)
	cmake --build $(BUILD) -j $(JOBS) --target lectern terminalScreens
	python3 tests/web/webTests.py $(BUILD)/web $(BUILD)/lectern \
		$(BUILD)/tests/web/terminalScreens

web-bench: web
	@scripts/packages.sh chromium fonts-dejavu-core python3
	python3 bench/web/webBench.py $(BUILD)/web

web-screenshot: web
	@scripts/packages.sh chromium fonts-dejavu-core python3
	python3 tools/webScreenshot/pageScreenshot.py $(BUILD)/web doc/screens/web.png

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) $(BENCH_BUILD) $(WEB_BUILD) build-fuzz

help:
	@sed -n '/^#/!q; s/^# \{0,1\}//p' $(firstword $(MAKEFILE_LIST))
