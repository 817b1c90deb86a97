# Instrumented builds, each in a build folder of its own (see tools/gyrolab.sh asan and fuzz).
#
# GYROLAB_SANITIZE: what -fsanitize= gets for every target, the JUCE modules included, e.g.
#   "address,undefined". Undefined behaviour stops the program like any other finding.
# GYROLAB_FUZZ: also builds the fuzz targets in fuzz/ (clang only). The project's own code is
#   instrumented for coverage (-fsanitize=fuzzer-no-link), so the fuzzer steers by what the
#   editor does, not by what the framework does; the same objects serve the test suite.

set(GYROLAB_SANITIZE "" CACHE STRING "Sanitizers for every target (e.g. address,undefined)")
option(GYROLAB_FUZZ "Build the fuzz targets in fuzz/ (clang)" OFF)

if(GYROLAB_SANITIZE)
    add_compile_options(-fsanitize=${GYROLAB_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${GYROLAB_SANITIZE})
endif()

if(GYROLAB_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GYROLAB_FUZZ needs clang (libFuzzer)")
endif()

# Instruments the project's own targets for the fuzzer's coverage.
function(gyrolab_fuzz_instrument)
    if(GYROLAB_FUZZ)
        foreach(target IN LISTS ARGN)
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        endforeach()
    endif()
endfunction()
