# make run   installs what is missing, builds and starts the game.
# make test  installs what is missing, builds and runs every test.
# make bench builds and runs the benchmark program.

BUILD      := build
TEST_BUILD := build-test
JOBS       := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench assets clean

all: build

deps:
	@sh scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target kestravo

run: build
	./$(BUILD)/kestravo

# The tests run under the sanitizers, optimised so that the whole-game runs
# stay quick.
test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVO_SANITIZE=ON -DKESTRAVO_BENCH=OFF >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target kestravo_bench kestravo_files
	sh scripts/run-bench.sh $(BUILD)/kestravo_bench

# Regenerates the committed sprite sheets, icon and wave files.
assets: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target gen_sprites gen_waves
	./$(BUILD)/gen_sprites assets --preview $(BUILD)/preview
	./$(BUILD)/gen_waves data

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
