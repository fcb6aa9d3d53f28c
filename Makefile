# The commands the README gives. Everything builds into build/; programs and
# libraries into build/bin. make run builds only the till and runs it from its
# own program folder, build/till.
BUILD    ?= build
JOBS     ?= $(shell nproc)
GENERATOR = $(if $(shell command -v ninja),-G Ninja,)

.PHONY: all deps configure build test sanitize run bench clean format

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

# AddressSanitizer with UndefinedBehaviorSanitizer and leak checks (build-asan),
# then ThreadSanitizer (build-tsan), each running the tests (tools/sanitize).
sanitize: deps
	JOBS=$(JOBS) tools/sanitize

# CLOUD=<address>: the cloud the till uses; without it the demo shop runs on
# loopback, kept from run to run; DEMO=new starts it afresh (tools/run-main).
run: configure
	@$(if $(CLOUD),true,echo "make run: the demo shop's accounts (printed again when the till starts, after the build): business account demo / demo123; cashiers 1001 / 1234 (王经理) and 1002 / 1234 (李收银); member card 88000001 (演示会员), no pay password")
	cmake --build $(BUILD) -j $(JOBS) --target till_folder $(if $(CLOUD),,pelk-demo-cloud)
	@CLOUD='$(CLOUD)' DEMO='$(DEMO)' tools/run-main $(BUILD)

bench: build
	@tools/run-benchmarks $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
