# Cross-building for 32-bit ARM (armhf, the handset's word size and ABI) with Debian's cross compiler and the
# armhf libraries of Debian's multiarch (libprotobuf-dev:armhf, libgtest-dev:armhf, libgmock-dev:armhf; see
# tools/install-deps). The binaries run under qemu-user, so ctest and gtest_discover_tests need no binfmt set-up:
#   cmake -S . -B build-armhf -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

# The target's libraries and CMake packages are found under /usr/lib/arm-linux-gnueabihf through the library
# architecture; the host's and the target's headers are the same files in /usr/include.

# The schema is compiled by the host's protoc. It is of the armhf library's version: Debian's multiarch keeps
# libprotobuf32 and libprotobuf32:armhf at one version, and the generated code refuses to compile against
# headers of another.
set(Protobuf_PROTOC_EXECUTABLE /usr/bin/protoc CACHE FILEPATH "The host's protoc")

# The armhf libraries live in Debian's multiarch tree (/lib/arm-linux-gnueabihf, /usr/lib/arm-linux-gnueabihf),
# with libc6:armhf's loader at /lib/ld-linux-armhf.so.3: the guest's root is the host's "/". A prefix of
# /usr/arm-linux-gnueabihf (the cross compiler's own copy of glibc) would load that copy's ld.so, which then
# finds libc6:armhf's libc.so.6 of another build through /etc/ld.so.cache; "-L /" keeps loader and libc of one
# package, and overrides any QEMU_LD_PREFIX of the environment.
find_program(ORVD_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVD_QEMU_ARM} -L /)
