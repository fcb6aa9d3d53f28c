# The commands the README gives. Everything builds into build/; programs and
# libraries into build/bin, which is the program folder at run time.
BUILD    ?= build
JOBS     ?= $(shell nproc)
GENERATOR = $(if $(shell command -v ninja),-G Ninja,)

.PHONY: all deps configure build test run bench clean format

all: build

deps:
	@tools/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	tools/check-clang-build $(BUILD)-clang
	tools/test-services run -- ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@tools/run-main $(BUILD)

bench: build
	@tools/run-benchmarks $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
