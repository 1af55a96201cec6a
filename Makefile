# Rotavo: `make play` builds and starts the game, `make test` builds and runs every test.
# Both first install the distribution packages the build needs, when any is missing (Mesa draws
# the picture in software where there is no GPU, as in CI).

PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev \
            fonts-dejavu-core libgl1-mesa-dri libegl-mesa0
# The tests also check save files against Mono's own formatter and fuzz the reader with clang.
TEST_PACKAGES := $(PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev mono-mcs mono-runtime \
                 clang libclang-rt-14-dev clang-format
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR ?= build/release
TEST_DIR ?= build/test
BENCH_DIR ?= build/bench
PREFIX ?= /usr/local

.PHONY: play test build bench install deps test-deps clean format

play: deps build
	$(BUILD_DIR)/src/rotavo $(ARGS)

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROTAVO_BUILD_TESTS=OFF \
	      -DROTAVO_BUILD_BENCH=OFF -DROTAVO_DEVELOPMENT=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target rotavo

# Tests run with AddressSanitizer and UndefinedBehaviorSanitizer, on a development build (the
# game runs they start write debug lines).
test: test-deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DROTAVO_SANITIZE=ON -DROTAVO_BUILD_BENCH=OFF \
	      -DROTAVO_DEVELOPMENT=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The program, its content, a menu entry and the icon under $(PREFIX); it runs from any folder.
install: deps build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

bench: test-deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DROTAVO_BUILD_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS) --target rotavo_bench rotavo
	$(BENCH_DIR)/bench/rotavo_bench

deps:
	@./tools/install-packages.sh $(PACKAGES)

test-deps:
	@./tools/install-packages.sh $(TEST_PACKAGES)

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
