# ZOLT: make demo runs the program on a demo BBS, make test runs every test.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build test demo bench fuzz format tidy clean install uninstall deb

all: build

deps:
	@bash scripts/install-deps.sh

build:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOLT_TESTS=OFF >/dev/null
	@cmake --build build -j$(JOBS)

test: deps
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZOLT_SANITIZE=ON -DZOLT_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
	@cmake --build build-test -j$(JOBS)
	@cd build-test && ctest --output-on-failure -j$(JOBS)

demo: deps build
	@if [ ! -d demo ]; then ./build/zsetup demo demo; fi
	@cd demo && ../build/zolt

bench: build
	@cmake -S . -B build -DZOLT_BENCH=ON >/dev/null
	@cmake --build build -j$(JOBS)
	@bash bench/run.sh

# The libFuzzer targets (clang), each run for a few seconds.
FUZZ_TARGETS = tests/archive/archive_headers_fuzz tests/archive/archive_listings_fuzz \
	tests/video/video_decoder_fuzz \
	$(addprefix tests/archive/legacy/archive_legacy_fuzz_,unshrink unreduce explode unpack \
	  unsqueeze uncrunch uncrunch_lzw unsquash lh1 readers)
FUZZ_SECONDS ?= 5
fuzz: deps
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DZOLT_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target $(notdir $(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  echo "fuzz: $$t ($(FUZZ_SECONDS) s)"; \
	  ./build-fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ \
	    >build-fuzz/fuzz.log 2>&1 || \
	    { tail -40 build-fuzz/fuzz.log; exit 1; }; \
	done

format:
	@find src zsetup tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

tidy:
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@find src zsetup -name '*.cpp' | xargs clang-tidy -p build-test --quiet

# make install [PREFIX=/usr/local] [DESTDIR=/staging]; make uninstall
# [DESTDIR=...] removes exactly the files that install wrote
# (build/install_manifest.txt).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

uninstall:
	@bash scripts/uninstall.sh build/install_manifest.txt "$(DESTDIR)"

# make deb: dist/zolt_VERSION_ARCH.deb from the Release build.
deb: build
	@bash scripts/make-deb.sh build dist

clean:
	rm -rf build build-test dist
