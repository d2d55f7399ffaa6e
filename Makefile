# The two commands a newcomer needs:
#   make run    set up, build the programs and open VELDOR on the bundled
#               sample data
#   make test   set up, build and pass every test (also under ASan+UBSan);
#               the Release type is built too
# and then
#   make install    veldor and its companion commands into PREFIX
#   make uninstall  takes them out again

BUILD      ?= build
ASAN_BUILD ?= build-asan
REL_BUILD  ?= build-release
JOBS       ?= $(shell nproc)
# Where `make run` keeps the sample and what is made from it: outside any
# dot-directory, so the program's file selector can reach it.
SCRATCH    ?= $(HOME)/veldor-sample
VELDOR_ARGS ?=

# What building and running need, and what the tests need beside it.
RUN_PACKAGES  = cmake ninja-build make g++ pkg-config \
                libsdl2-dev libncurses-dev libpng-dev libimagequant-dev unifont \
                libharfbuzz-dev libqpdf-dev libfontconfig-dev fonts-ipaexfont-mincho libzip-dev \
                libsixel-dev
TEST_PACKAGES = clang git libgtest-dev libgmock-dev libbenchmark-dev \
                xvfb xauth xdotool openbox tmux xterm imagemagick \
                poppler-utils qpdf ghostscript fonts-dejavu-core bsdutils \
                epubcheck chromium unzip xclip
# The peers the benchmarks measure against, beyond the test tools.
BENCH_PACKAGES = bc time zip

# The commands a user gets from make install, and where: ~/.local for a
# user (no sudo), /usr/local for root. DESTDIR is honoured.
COMMANDS = veldor veldor-picture veldor-book veldor-find
PREFIX  ?= $(shell [ "$$(id -u)" = 0 ] && echo /usr/local || echo "$$HOME/.local")

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps deps-run programs build build-asan build-release run install uninstall \
        test test-fast bench fuzz clean

# Ninja builds each layer's objects without waiting for the layers below
# to be linked: twice as fast as make's generator here. A build folder
# made before keeps its own generator.
configure = cmake -S . -B $(1) $$([ -f $(1)/CMakeCache.txt ] || echo -G Ninja)

# Installs the packages of $(1) that are missing.
define install_packages
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps-run:
	$(call install_packages,$(RUN_PACKAGES))

deps: deps-run
	$(call install_packages,$(TEST_PACKAGES))

# Only the programs. A build folder made here first leaves the tests out
# (their packages may not be there); once make build has added them, they
# stay configured.
programs: deps-run
	$(call configure,$(BUILD)) -DVELDOR_WERROR=ON \
	  $$([ -f $(BUILD)/CMakeCache.txt ] || echo -DVELDOR_TESTS=OFF -DVELDOR_BENCH=OFF)
	cmake --build $(BUILD) -j $(JOBS) --target $(COMMANDS) veldor-window

build: deps
	$(call configure,$(BUILD)) -DVELDOR_WERROR=ON -DVELDOR_TESTS=ON -DVELDOR_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	$(call configure,$(ASAN_BUILD)) -DVELDOR_SANITIZE=ON -DVELDOR_WERROR=ON -DVELDOR_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The Release type warns where the others do not (its optimiser sees more):
# built to keep it clean, not tested.
build-release: deps
	$(call configure,$(REL_BUILD)) -DCMAKE_BUILD_TYPE=Release -DVELDOR_WERROR=ON -DVELDOR_TESTS=OFF -DVELDOR_BENCH=OFF
	cmake --build $(REL_BUILD) -j $(JOBS)

# The sample goes in only where a file of it is missing; whatever is there
# (collections made in earlier runs, changed files) is kept.
run: programs
	@mkdir -p "$(SCRATCH)"
	@find sample -type f | while IFS= read -r f; do \
	  t="$(SCRATCH)/$${f#sample/}"; \
	  [ -e "$$t" ] || { mkdir -p "$$(dirname "$$t")" && cp -p "$$f" "$$t"; } || exit 1; \
	done
	@echo "VELDOR starts in $(abspath $(SCRATCH))"
	cd "$(SCRATCH)" && "$(abspath $(BUILD))/veldor" $(VELDOR_ARGS)

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@case ":$$PATH:" in *":$(PREFIX)/bin:"*) ;; *) \
	  echo "$(PREFIX)/bin is not on your PATH: add it (e.g. in ~/.profile) to type veldor";; esac

uninstall:
	rm -f $(foreach c,$(COMMANDS),"$(DESTDIR)$(PREFIX)/bin/$(c)")
	rm -rf "$(DESTDIR)$(PREFIX)/lib/veldor" "$(DESTDIR)$(PREFIX)/share/veldor" "$(DESTDIR)$(PREFIX)/share/doc/veldor"

test: build build-asan build-release
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(call install_packages,$(BENCH_PACKAGES))
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(REL_BUILD)

# libFuzzer targets (clang): builds them and runs each for FUZZ_SECONDS from
# a copy of its seeds in fuzz/corpus/<name> (so the seeds stay as they are),
# with the input size fuzz/max_len gives it. A line per target gives its runs
# per second and the largest input it ran: the largest file of its working
# corpus at the end, seeds included, each of which it ran (cut to max_len, as
# libFuzzer reads it). Fails when any target fails; its log, working corpus
# and the input that failed are kept in FUZZ_OUT.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_OUT     ?= $(FUZZ_BUILD)/fuzz-out
fuzz: deps
	CC=clang CXX=clang++ $(call configure,$(FUZZ_BUILD)) -DVELDOR_FUZZ=ON -DVELDOR_TESTS=OFF -DVELDOR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_OUT); failed=0; \
	for f in $(FUZZ_BUILD)/fuzz/*_fuzz; do \
	  name=$$(basename $$f); short=$${name%_fuzz}; log=$(FUZZ_OUT)/$$name.log; \
	  seeds=fuzz/corpus/$$short; corpus=$(FUZZ_OUT)/corpus/$$short; \
	  max_len=$$(awk -v t=$$short '$$1 == t { print $$2 }' fuzz/max_len); \
	  if [ -z "$$max_len" ] || [ -z "$$(ls -A $$seeds 2>/dev/null)" ]; then \
	    printf '%-22s FAILED, needs seeds in %s and a line in fuzz/max_len\n' $$name $$seeds; failed=1; continue; \
	  fi; \
	  rm -rf $$corpus && mkdir -p $$corpus && cp $$seeds/* $$corpus/; \
	  start=$$(date +%s.%N); \
	  "$$f" $$corpus -max_len=$$max_len -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_OUT)/$$name- >$$log 2>&1; \
	  rc=$$?; end=$$(date +%s.%N); \
	  runs=$$(sed -n 's/^stat::number_of_executed_units: *//p' $$log); \
	  largest=$$(find $$corpus -type f -printf '%s\n' | sort -n | tail -n 1); \
	  awk -v n=$$name -v r=$${runs:-0} -v s=$$start -v e=$$end -v rc=$$rc -v l=$${largest:-0} -v m=$$max_len 'BEGIN { \
	    printf "%-22s %9d runs in %5.1f s %8.0f runs/s   largest input %5d of %5d B%s\n", \
	      n, r, e - s, r / (e - s), l < m ? l : m, m, rc ? "   FAILED, exit " rc : "" }'; \
	  if [ $$rc -ne 0 ]; then failed=1; tail -n 40 $$log; fi; \
	done; \
	if [ $$failed -ne 0 ]; then echo "make fuzz: a target failed, see $(FUZZ_OUT)"; exit 1; fi
