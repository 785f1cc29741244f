# Wraps CMake. Each target first installs the Debian packages that it needs (as root; otherwise
# it prints the apt-get line to run).
#
#   make, make build    build the program                            (in BUILD, no tests)
#   make run            build the program and start it
#   make test           build everything and run every test          (in BUILD)
#   make install        install the stripped program, its manual page, copyright file and
#                       changelog under DESTDIR/PREFIX               (from BUILD)
#   make package        build the Debian package, with Debian's hardening flags
#                                                                    (in build-package)
#   make check-package  the package through lintian and dpkg-deb
#   make bench          the benchmarks against less                  (in build-bench)
#   make fuzz           each fuzzer for FUZZ_SECONDS in FUZZ_WORKERS processes
#                                                                    (in build-fuzz)
#   make valgrind       the unit tests and the fuzz replays under memcheck
#   make screenshots    redraw the pictures in doc/screens
#   make web            the web edition, a static site in BUILD/web: serve it with
#                       `python3 -m http.server -d build/web`          (built in build-web)
#   make web-test       the web page in headless Chromium, screen by screen against the
#                       terminal program in BUILD, both around the same DOCUMENT
#   make web-bench      the web page's start-up, key latency, idle CPU and size in headless
#                       Chromium, beside a floor page
#   make web-screenshot redraw doc/screens/web.png from the web page
#   make clean          remove every build folder
#
# Variables:
#   DOCUMENT=notes.txt  the UTF-8 text to build in; a build folder keeps the one last given,
#                       so `make install` after `make run DOCUMENT=notes.txt` installs that
#                       program. DOCUMENT=document/lectern.txt goes back to the built-in one.
#   PREFIX=/usr/local   where `make install` puts bin/, share/man/ and share/doc/
#   DESTDIR=            a staging folder that `make install` puts PREFIX under, for packagers
#   WERROR=ON|OFF       whether compiler warnings are errors: by default ON for the builds in
#                       BUILD, where a developer works, and OFF for the package
#   BUILD=build         the build folder of run, test, install, valgrind and screenshots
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

# configure FOLDER, BUILD_TYPE, BUILD_TESTING, WERROR's default[, more options]
configure = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) -DBUILD_TESTING=$(3) \
	-DLECTERN_WERROR=$(or $(WERROR),$(4)) \
	$(if $(DOCUMENT),-DLECTERN_DOCUMENT=$(abspath $(DOCUMENT))) $(5) $(CMAKE_FLAGS)

.PHONY: all build build-tests run test install package check-package bench fuzz valgrind \
	screenshots web web-test web-bench web-screenshot clean

all: build

build:
	@scripts/packages.sh
	$(call configure,$(BUILD),RelWithDebInfo,OFF,ON)
	cmake --build $(BUILD) -j $(JOBS)

build-tests:
	@scripts/packages.sh --tests
	$(call configure,$(BUILD),RelWithDebInfo,ON,ON)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/lectern

test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --strip --prefix $(PREFIX)

# Built as Debian builds its own packages: optimised, with every hardening flag of
# dpkg-buildflags (which comes with dpkg-dev, as does dpkg-shlibdeps, which finds the
# libraries that the package depends on), and with warnings as warnings, since a
# packager's compiler may warn where the project's do not.
HARDENING = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package:
	@scripts/packages.sh dpkg-dev
	$(call configure,$(PACKAGE_BUILD),Release,OFF,OFF, \
		-DCMAKE_CXX_FLAGS="$$($(HARDENING) CPPFLAGS) $$($(HARDENING) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(HARDENING) LDFLAGS)")
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

check-package: package
	@scripts/packages.sh dpkg-dev binutils
	tests/package/checkPackage.sh $(PACKAGE_BUILD)/lectern_*.deb

fuzz:
	@scripts/packages.sh --tests clang libclang-rt-dev
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_WORKERS=$(FUZZ_WORKERS) JOBS=$(JOBS) fuzz/run.sh

# The unit, output and program tests and the replay of the fuzz corpora, under memcheck in the plain build.
MEMCHECK = valgrind --quiet --error-exitcode=1 --leak-check=full
valgrind: build-tests
	@scripts/packages.sh valgrind
	$(MEMCHECK) $(BUILD)/tests/unitTests
	$(MEMCHECK) $(BUILD)/tests/terminal/output/outputTests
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
	$(call configure,$(BENCH_BUILD),RelWithDebInfo,OFF,ON,-DLECTERN_BENCH=ON)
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
	$(call configure,$(BUILD),RelWithDebInfo,ON,ON)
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
