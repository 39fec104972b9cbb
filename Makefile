# Thin wrapper over CMake and the scripts; see README.md.
JOBS ?= 2
# Ninja for new build folders (an existing one keeps the generator it was made with).
export CMAKE_GENERATOR ?= Ninja

.PHONY: run test bench fuzz kernel build deps card package
deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$(JOBS)

package: build
	cmake --build build --target package

card: build
	scripts/make-card

run: card
	scripts/run-player

test:
	scripts/run-tests

bench: build
	scripts/run-bench

fuzz: deps
	FUZZ_SECONDS=$${FUZZ_SECONDS:-600} scripts/run-fuzz

kernel: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cd build && ctest -L kernel-build --output-on-failure
