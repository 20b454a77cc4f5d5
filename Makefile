# The commands of the README: `make run`, `make test` and `make package`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test package bench fuzz tsan clean

setup:
	./scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./scripts/run.sh $(BUILD_DIR)

test: build
	./scripts/run-tests.sh $(BUILD_DIR)

# A Debian package of the programs for /usr (build/vormatic_<version>_<arch>.deb).
package: build
	cmake --build $(BUILD_DIR) --target package

bench: setup
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVM_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./scripts/run-bench.sh build-bench

fuzz: setup
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVM_BUILD_FUZZ=ON -DVM_BUILD_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target vm_fuzz

tsan: setup
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	JOURNEYS=0 ./scripts/run-tests.sh build-tsan

clean:
	rm -rf $(BUILD_DIR) build-bench build-fuzz build-tsan
