# Halvane: the two everyday commands are `make demo` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local
DESTDIR    ?=
VERSION    ?= 1.0

# The programs a user runs, and what `make demo` needs to play the demo.
PROGRAMS   := halvane halvane-render halvane-pack
DEMO_TARGETS := halvane halvane-render halvane-pack halvane_demo

# No "Entering directory" lines from the nested makes of the build.
MAKEFLAGS  += --no-print-directory

.PHONY: all deps configure build programs test test-sanitize bench fuzz fuzz-ci demo demo-archive \
        docs format install uninstall clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHALVANE_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS="-O1 -g" >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DHALVANE_BENCH=ON -DHALVANE_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@scripts/run-benchmarks $(BENCH_BUILD)

# Runs every fuzz target for FUZZ_SECONDS each on its seed corpus.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVANE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-ci:
	@$(MAKE) fuzz FUZZ_SECONDS=10

# Builds only the programs and the demo's assets, then plays the demo.
demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS) >/dev/null
	@scripts/play-demo $(BUILD)

demo-archive: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS) >/dev/null
	@scripts/play-demo $(BUILD) --archive

# Regenerates the component reference from the built-in registry.
docs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target halvane_docgen >/dev/null
	@$(BUILD)/bin/halvane_docgen docs/components.md

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Installs the programs, a man page for each (made from its --help) and the
# documentation under $(DESTDIR)$(PREFIX).
install: programs
	@scripts/install-programs "$(BUILD)" "$(DESTDIR)$(PREFIX)" "$(VERSION)" $(PROGRAMS)

uninstall:
	@for p in $(PROGRAMS); do \
	  rm -f "$(DESTDIR)$(PREFIX)/bin/$$p" "$(DESTDIR)$(PREFIX)/share/man/man1/$$p.1"; \
	done
	@rm -rf "$(DESTDIR)$(PREFIX)/share/doc/halvane"

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) out
