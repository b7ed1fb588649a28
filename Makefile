# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test windows-test sanitize-test bench format clean

deps:
	./scripts/install-deps.sh test

# The program alone, without the tests: only what building and running need.
run:
	./scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target sorvanta
	./$(BUILD)/sorvanta

build: deps
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The core and the Windows platform layer, cross-built and tested under Wine.
windows-test:
	./scripts/windows-lane.sh

# Every test under ASan and UBSan, then the fuzzers for a bounded time each.
sanitize-test:
	./scripts/sanitize-lane.sh

# Short by default; `make bench SIZES="1000000 2000000"` for the large folders.
bench: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/sorvanta_bench $(SIZES)

format:
	cmake --build $(BUILD) --target format

clean:
	rm -rf $(BUILD) build-windows build-asan build-fuzz
