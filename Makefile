# ZOLT: make demo runs the program on a demo BBS, make test runs every test.
JOBS ?= $(shell nproc)

.PHONY: all deps build test demo bench format tidy clean

all: build

deps:
	@bash scripts/install-deps.sh

build:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOLT_TESTS=OFF >/dev/null
	@cmake --build build -j$(JOBS)

test: deps
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZOLT_SANITIZE=ON -DZOLT_BENCH=OFF >/dev/null
	@cmake --build build-test -j$(JOBS)
	@cd build-test && ctest --output-on-failure -j$(JOBS)

demo: deps build
	@if [ ! -d demo ]; then ./build/zsetup demo demo; fi
	@cd demo && ../build/zolt

bench: build
	@cmake -S . -B build -DZOLT_BENCH=ON >/dev/null
	@cmake --build build -j$(JOBS)
	@bash bench/run.sh

format:
	@find src zsetup tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

tidy:
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@find src zsetup -name '*.cpp' | xargs clang-tidy -p build-test --quiet

clean:
	rm -rf build build-test
