# Runeglade: `make run` and `make test` install what is missing, build, then
# start the game or run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

DEBIAN_PACKAGES := cmake g++ make pkg-config \
	libsdl2-dev libepoxy-dev liblodepng-dev libstb-dev libvorbis-dev \
	libfreetype-dev fonts-dejavu-core zlib1g-dev \
	libgtest-dev libbenchmark-dev valgrind \
	xvfb xauth libgl1-mesa-dri xdotool

.PHONY: deps configure build run test bench tsan clean

deps:
	@missing=$$(for p in $(DEBIAN_PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR) && ./runeglade

# One virtual display serves the whole run; unit tests simply ignore it.
test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1920x1080x24" \
		ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD_DIR) && for b in bench/*_bench; do \
		[ -x "$$b" ] || continue; echo "== $$b"; \
		xvfb-run -a -s "-screen 0 1920x1080x24" "$$b" || exit 1; done
	@echo "== instructions per turn (callgrind, fixed seed)"
	@cd $(BUILD_DIR) && valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null \
		bench/turn_instructions 2>&1 | awk '/^turns / {turns = $$2} /Collected :/ {count = $$NF} \
		END {if (turns == 0) exit 1; printf "instructions per turn: %.0f (%d over %d turns), goal at most 10000\n", count / turns, count, turns}'

# The mixer's tests built with ThreadSanitizer, in a build folder of their own.
TSAN_DIR ?= build-tsan
tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEGLADE_SANITIZE_THREAD=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target unit_tests
	cd $(TSAN_DIR) && TSAN_OPTIONS=halt_on_error=1 ./tests/unit_tests \
		--gtest_filter='MixerThreads.*:MixerTest.*:MusicTest.*:SoundEffectsTest.*:StreamTest.*'

clean:
	rm -rf $(BUILD_DIR) $(TSAN_DIR)
