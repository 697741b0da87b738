# SPDX-License-Identifier: GPL-3.0-or-later
# Quizmere: `make run` and `make test` install what is missing, build and go.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
PACKAGE_DIR ?= build-package
FUZZ_SECONDS ?= 60
# Lets ccache reuse objects between clones of the project.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: all deps configure build run test test-sanitize fuzz lint screenshots bench package try-package docs-images clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	@scripts/run-local $(BUILD_DIR)

test: build
	@scripts/run-tests $(BUILD_DIR)

# The Debian package of the three programs (see packaging/), built in its own directory without
# the tests and benchmarks, which it does not ship: $(PACKAGE_DIR)/quizmere_<version>_<arch>.deb.
# The programs are linked with full RELRO (read-only relocations, bound at start), as Debian's.
package: deps
	@cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DQUIZMERE_BENCHMARKS=OFF -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
	@nice cmake --build $(PACKAGE_DIR) --parallel $(JOBS)
	@cd $(PACKAGE_DIR) && cpack

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in its own directory.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DQUIZMERE_SANITIZE=ON >/dev/null
	@nice cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	@scripts/run-sanitized-tests $(SANITIZE_DIR)

# The libFuzzer targets in fuzz/, built with clang; each runs FUZZ_SECONDS.
fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DQUIZMERE_FUZZ=ON >/dev/null
	@nice cmake --build $(FUZZ_DIR) --parallel $(JOBS)
	@scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

# clang-tidy with the checks of .clang-tidy over the program's sources (not part of `make test`).
lint: configure
	@scripts/install-deps lint
	@scripts/run-lint $(BUILD_DIR)

# The pictures of README.md and docs/user-guide.md: renders the screenshot tour again and copies
# the pictures the two documents show into docs/images/, optimised. Run it when screens change.
docs-images: configure
	@scripts/install-deps docs
	@nice cmake --build $(BUILD_DIR) --parallel $(JOBS) --target tst_screenshottour
	@cd $(BUILD_DIR) && ctest -R '^tst_screenshottour' --output-on-failure
	@scripts/docs-images $(BUILD_DIR)

# Builds the package, installs it on this machine, tries the installed programs and removes it
# again (needs root or sudo; not part of `make test`).
try-package:
	@scripts/try-package

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(PACKAGE_DIR)
