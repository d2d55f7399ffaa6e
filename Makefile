# The two commands a newcomer needs:
#   make run    set up, build and open VELDOR on the bundled sample data
#   make test   set up, build and pass every test (also under ASan+UBSan)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
SCRATCH    ?= $(HOME)/.cache/veldor-sample
VELDOR_ARGS ?=

PACKAGES = cmake make g++ clang pkg-config git \
           libsdl2-dev libncurses-dev libpng-dev libimagequant-dev libgtest-dev libgmock-dev libbenchmark-dev \
           unifont xvfb xauth xdotool openbox tmux imagemagick

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build build-asan run test test-fast bench fuzz clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DVELDOR_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DVELDOR_SANITIZE=ON -DVELDOR_WERROR=ON -DVELDOR_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	rm -rf "$(SCRATCH)" && mkdir -p "$(SCRATCH)" && cp -r sample/. "$(SCRATCH)/"
	cd "$(SCRATCH)" && "$(CURDIR)/$(BUILD)/veldor" $(VELDOR_ARGS)

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# libFuzzer targets (clang): builds them and runs each for FUZZ_SECONDS.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVELDOR_FUZZ=ON -DVELDOR_TESTS=OFF -DVELDOR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/fuzz/*_fuzz; do echo "== $$f"; "$$f" -max_total_time=$(FUZZ_SECONDS) 2>&1 | tail -2 || exit 1; done
