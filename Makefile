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
# Only `make fuzz` needs clang (for libFuzzer); it installs it itself.
FUZZ_PACKAGES := clang

comma := ,
# $(call instructions_per,PROGRAM,UNIT,UNITS,GOAL): runs bench/PROGRAM under
# callgrind, collecting only what the program toggles on, and divides the
# count by the number it prints after UNITS.
instructions_per = cd $(BUILD_DIR) && valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null \
	bench/$(1) 2>&1 | awk '/^$(3) / {units = $$2} /Collected :/ {count = $$NF} \
	END {if (units == 0) exit 1; printf "instructions per $(2): %.0f (%d over %d $(3))$(4)\n", count / units, count, units}'

.PHONY: deps configure build run test bench tsan fuzz sanitize clean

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
	@echo "== bench/loop_bench.sh (the real game's main loop)"
	@cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1920x1080x24" bench/loop_bench.sh
	@echo "== instructions per turn (callgrind, fixed seed)"
	@$(call instructions_per,turn_instructions,turn,turns,$(comma) goal at most 10000)
	@echo "== the deepest undo against a turn (callgrind, fixed seed)"
	@cd $(BUILD_DIR) && count() { valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null \
		bench/turn_instructions $$1 2>&1 | awk '/^(turns|undos) / {n = $$2} /Collected :/ {c = $$NF} \
		END {if (n == 0) exit 1; printf "%.0f\n", c / n}'; } && turn=$$(count) && undo=$$(count undo) && \
	echo "$$undo $$turn" | awk '{printf "worst-case undo (a snapshot restored, 31 turns replayed): %d instructions, %.1f turns, goal under 40\n", $$1, $$1 / $$2}'
	@echo "== heap allocations of turns and undos (fixed seed, goal none)"
	@cd $(BUILD_DIR) && bench/turn_instructions allocations
	@echo "== instructions per mixed block (callgrind, twenty busy voices)"
	@$(call instructions_per,mixer_instructions,block,blocks,)

# The mixer's tests built with ThreadSanitizer, in a build folder of their own.
TSAN_DIR ?= build-tsan
tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEGLADE_SANITIZE_THREAD=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target unit_tests
	cd $(TSAN_DIR) && TSAN_OPTIONS=halt_on_error=1 ./tests/unit_tests \
		--gtest_filter='MixerThreads.*:MixerTest.*:MusicTest.*:SoundEffectsTest.*:StreamTest.*'

# Every fuzz harness built with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then run for FUZZ_SECONDS each, starting from the
# seed corpora made from the game's own files. New inputs collect in
# $(FUZZ_DIR)/fuzz/corpus/<harness>/, failing ones in .../found/<harness>/;
# copy a failing input into tests/fuzz/crashes/<harness>/ so `make test`
# replays it once mended.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_HARNESSES := flat_json level_file settings room_map snapshot snapshot_hex save_game menu_file loop_comment
fuzz: build
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES="$(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEGLADE_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_HARNESSES))
	cd $(BUILD_DIR) && ./fuzz/fuzz_seeds $(abspath $(FUZZ_DIR))/fuzz/seeds
	@fuzz=$(abspath $(FUZZ_DIR))/fuzz; for h in $(FUZZ_HARNESSES); do \
		echo "== $$h"; mkdir -p $$fuzz/corpus/$$h $$fuzz/found/$$h; \
		$$fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -close_fd_mask=1 -print_final_stats=1 \
			-artifact_prefix=$$fuzz/found/$$h/ $$fuzz/corpus/$$h $$fuzz/seeds/$$h || exit 1; done

# The unit tests (with the corpus replays and the short soak) built with
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their
# own, then the long gameplay soak: the fuzzer for SOAK_FRAMES frames in every
# room with every seed of SOAK_SEEDS, at least SOAK_MIN_TURNS turns in all,
# every undo checked; a mismatch, a sanitizer report or a leak fails it.
SANITIZE_DIR ?= build-sanitize
SOAK_FRAMES ?= 1200
SOAK_SEEDS ?= 1 2 3 4
SOAK_MIN_TURNS ?= 1000000
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNEGLADE_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS) -L unit
	cmake -DSIM=$(abspath $(SANITIZE_DIR))/runeglade-sim -DFRAMES=$(SOAK_FRAMES) -DSEEDS="$(SOAK_SEEDS)" \
		-DMIN_TURNS=$(SOAK_MIN_TURNS) -P tests/sim/soak.cmake

clean:
	rm -rf $(BUILD_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(SANITIZE_DIR)
